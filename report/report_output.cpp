// Report output: the destination question, the report file, page headers, counted report
// lines with the cancel check and page breaks, the screen echo with its pauses, and the
// closing "End of Report" step.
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
plat::TextOutput report_file;

namespace {

constexpr int kPauseEvery = 23;
constexpr int kPageRuleWidth = 70;  // a form feed is echoed on the screen as a rule

void emit(const std::string& line) {
  out.report_line = line;
  emit_line();
}

std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

// The pause every 23 echoed lines of a screen report: Esc cancels, N lets the rest run.
void pause_screen() {
  out.screen_line_count = 0;
  clear_line(25);
  print_at(" Press <Spacebar> to continue or <N>onstop ", 0, 25, 21, block.title_color);
  locate(25, 63, true);
  wait_key_upper();
  if (key_code == block.esc_key) {
    output_cancelled = true;
  } else if (key_text == "N") {
    out.screen_pause = false;
  }
  locate(24, 1);
  show_pause_hint();
}

}  // namespace

void ask_destination() {
  for (;;) {
    draw_window_at(12, 14, 14, 67, block.main_menu_color);
    print_at("Print report to <S>creen or <P>rinter or <D>isk?", 0, 13, 16,
             block.main_menu_highlite_color);
    print_at(block.last_destination, 0, 13, 65, block.input_color);
    locate(13, 65, true);
    out.to_disk = out.to_screen = out.to_printer = out.to_grf = out.to_dif = false;
    for (;;) {
      wait_key_upper();
      if (key_code == block.esc_key) return;
      std::string letter = key_text;
      if (key_code == block.enter_key || key_code == block.f10_key) {
        letter = block.last_destination;
      }
      if (letter == "S") {
        out.to_screen = out.screen_pause = true;
        block.last_destination = "S";
        return;
      }
      if (letter == "P") {
        out.to_printer = true;
        wait_printer_ready();
        block.last_destination = "P";
        return;
      }
      if (letter == "D") {
        out.to_disk = true;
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
  std::string typed = out.output_name;
  ask_output_name(typed);
  if (key_code == block.esc_key) return false;
  confirm_overwrite(typed);
  if (!overwrite_ok) return false;
  out.output_name = plat::upper_ascii(typed);
  out.to_dif = out.output_name.ends_with(".DIF");
  out.to_grf = out.output_name.ends_with(".GRF");
  return true;
}

void open_output_file() {
  close_output_file();
  report_file = plat::TextOutput::create(out.output_name);
  out.output_open = true;
}

// The flag goes off first, so that a file whose last data cannot be written is still closed
// and counts as closed.
void close_output_file() {
  out.output_open = false;
  report_file.close();
}

void refuse_export() {
  error_tone();
  show_message_wait(".GRF and .DIF files not allowed for this report" + block.press_key_text, 25,
                    block.general_highlite_color);
}

bool ask_destination_no_export() {
  for (;;) {
    ask_destination();
    if (!out.to_screen && !out.to_printer && !out.to_disk) return false;
    if (!out.to_dif && !out.to_grf) return true;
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
  check_pause_key();
  if (output_cancelled) return;
  ++out.line_number;
  if (out.line_number > block.lines_per_page && !out.keep_together) {
    const std::string line = std::move(out.report_line);
    print_page_header();
    out.report_line = line;
  }
  emit_line();
}

void print_blank_line() {
  ++out.line_number;
  out.report_line.clear();
  emit_line();
}

void emit_line() {
  const bool form_feed = out.report_line == kFormFeedLine;
  if (out.to_screen) {
    // The screen is the destination: the echo below is all.
  } else if (out.to_disk) {
    if (!out.to_dif && !out.to_grf) report_file.write_line(out.report_line);
  } else if (out.to_printer) {
    if (form_feed) {
      print_raw(kFormFeedLine);
    } else {
      print_raw(" " + out.report_line + (block.use_linefeed ? "\r\n" : "\r"));
    }
  }

  locate(24, 1);
  print_at(" " + (form_feed ? std::string(kPageRuleWidth, '-') : out.report_line), 0, 24, 1,
           block.general_highlite_color);
  plat::console_newline();

  ++out.screen_line_count;
  if (out.screen_line_count >= kPauseEvery && out.to_screen && out.screen_pause) pause_screen();
}

void end_report() {
  report_file.flush();  // a full disk is reported now, not after the key
  print_at(blanks(79), 0, 25, 1, block.general_color);
  print_at("End of Report" + block.press_key_text, 0, 25, 26, block.general_highlite_color);
  locate(25, 56, true);
  wait_key_upper();
  if (key_text == "N") {
    print_blank_line();
    print_blank_line();
  } else if (block.use_formfeed) {
    emit(kFormFeedLine);
  } else if (!out.to_screen) {
    while (out.line_number < block.page_length) print_blank_line();
  }
}

}  // namespace rpt
