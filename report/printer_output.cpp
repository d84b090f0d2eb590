// Around the choice of destination: the printer-ready question, raw printer output, the
// pause-and-cancel check made while a report runs, the output file name and the overwrite
// question.
#include "report/printer_output.h"

#include "platform/dos_names.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "report/field_input.h"
#include "report/keys.h"
#include "report/screen.h"
#include "reports/printer_stream.h"

namespace rpt {

namespace {
constexpr int kNameWidth = 70;
}  // namespace

void wait_printer_ready(const formats::HandOver::Colours& colours) {
  save_region(2, 12, 14, 15, 68);
  draw_window_at(12, 14, 14, 67, colours.main_menu_color);
  print_at("When printer is ready, press any key...", 0, 13, 21, colours.main_menu_highlite_color);
  locate(13, 60, true);
  wait_key();
  restore_region(2, 12, 14, 15, 68);
}

void print_raw(const formats::HandOver::Pages& pages, const std::string& text,
               const plat::PrinterWait& give_up) {
  plat::printer_write(pages.printer_port, reports::printer_bytes(text), give_up);
}

void show_pause_hint(const formats::HandOver::Colours& colours) {
  clear_line(25);
  print_at(" Press <Spacebar> to pause ", 0, 25, 29, colours.general_highlite_color);
  locate(24, 1);
}

// The keyboard is looked at straight, as while the report ran; a key other than Esc is dropped.
void end_print_job(const formats::HandOver::Colours& colours) {
  bool shown = false;
  plat::close_printers([&] {
    if (!shown) {
      clear_line(25);
      print_at(" Printing...  Press <Esc> to stop the printer ", 0, 25, 17,
               colours.general_highlite_color);
      shown = true;
    }
    while (plat::key_waiting()) {
      if (plat::key_number(plat::read_key()) == plat::key::kEsc) return true;
    }
    return false;
  });
}

// Straight from the keyboard: no hot keys and no key translation while a report runs.
std::optional<bool> check_pause_key(const formats::HandOver& settings) {
  if (!plat::key_waiting()) return std::nullopt;
  plat::read_key();
  clear_line(25);
  print_at(" Press <Esc> to cancel or <Spacebar> to continue ", 0, 25, 17,
           settings.colours.general_highlite_color);
  const bool cancel = plat::key_number(plat::read_key()) == plat::key::kEsc;
  show_pause_hint(settings.colours);
  return cancel;
}

bool confirm_overwrite(const formats::HandOver& settings, const std::string& name) {
  if (!plat::exists(name)) return true;
  draw_window_at(8, 14, 10, 67, settings.colours.main_menu_color);
  print_at("That file already exists. Overwrite (Y/N)?", 0, 9, 20,
           settings.colours.main_menu_highlite_color);
  for (;;) {
    const Key key = wait_key_upper();
    if (key.is('Y') || key.is('N')) return key.is('Y');
    error_tone(settings.options);
  }
}

std::optional<OutputName> ask_output_name(const formats::HandOver& settings) {
  save_region(1, 17, 3, 21, 78);
  draw_window_at(17, 3, 20, 77, settings.colours.sub_menu_color);
  std::string prompt = "Enter name for OUTPUT FILE";
  if (settings.pages.name_pair_mode) prompt += " (don't include extension)";
  // Both prompts have an even length, so half the length is whole.
  print_at(prompt, 0, 18, 42 - static_cast<int>(prompt.size()) / 2,
           settings.colours.sub_menu_highlite_color);
  FieldDescription name_field;
  name_field.row = 19;
  name_field.column = 5;
  name_field.length = kNameWidth;
  name_field.chars = settings.char_sets.file_name_chars + ":.\\";
  FieldResult typed;
  do {
    typed = input_field(settings, name_field);
  } while (typed.key != settings.keys.esc_key && typed.text.empty());
  std::optional<OutputName> chosen;
  if (typed.key != settings.keys.esc_key) {
    std::string shown = typed.text;
    shown.resize(kNameWidth, ' ');
    print_at(shown, 0, 19, 5, settings.colours.sub_menu_highlite_color);
    OutputName& n = chosen.emplace();
    n.name = typed.text;
    if (n.name.find_first_of("\\:") == std::string::npos)
      n.name = settings.account.data_path + n.name;
    if (settings.pages.name_pair_mode) {
      n.pair_data_name = n.name + ".DTA";
      n.name += ".HDR";
    }
  }
  restore_region(1, 17, 3, 21, 78);
  return chosen;
}

}  // namespace rpt
