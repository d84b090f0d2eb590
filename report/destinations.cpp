// The five sinks: the screen with its pauses, the printer stream, the text file, and the
// spreadsheet and graph exports written line by line (CR LF) into their own files.
#include "report/destinations.h"

#include <span>
#include <string_view>

#include "platform/whole_file.h"
#include "report/keys.h"
#include "report/printer_output.h"
#include "report/screen.h"
#include "reports/printer_stream.h"

namespace rpt {
namespace {

constexpr int kPauseEvery = 23;

// The screen: the echo is all it shows; every 23 echoed lines it pauses (Esc cancels, N lets
// the rest run).
class ScreenSink : public Sink {
 public:
  explicit ScreenSink(const formats::HandOver& settings) : settings_(settings) {}
  Destination kind() const override { return Destination::kScreen; }
  bool pauses() const override { return pausing_; }
  int echoed_lines() const override { return echoed_; }

  bool echoed() override {
    ++echoed_;
    return echoed_ >= kPauseEvery && pausing_ && pause_cancels();
  }

 private:
  const formats::HandOver& settings_;
  bool pausing_ = true;
  int echoed_ = 0;

  // The pause: true when the user cancels the output with Esc.
  bool pause_cancels() {
    echoed_ = 0;
    clear_line(25);
    print_at(" Press <Spacebar> to continue or <N>onstop ", 0, 25, 21,
             settings_.colours.title_color);
    locate(25, 63, true);
    const Key key = wait_key_upper();
    if (key.is('N') && key.code != settings_.keys.esc_key) pausing_ = false;
    locate(24, 1);
    show_pause_hint(settings_.colours);
    return key.code == settings_.keys.esc_key;
  }
};

// The printer: a blank before every line, CR LF (or CR alone) after it; a page ends with a
// form feed alone.
class PrinterSink : public Sink {
 public:
  PrinterSink(const formats::HandOver& settings, CancelAsk cancel_asked)
      : settings_(settings), give_up_([cancel_asked = std::move(cancel_asked)] {
          return cancel_asked && cancel_asked();
        }) {}
  Destination kind() const override { return Destination::kPrinter; }
  void line(const std::string& text) override {
    print_raw(settings_.pages, reports::printer_line(settings_.pages, text), give_up_);
  }
  void give_up() override { plat::give_up_printer(settings_.pages.printer_port); }

 private:
  const formats::HandOver& settings_;
  plat::PrinterWait give_up_;
};

// A sink that writes a file of its own, which takes its name's place when the report ends.
class FileSink : public Sink {
 public:
  explicit FileSink(const DiskFile& file)
      : file_(file), output_(plat::OutputFile::create(file.name)) {}
  std::string file_name() const override { return file_.name; }
  void flush() override { output_.flush(); }
  void finish() override { output_.commit(file_.if_there); }

 protected:
  DiskFile file_;
  plat::OutputFile output_;
  void put(std::string_view text) { output_.write_line(text); }
};

class TextFileSink : public FileSink {
 public:
  using FileSink::FileSink;
  Destination kind() const override { return Destination::kDisk; }
  void line(const std::string& text) override { put(text); }
};

// An export: its writer's lines go into the file.
template <class Writer, Destination kKind>
class ExportSink : public FileSink {
 public:
  explicit ExportSink(const DiskFile& file)
      : FileSink(file), writer_([this](std::string_view line) { put(line); }) {}
  Destination kind() const override { return kKind; }
  void table_header(reports::ExportShape shape, int marked_codes) override {
    writer_.table_header(shape, marked_codes);
  }
  void row_start(std::string_view code_name) override { writer_.row_start(code_name); }
  void row_values(std::span<const reports::ExportValue> values) override {
    writer_.row_values(values);
  }
  void table_end(reports::ExportShape shape, std::string_view title) override {
    writer_.table_end(shape, title);
  }

 private:
  Writer writer_;
};

}  // namespace

std::unique_ptr<Sink> make_sink(const formats::HandOver& settings, Destination destination,
                                const DiskFile& file, CancelAsk cancel_asked) {
  switch (destination) {
    case Destination::kScreen:
      return std::make_unique<ScreenSink>(settings);
    case Destination::kPrinter:
      return std::make_unique<PrinterSink>(settings, cancel_asked);
    case Destination::kDisk:
      return std::make_unique<TextFileSink>(file);
    case Destination::kDif:
      return std::make_unique<ExportSink<reports::DifWriter, Destination::kDif>>(file);
    case Destination::kGrf:
      return std::make_unique<ExportSink<reports::GrfWriter, Destination::kGrf>>(file);
  }
  return nullptr;
}

Destination disk_destination(const std::string& file_name) {
  if (file_name.ends_with(".DIF")) return Destination::kDif;
  if (file_name.ends_with(".GRF")) return Destination::kGrf;
  return Destination::kDisk;
}

}  // namespace rpt
