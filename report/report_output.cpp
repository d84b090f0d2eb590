// Report output: the destination question and its sink, page headers, counted report lines
// with the cancel check and page breaks, the screen echo, and the closing "End of Report" step.
#include "report/report_output.h"

#include <algorithm>

#include "platform/basic_text.h"
#include "platform/text_screen.h"
#include "report/block.h"
#include "report/keys.h"
#include "report/printer_output.h"
#include "report/screen.h"

namespace rpt {

OutputState out;

namespace {

constexpr int kPageRuleWidth = 70;  // a form feed is echoed on the screen as a rule

void emit(const std::string& line) {
  out.report_line = line;
  emit_line();
}

std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

bool to_screen() { return out.sink && out.sink->kind() == Destination::kScreen; }

// A printer that takes nothing for now leaves the keyboard looked at: the cancel question.
bool cancel_asked() {
  if (const std::optional<bool> cancel = check_pause_key()) out.cancelled = *cancel;
  return out.cancelled;
}

}  // namespace

void ask_destination() {
  for (;;) {
    draw_window_at(12, 14, 14, 67, block.main_menu_color);
    print_at("Print report to <S>creen or <P>rinter or <D>isk?", 0, 13, 16,
             block.main_menu_highlite_color);
    print_at(block.last_destination, 0, 13, 65, block.input_color);
    locate(13, 65, true);
    out.sink.reset();
    for (;;) {
      const Key key = wait_key_upper();
      if (key.code == block.esc_key) return;
      std::string letter(1, key.ch);
      if (key.code == block.enter_key || key.code == block.f10_key) {
        letter = block.last_destination;
      }
      if (letter == "S") {
        out.sink = make_sink(Destination::kScreen);
        block.last_destination = "S";
        return;
      }
      if (letter == "P") {
        out.sink = make_sink(Destination::kPrinter, "", cancel_asked);
        wait_printer_ready();
        block.last_destination = "P";
        return;
      }
      if (letter == "D") {
        print_at("D", 0, 13, 65, block.input_color);
        if (!ask_disk_file()) break;  // the question again
        open_output_file();
        block.last_destination = "D";
        return;
      }
      error_tone();
    }
  }
}

bool ask_disk_file() {
  const std::optional<OutputName> typed = ask_output_name();
  if (!typed || !confirm_overwrite(typed->name)) return false;
  out.output_name = plat::upper_ascii(typed->name);
  return true;
}

void open_output_file() {
  close_output_file();
  out.sink = make_sink(disk_destination(out.output_name), out.output_name);
}

// The sink is given up first, so that a file whose last data cannot be written is still
// closed and counts as closed.
void close_output_file() {
  const std::unique_ptr<Sink> finished = std::move(out.sink);
  if (finished) finished->finish();
}

void refuse_export() {
  error_tone();
  show_message_wait(".GRF and .DIF files not allowed for this report" + block.press_key_text, 25,
                    block.general_highlite_color);
}

bool ask_destination_no_export() {
  for (;;) {
    ask_destination();
    if (!out.sink) return false;
    if (!out.sink->is_export()) return true;
    refuse_export();
  }
}

void print_page_header() {
  while (out.line_number < block.page_length) {
    if (block.use_formfeed) {
      emit(kFormFeedLine);
      break;
    }
    print_blank_line();
  }
  ++out.page_number;

  const int date_indent = std::min(out.report_indent, 5);
  emit(blanks(date_indent) + block.today_date + blanks(61 - date_indent) +
       "Page:" + plat::int_text(out.page_number));
  for (const std::string* title : {&out.title_line_1, &out.title_line_2, &out.title_line_3}) {
    // Centred in 75 columns; a half blank is rounded up.
    emit(blanks((76 - static_cast<int>(title->size())) / 2) + *title);
  }
  print_blank_line();
  const std::string indent = blanks(out.report_indent);
  emit(indent + out.header_line_1);
  emit(indent + out.header_line_2);
  out.line_number = 7;
  if (!out.header_line_3.empty()) {
    emit(indent + out.header_line_3);
    out.line_number = 8;
  }
}

void print_report_line() {
  if (const std::optional<bool> cancel = check_pause_key()) out.cancelled = *cancel;
  if (out.cancelled) return;
  ++out.line_number;
  if (out.line_number > block.lines_per_page && !out.keep_together) {
    const std::string line = std::move(out.report_line);
    print_page_header();
    out.report_line = line;
  }
  emit_line();
}

bool print_line(std::string text) {
  out.report_line = std::move(text);
  print_report_line();
  return !out.cancelled;
}

void print_blank_line() {
  ++out.line_number;
  out.report_line.clear();
  emit_line();
}

void emit_line() {
  const bool form_feed = out.report_line == kFormFeedLine;
  if (out.sink) out.sink->line(out.report_line);

  locate(24, 1);
  print_at(" " + (form_feed ? std::string(kPageRuleWidth, '-') : out.report_line), 0, 24, 1,
           block.general_highlite_color);
  plat::console_newline();
  if (out.sink && out.sink->echoed()) out.cancelled = true;
}

void end_report() {
  if (out.sink) out.sink->flush();  // a full disk is reported now, not after the key
  print_at(blanks(79), 0, 25, 1, block.general_color);
  print_at("End of Report" + block.press_key_text, 0, 25, 26, block.general_highlite_color);
  locate(25, 56, true);
  if (wait_key_upper().is('N')) {
    print_blank_line();
    print_blank_line();
  } else if (block.use_formfeed) {
    emit(kFormFeedLine);
  } else if (!to_screen()) {
    while (out.line_number < block.page_length) print_blank_line();
  }
}

}  // namespace rpt
