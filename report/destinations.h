// The destinations of a report, one sink each: the screen, the printer, a text file on disk,
// and the spreadsheet (.DIF, the Data Interchange Format) and graph (.GRF) exports of the
// budget code summaries. Every report line goes to the sink, which writes it its own way (the
// exports write none), and is echoed on the screen; the budget summaries also hand every sink
// their export steps (reports/exports.h), which only the exports write. Adding a destination
// is adding a sink.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "formats/handover.h"
#include "platform/whole_file.h"
#include "reports/exports.h"

namespace rpt {

enum class Destination { kScreen, kPrinter, kDisk, kDif, kGrf };

class Sink : public reports::ExportTarget {
 public:
  virtual Destination kind() const = 0;
  // The .DIF and .GRF exports, which some reports refuse.
  bool is_export() const { return kind() == Destination::kDif || kind() == Destination::kGrf; }

  // A report line (reports::kFormFeedLine ends a page), before its echo on the screen.
  virtual void line(const std::string& /*text*/) {}
  // After the echo of a line: the screen pauses when its page of lines is full. True when the
  // user cancelled the output there.
  virtual bool echoed() { return false; }
  // True while the screen pauses every page of lines.
  virtual bool pauses() const { return false; }
  // Lines echoed since the last pause (the screen counts them).
  virtual int echoed_lines() const { return 0; }

  // The DOS name of the file a disk sink writes; empty for the screen and the printer.
  virtual std::string file_name() const { return {}; }
  // What a file holds so far written out (raising when it cannot be), so that a full disk is
  // reported before the report's last question.
  virtual void flush() {}
  // The report ended (whole, or cancelled by the user): a file takes its name's place, raising
  // when its data cannot be written. A sink given up without it leaves the earlier file as it
  // was (a report cut short by a run-time error, a file refused as an export).
  virtual void finish() {}
  // The user cancelled the output: a print job is given up.
  virtual void give_up() {}
};

// Asked while output waits for a printer that takes nothing: true gives the output up.
using CancelAsk = std::function<bool()>;

// The file a disk sink writes: its DOS name, and what its end does with a file of that name
// that is there by then (replaced only when the user answered Y to the overwrite question).
struct DiskFile {
  std::string name;
  plat::Existing if_there = plat::Existing::kKeep;
};

// The sink of the destination with the settings' colours, printer port and line ends; the disk
// sinks create their file, raising when it cannot be created; the printer asks cancel_asked
// while the port takes nothing.
std::unique_ptr<Sink> make_sink(const formats::HandOver& settings, Destination destination,
                                const DiskFile& file = {}, CancelAsk cancel_asked = nullptr);
// The disk destination a file name chooses: .DIF and .GRF are the exports, any other name text.
Destination disk_destination(const std::string& file_name);

}  // namespace rpt
