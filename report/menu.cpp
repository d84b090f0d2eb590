// Start-up of report, the report menu with its key loop, the combine prompt, the hand-back to
// the main program and the general error handler that every run-time error reaches.
#include "report/menu.h"

#include <any>
#include <cmath>
#include <optional>

#include "formats/account_records.h"
#include "platform/basic_text.h"
#include "platform/chain.h"
#include "platform/program.h"
#include "platform/run_error.h"
#include "platform/text_screen.h"
#include "report/date_question.h"
#include "report/field_input.h"
#include "report/key_poll.h"
#include "report/keys.h"
#include "report/printer_output.h"
#include "report/report_output.h"
#include "report/reports.h"
#include "report/screen.h"
#include "report/session.h"

namespace rpt {

namespace {

// The report's file and the second account's files closed and the print job ended, as every
// pass of the menu begins (each report begins its pages afresh, whatever the one before left).
void close_pass_files(ProgramRun& run) {
  run.out.close_output_file();
  end_print_job(run.settings.colours);
  run.accounts.close_second();
  clear_screen_filled();
}

// The menu's line of a report: its number in column 12, "* " before it for a report that takes
// in a second account; a row between two groups.
void draw_report_lines(const formats::HandOver::Colours& colours) {
  int row = 4;
  int group = reports::report_catalogue().front().menu_group;
  for (const reports::ReportDefinition& r : reports::report_catalogue()) {
    if (r.menu_group != group) ++row;
    group = r.menu_group;
    const std::string line = std::to_string(r.number) + " - " + std::string(r.name);
    print_at(r.combines ? "* " + line : line, 0, row++, r.combines ? 10 : 12,
             colours.main_menu_highlite_color);
  }
}

void draw_menu(const ProgramRun& run) {
  const formats::HandOver::Colours& c = run.settings.colours;
  draw_window_at(2, 8, 17, 73, c.main_menu_color);
  print_at(" Report List ", 0, 2, 34, c.main_menu_highlite_color);
  draw_report_lines(c);
  draw_window_at(20, 8, 24, 73, c.sub_menu_color);
  print_at("Select desired Report number, or press <Esc> for Main Menu ", 0, 21, 12,
           c.sub_menu_highlite_color);
  print_at("* <C>ombine another account with these reports if desired ", 0, 22, 12,
           c.sub_menu_color);
  if (const std::string& name = run.accounts.second().second_name; !name.empty()) {
    const std::string shown = "(2nd = " + name + ")";
    const int column =
        static_cast<int>(std::nearbyint(40 - static_cast<double>(shown.size()) * 0.5));
    print_at(shown, 0, 23, column, c.sub_menu_highlite_color);
  }
  locate(21, 71, true);
}

// The date range first, when the report asks one; then the report on a cleared screen.
void start_report(const reports::ReportDefinition& report, ProgramRun& run) {
  reports::DateRange range;
  if (report.asks_dates) {
    const std::optional<reports::DateRange> asked =
        ask_date_range(run.settings, run.session.last_dates);
    if (!asked) return;
    range = *asked;
  }
  clear_screen_filled();
  locate(24, 1, true);
  run_report(report, range, run);
}

// Esc in the menu: the main program is started again with the settings and what report
// changed in them, report ends. Run in this process, the main program gets the block itself;
// otherwise through the hand-over file report was started with (a new one when it was
// started in process).
[[noreturn]] void hand_back(const std::string& handover_path, const ProgramRun& run,
                            formats::HandOver& settings) {
  draw_window_at(10, 24, 12, 57, run.settings.colours.sub_menu_color);
  print_at("Transferring to Main Menu", 0, 11, 26, run.settings.colours.sub_menu_highlite_color);
  if (plat::find_program("BRACK2").empty()) throw plat::DosError(plat::err::kFileNotFound);
  // In process nothing can fail past this point, and the run's settings (the run's own, which
  // it reads no more) are moved into the block; otherwise they stay for the error handler
  // should the file not be written.
  formats::HandOver back =
      plat::runs_in_process("BRACK2") ? std::move(settings) : formats::HandOver(settings);
  back.session.report_return = true;
  back.session.last_destination = run.out.last_destination();
  put_back(run.session, back);
  back.session.pending_keys = pending_keys();
  back.screen.shadow_on = window_shadow();
  const auto write = [](const std::string& path, const std::any& held) {
    formats::write_handover(path, std::any_cast<const formats::HandOver&>(held));
  };
  plat::hand_over("BRACK2", std::move(back), write, handover_path);
}

// Waits for menu keys until one leads to another pass (true) or to the hand-back (false).
bool menu_keys(ProgramRun& run) {
  const formats::HandOver& s = run.settings;
  for (;;) {
    const Key key = wait_key_upper();
    if (key.code == s.keys.esc_key) return false;
    if (key.code == s.keys.quit_key || key.is('Q')) {
      confirm_quit(run);
      return true;
    }
    if (key.is('C')) {
      combine_accounts(run);
      return true;
    }
    const int digit = static_cast<int>(plat::read_number(std::string(1, key.ch)));
    if (const reports::ReportDefinition* report = reports::find_report(digit)) {
      start_report(*report, run);
      return true;
    }
    error_tone(s.options);
  }
}

// The file of a damaged account, named on the row above the error's number and place: the
// whole DOS name, or the name alone when the whole one does not fit.
void show_damaged_file(const formats::HandOver& s, const std::exception& failure) {
  const auto* damage = dynamic_cast<const formats::AccountDamage*>(&failure);
  if (!damage) return;
  const std::string said = "Damaged file: ";
  std::string name = damage->file_name();
  if (said.size() + name.size() > 78) name = name.substr(name.find_last_of("\\:") + 1);
  const std::string text = said + name;
  clear_line(24);
  const int column = static_cast<int>(std::nearbyint(41 - static_cast<double>(text.size()) / 2.0));
  print_at(text, 0, 24, column, s.colours.general_highlite_color);
}

// Shows the error; true when the user chose to leave report (Esc).
bool report_error_handler(const formats::HandOver& s, const std::exception& failure) {
  // Memory run out or a failed system call is a run-time error like any other.
  const plat::DosError error = plat::run_time_error_of(failure);
  locate(12, 14, true);
  show_damaged_file(s, failure);
  const Key key = show_message_wait(plat::int_text(error.number()) + " in" +
                                        plat::int_text(error.line()) + s.options.press_key_text,
                                    25, s.colours.general_highlite_color);
  return key.code == s.keys.esc_key;
}

}  // namespace

void confirm_quit(ProgramRun& run) {
  const formats::HandOver& s = run.settings;
  save_region(1, 8, 19, 13, 63);
  draw_window_at(8, 19, 12, 62, s.colours.sub_menu_color);
  print_at("Are you sure you want to Quit (Y/N)? ", 0, 10, 21, s.colours.sub_menu_highlite_color);
  print_at("Y", 0, 10, 58, s.colours.input_color);
  locate(10, 58, true);
  const Key key = wait_key_upper();
  if (!key.is('Y') && key.code != s.keys.enter_key) {
    restore_region(1, 8, 19, 13, 63);
    return;
  }
  int foreground = s.colours.exit_foreground;
  const int background = s.colours.exit_background;
  if (foreground == 0 && background == 0) foreground = 7;
  plat::console_color(foreground, background);
  plat::console_clear();
  draw_window_at(10, 20, 15, 60, s.colours.main_menu_color);
  print_at("Thank you for using Brackenfolio", 0, 11, 25, s.colours.main_menu_highlite_color);
  print_at("by Marrowfield", 0, 12, 34, s.colours.main_menu_highlite_color);
  print_at("(Remember to make backups)", 0, 14, 28, s.colours.main_menu_highlite_color);
  locate(23, 1, true);
  close_all_files(run);
  plat::keep_final_screen();
  plat::end_program(0);
}

void close_all_files(ProgramRun& run) {
  run.out.close_output_file();
  end_print_job(run.settings.colours);
  run.accounts.close_second();
  run.accounts.close_current();
}

std::optional<formats::HandOver> requested_handover(const std::string& handover_path) {
  if (handover_path.empty()) return std::nullopt;
  std::optional<formats::HandOver> handed = formats::read_handover(handover_path);
  if (!handed || !handed->session.report_request) return std::nullopt;
  return handed;
}

int report_main(const std::string& handover_path) {
  std::optional<formats::HandOver> handed = requested_handover(handover_path);
  return handed ? report_main(handover_path, std::move(*handed)) : 0;
}

int report_main(const std::string& handover_path, formats::HandOver handed) {
  formats::HandOver lasting = std::move(handed);
  ProgramRun run(lasting);
  const ProgramStart start(run);
  for (;;) {
    try {
      run.accounts.forget_second();  // the menu starts, and starts again after an error, alone
      report_menu(run);
      hand_back(handover_path, run, lasting);
    } catch (const std::exception& failure) {
      if (report_error_handler(lasting, failure)) {
        close_all_files(run);
        plat::keep_final_screen();  // as report leaves it, the screen stays on the terminal
        return 0;
      }
    }
  }
}

void report_menu(ProgramRun& run) {
  for (;;) {
    close_pass_files(run);
    draw_menu(run);
    if (!menu_keys(run)) return;
  }
}

void combine_accounts(ProgramRun& run) {
  const formats::HandOver& s = run.settings;
  for (;;) {
    draw_window_at(6, 10, 9, 71, s.colours.title_color);
    print_at("Enter name of second account (or leave blank to cancel)", 0, 7, 14,
             s.colours.title_color);
    run.accounts.drop_second_name();
    FieldDescription name_field;
    name_field.row = 8;
    name_field.column = 14;
    name_field.length = 55;
    name_field.chars = s.char_sets.file_name_chars + ":.\\";
    const FieldResult typed = input_field(s, name_field);
    if (typed.key == s.keys.esc_key) return;
    try {
      run.accounts.name_second(typed.text);
      return;
    } catch (const plat::DosError&) {
      // The second account's definition could not be opened or read.
      error_tone(s.options);
      show_message_wait(" Can't find file" + s.options.press_key_text, 25,
                        s.colours.general_highlite_color);
    }
  }
}

}  // namespace rpt
