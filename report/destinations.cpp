// The five sinks: the screen with its pauses, the printer stream, the text file, and the
// spreadsheet and graph exports written line by line (CR LF) into their own files.
#include "report/destinations.h"

#include <algorithm>
#include <string_view>

#include "platform/files.h"
#include "report/keys.h"
#include "report/printer_output.h"
#include "report/screen.h"
#include "report/settings.h"

namespace rpt {
namespace {

constexpr int kPauseEvery = 23;
// The graph program takes at most this many series; later codes are left out.
constexpr int kGraphSeries = 52;

// The screen: the echo is all it shows; every 23 echoed lines it pauses (Esc cancels, N lets
// the rest run).
class ScreenSink : public Sink {
 public:
  Destination kind() const override { return Destination::kScreen; }
  bool pauses() const override { return pausing_; }
  int echoed_lines() const override { return echoed_; }

  bool echoed() override {
    ++echoed_;
    return echoed_ >= kPauseEvery && pausing_ && pause_cancels();
  }

 private:
  bool pausing_ = true;
  int echoed_ = 0;

  // The pause: true when the user cancels the output with Esc.
  bool pause_cancels() {
    echoed_ = 0;
    clear_line(25);
    print_at(" Press <Spacebar> to continue or <N>onstop ", 0, 25, 21, settings().title_color);
    locate(25, 63, true);
    const Key key = wait_key_upper();
    if (key.is('N') && key.code != settings().esc_key) pausing_ = false;
    locate(24, 1);
    show_pause_hint();
    return key.code == settings().esc_key;
  }
};

// The printer: a blank before every line, CR LF (or CR alone) after it; a page ends with a
// form feed alone.
class PrinterSink : public Sink {
 public:
  explicit PrinterSink(CancelAsk cancel_asked)
      : give_up_(
            [cancel_asked = std::move(cancel_asked)] { return cancel_asked && cancel_asked(); }) {}
  Destination kind() const override { return Destination::kPrinter; }
  void line(const std::string& text) override {
    if (text == kFormFeedLine) {
      print_raw(kFormFeedLine, give_up_);
    } else {
      print_raw(" " + text + (settings().use_linefeed ? "\r\n" : "\r"), give_up_);
    }
  }
  void give_up() override { plat::give_up_printer(settings().printer_port); }

 private:
  plat::PrinterWait give_up_;
};

// A sink that writes a file of its own, which takes its name's place when the report ends.
class FileSink : public Sink {
 public:
  explicit FileSink(const std::string& name) : file_(plat::OutputFile::create(name)) {}
  void flush() override { file_.flush(); }
  void finish() override { file_.commit(); }

 protected:
  plat::OutputFile file_;
  void put(std::string_view text) { file_.write_line(text); }
};

class TextFileSink : public FileSink {
 public:
  using FileSink::FileSink;
  Destination kind() const override { return Destination::kDisk; }
  void line(const std::string& text) override { put(text); }
};

// The spreadsheet: a header of its vectors and tuples, one tuple per code with its values.
class DifSink : public FileSink {
 public:
  using FileSink::FileSink;
  Destination kind() const override { return Destination::kDif; }

  void table_header(ExportShape shape, int marked_codes) override {
    const bool months = shape == ExportShape::kTwelveMonths;
    put("TABLE");
    put("0,1");
    quoted("");
    put("VECTORS");
    put(months ? "0,13" : "0,2");
    quoted("");
    put("TUPLES");
    put("0," + std::to_string(marked_codes));
    quoted("");
    put("DATA");
    put("0,0");
    quoted("");
  }
  void row_start(const std::string& code_name) override {
    put("-1,0");
    put("BOT");
    put("1,0");
    quoted(code_name);
  }
  void row_values(std::span<const std::string> values) override {
    for (const std::string& value : values) {
      if (value.find_first_not_of(' ') == std::string::npos) {
        // No amount (a month outside the range): an empty text value. A number value without
        // digits is no valid DIF value, and spreadsheets show an error cell for it.
        put("1,0");
        quoted("");
      } else {
        file_.write("0,");
        put(value);
        put("V");
      }
    }
  }
  void table_end(ExportShape /*shape*/, const std::string& /*title*/) override {
    put("-1,0");
    put("EOD");
  }

 private:
  void quoted(std::string_view text) {
    file_.write("\"");
    file_.write(text);
    file_.write_line("\"");
  }
};

// The graph: its size, one series per code (the first 52), the category labels, the title
// and the closing lines, after which nothing more is written into the file.
class GrfSink : public FileSink {
 public:
  using FileSink::FileSink;
  Destination kind() const override { return Destination::kGrf; }

  void table_header(ExportShape shape, int marked_codes) override {
    rows_begun_ = 0;
    put("GRAPH 1.0");
    number_pair(52, 16);
    number_pair(std::min(marked_codes, kGraphSeries), shape == ExportShape::kTwelveMonths ? 12 : 1);
  }
  void row_start(const std::string& code_name) override {
    ++rows_begun_;
    if (graph_row()) put(code_name);
  }
  void row_values(std::span<const std::string> values) override {
    if (!graph_row()) return;
    for (const std::string& value : values) put(value);
  }
  void table_end(ExportShape shape, const std::string& title) override {
    if (shape == ExportShape::kTwelveMonths) {
      for (const char* month :
           {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}) {
        put(month);
      }
    } else {
      put("Amount");
    }
    put(title);
    put("10,600,20,150,90,30,50,1,0,1,0,0,\" 1 \",15");
    printed_integer(3);
    put("ABCDEFGHIJKLMNOP");
    printed_integer(0);
    file_.flush();  // the graph is complete: a full disk is reported now
  }

 private:
  // Rows begun since the header; the graph writes only the first kGraphSeries of them.
  int rows_begun_ = 0;

  bool graph_row() const { return rows_begun_ <= kGraphSeries; }
  void number_pair(int first, int second) {
    put(std::to_string(first) + "," + std::to_string(second));
  }
  // A blank, the digits and a blank.
  void printed_integer(int value) { put(" " + std::to_string(value) + " "); }
};

}  // namespace

std::unique_ptr<Sink> make_sink(Destination destination, const std::string& file_name,
                                CancelAsk cancel_asked) {
  switch (destination) {
    case Destination::kScreen:
      return std::make_unique<ScreenSink>();
    case Destination::kPrinter:
      return std::make_unique<PrinterSink>(cancel_asked);
    case Destination::kDisk:
      return std::make_unique<TextFileSink>(file_name);
    case Destination::kDif:
      return std::make_unique<DifSink>(file_name);
    case Destination::kGrf:
      return std::make_unique<GrfSink>(file_name);
  }
  return nullptr;
}

Destination disk_destination(const std::string& file_name) {
  if (file_name.ends_with(".DIF")) return Destination::kDif;
  if (file_name.ends_with(".GRF")) return Destination::kGrf;
  return Destination::kDisk;
}

}  // namespace rpt
