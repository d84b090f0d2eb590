// Report output: the destination question and its sink, the screen echo of the pages' lines,
// the cancel check, and the closing "End of Report" step.
#include "report/report_output.h"

#include <algorithm>
#include <utility>

#include "platform/basic_text.h"
#include "platform/dos_names.h"
#include "platform/text_screen.h"
#include "report/keys.h"
#include "report/printer_output.h"
#include "report/screen.h"

namespace rpt {

namespace {

constexpr int kPageRuleWidth = 70;  // a form feed is echoed on the screen as a rule

// The typed file name, upper-cased, replacing a file of that name only when the user said so;
// nothing when the user left the name question or may not overwrite the file.
std::optional<DiskFile> ask_disk_file(const formats::HandOver& settings) {
  const std::optional<OutputName> typed = ask_output_name(settings);
  if (!typed) return std::nullopt;
  const bool there = plat::exists(typed->name);
  if (!confirm_overwrite(settings, typed->name)) return std::nullopt;
  return DiskFile{plat::upper_ascii(typed->name),
                  there ? plat::Existing::kReplace : plat::Existing::kKeep};
}

}  // namespace

std::unique_ptr<Sink> ask_destination(const formats::HandOver& settings,
                                      std::string& last_destination, CancelAsk printer_gives_up) {
  for (;;) {
    draw_window_at(12, 14, 14, 67, settings.colours.main_menu_color);
    print_at("Print report to <S>creen or <P>rinter or <D>isk?", 0, 13, 16,
             settings.colours.main_menu_highlite_color);
    print_at(last_destination, 0, 13, 65, settings.colours.input_color);
    locate(13, 65, true);
    for (;;) {
      const Key key = wait_key_upper();
      if (key.code == settings.keys.esc_key) return nullptr;
      std::string letter(1, key.ch);
      if (key.code == settings.keys.enter_key || key.code == settings.keys.f10_key) {
        letter = last_destination;
      }
      if (letter == "S") {
        last_destination = "S";
        return make_sink(settings, Destination::kScreen);
      }
      if (letter == "P") {
        std::unique_ptr<Sink> printer =
            make_sink(settings, Destination::kPrinter, {}, std::move(printer_gives_up));
        wait_printer_ready(settings.colours);
        last_destination = "P";
        return printer;
      }
      if (letter == "D") {
        print_at("D", 0, 13, 65, settings.colours.input_color);
        const std::optional<DiskFile> name = ask_disk_file(settings);
        if (!name) break;  // the question again
        std::unique_ptr<Sink> file = make_sink(settings, disk_destination(name->name), *name);
        last_destination = "D";
        return file;
      }
      error_tone(settings.options);
    }
  }
}

void refuse_export(const formats::HandOver& settings) {
  error_tone(settings.options);
  show_message_wait(
      ".GRF and .DIF files not allowed for this report" + settings.options.press_key_text, 25,
      settings.colours.general_highlite_color);
}

Output::Output(const formats::HandOver& settings)
    : settings_(settings),
      last_destination_(settings.session.last_destination),
      pager_(settings.pages, settings.dates.today_date, *this) {}

void Output::begin_report(reports::PageTitles titles) {
  cancelled_ = false;
  pager_.begin(std::move(titles));
}

// A printer that takes nothing for now leaves the keyboard looked at: the cancel question.
void Output::ask_destination() {
  sink_.reset();
  sink_ = rpt::ask_destination(settings_, last_destination_, [this] {
    cancel_key();
    return cancelled_;
  });
}

bool Output::ask_destination_no_export() {
  for (;;) {
    ask_destination();
    if (!sink_) return false;
    if (!sink_->is_export()) return true;
    refuse_export(settings_);
  }
}

// A file whose report did not end (a run-time error cut it short, or it was refused as an
// export) is given up: the earlier file of that name stays as it was.
void Output::close_output_file() { sink_.reset(); }

bool Output::cancel_key() {
  const std::optional<bool> cancel = check_pause_key(settings_);
  if (cancel) cancelled_ = *cancel;
  return cancel.value_or(false);
}

// Cancelled here, a print job is given up at once.
bool Output::cancel_asked() {
  if (cancel_key() && sink_) sink_->give_up();
  return cancelled_;
}

Output::~Output() { draw_held_echo(); }

void Output::emit(const std::string& line) {
  const bool form_feed = line == reports::kFormFeedLine;
  if (sink_) sink_->line(line);

  // Held back: a line that fits the row (a longer one runs on into row 25, which never
  // scrolls), for a destination that is not the screen (which counts and pauses its lines),
  // while texts go straight into the cells.
  const std::size_t length = 1 + (form_feed ? kPageRuleWidth : line.size());
  if (sink_ && sink_->kind() != Destination::kScreen && length <= plat::kCols &&
      !screen_look().display_slow) {
    HeldLine& held = held_lines_[static_cast<std::size_t>(held_next_)];
    held.text[0] = ' ';
    if (form_feed) {
      std::fill_n(held.text.begin() + 1, kPageRuleWidth, '-');
    } else {
      std::copy(line.begin(), line.end(), held.text.begin() + 1);
    }
    held.length = length;
    held_next_ = (held_next_ + 1) % kEchoRows;
    if (held_count_++ == 0) plat::hold_screen_writes(&Output::draw_held_echo, this);
    return;
  }
  draw_held_echo();
  locate(24, 1);
  print_at(" " + (form_feed ? std::string(kPageRuleWidth, '-') : line), 0, 24, 1,
           settings_.colours.general_highlite_color);
  plat::console_newline();
  if (sink_ && sink_->echoed()) cancelled_ = true;
}

void Output::draw_held_echo(void* output) { static_cast<Output*>(output)->draw_held_echo(); }

// Each line was drawn on row 24 and scrolled up by a line end: the rows scroll up once a line
// (24 times at most, after which none of the rows before is left), then each line still on
// the screen is drawn on the row it reached, over what its row held.
void Output::draw_held_echo() {
  if (held_count_ == 0) return;
  plat::drop_held_screen_writes();
  const int count = std::exchange(held_count_, 0);
  locate(24, 1);
  for (int i = 0; i < std::min(count, plat::kRows - 1); ++i) plat::console_newline();
  const int kept = std::min(count, kEchoRows);
  for (int j = 0; j < kept; ++j) {
    const int slot = (held_next_ - kept + j + kEchoRows) % kEchoRows;
    const HeldLine& held = held_lines_[static_cast<std::size_t>(slot)];
    print_at(std::string_view(held.text.data(), held.length), 0, plat::kRows - 1 - kept + j, 1,
             settings_.colours.general_highlite_color);
  }
  held_next_ = 0;
}

void Output::end_report() {
  if (sink_) sink_->flush();  // a full disk is reported now, not after the key
  print_at(std::string(79, ' '), 0, 25, 1, settings_.colours.general_color);
  print_at("End of Report" + settings_.options.press_key_text, 0, 25, 26,
           settings_.colours.general_highlite_color);
  locate(25, 56, true);
  pager_.end(wait_key_upper().is('N'), to_screen());
  if (sink_) sink_->finish();  // the report's file takes its name's place
}

}  // namespace rpt
