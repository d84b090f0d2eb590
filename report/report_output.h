// Report output: the destination question (its answer is a sink, destinations.h), the pages of
// the report (reports/pages.h) with the screen echo of every line and the cancel check before
// each counted one, and the closing "End of Report" step that every report shares.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "formats/handover.h"
#include "report/destinations.h"
#include "reports/pages.h"

namespace rpt {

// The destination question: the sink of the destination the user chose (a disk sink with its
// file created), none when the user left with Esc. last_destination is the letter offered,
// and the one chosen afterwards; printer_gives_up is asked while the printer takes nothing.
std::unique_ptr<Sink> ask_destination(const formats::HandOver& settings,
                                      std::string& last_destination, CancelAsk printer_gives_up);
// The message that refuses an export, waiting for a key.
void refuse_export(const formats::HandOver& settings);

// The output of the report program's reports: the chosen sink, the pages and whether the user
// cancelled. The run owns one; the report it starts prints through its pager.
class Output : public reports::PageTarget {
 public:
  // The letter of the destination chosen last comes with the settings (the hand-over).
  explicit Output(const formats::HandOver& settings);
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // A report begins: its titles; its first line begins page 1; nothing is cancelled.
  void begin_report(reports::PageTitles titles);
  reports::Pager& pager() { return pager_; }

  // The destination question (the sink before it is given up); no sink when the user left
  // with Esc.
  void ask_destination();
  // The same, refusing .DIF and .GRF and asking again; false when the user left with Esc.
  bool ask_destination_no_export();
  // The destination chosen: lines are only echoed while there is none.
  Sink* sink() const { return sink_.get(); }
  void set_sink(std::unique_ptr<Sink> sink) { sink_ = std::move(sink); }
  // The letter of the destination chosen last (S, P or D); it goes back with the hand-over.
  const std::string& last_destination() const { return last_destination_; }
  // The sink given up, what the menu does each time it is shown: a file whose report did not
  // reach its end leaves the earlier file of its name as it was.
  void close_output_file();

  // The closing step: "End of Report", its key, and the end of the pages; the report's file
  // then takes its name's place.
  void end_report();

  ~Output() override;
  // The pages' lines: to the sink, then echoed on the screen (the screen may pause there). The
  // echo of a report going to the printer or a file is held back and drawn only when the screen
  // is next read or written (plat::hold_screen_writes): the last lines on the rows the echo
  // would have scrolled them to, the screen as each line's scroll would have left it.
  void emit(const std::string& line) override;
  // A key typed during the output asks whether to cancel; a print job cancelled here is given
  // up.
  bool cancel_asked() override;
  bool cancelled() const override { return cancelled_; }

 private:
  bool to_screen() const { return sink_ && sink_->kind() == Destination::kScreen; }
  // The cancel question when a key was typed; true when the user cancelled there.
  bool cancel_key();
  // The echo held back, drawn (through plat::hold_screen_writes).
  static void draw_held_echo(void* output);
  void draw_held_echo();

  const formats::HandOver& settings_;
  std::unique_ptr<Sink> sink_;
  std::string last_destination_;
  bool cancelled_ = false;  // the user cancelled the output (at a pause, or with a key typed)
  reports::Pager pager_;
  // The echo held back: how many lines, and the texts of the last ones (those still on the
  // screen once they have scrolled), oldest at held_next_ when the ring is full.
  static constexpr int kEchoRows = 23;
  struct HeldLine {
    std::array<char, 80> text;  // a held line fits its row
    std::size_t length;
  };
  std::array<HeldLine, kEchoRows> held_lines_{};
  int held_count_ = 0;
  int held_next_ = 0;
};

}  // namespace rpt
