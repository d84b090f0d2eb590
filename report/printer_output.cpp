// Around the choice of destination: the printer-ready question, raw printer output, the
// pause-and-cancel check made while a report runs, the output file name and the overwrite
// question.
#include "report/printer_output.h"

#include "platform/dos_names.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "report/block.h"
#include "report/field_input.h"
#include "report/keys.h"
#include "report/screen.h"

namespace rpt {

bool output_cancelled = false;
bool overwrite_ok = false;
std::string pair_data_name;

namespace {
constexpr int kEscCode = 27;
constexpr int kNameWidth = 70;
}  // namespace

void wait_printer_ready() {
  save_region(2, 12, 14, 15, 68);
  draw_window_at(12, 14, 14, 67, block.main_menu_color);
  print_at("When printer is ready, press any key...", 0, 13, 21, block.main_menu_highlite_color);
  locate(13, 60, true);
  wait_key();
  restore_region(2, 12, 14, 15, 68);
}

void print_raw(const std::string& text) {
  std::string bytes = text;
  for (char& c : bytes) {
    if (c == '\0' || c == '\2') c = ' ';
  }
  // A printer that takes nothing for now leaves the keyboard looked at: the cancel question.
  plat::printer_write(block.printer_port, bytes, [] {
    check_pause_key();
    return output_cancelled;
  });
}

void show_pause_hint() {
  clear_line(25);
  print_at(" Press <Spacebar> to pause ", 0, 25, 29, block.general_highlite_color);
  locate(24, 1);
}

// Straight from the keyboard: no hot keys and no key translation while a report runs.
void check_pause_key() {
  if (!plat::key_waiting()) return;
  plat::read_key();
  clear_line(25);
  print_at(" Press <Esc> to cancel or <Spacebar> to continue ", 0, 25, 17,
           block.general_highlite_color);
  output_cancelled = plat::read_key().ch == kEscCode;
  show_pause_hint();
}

void confirm_overwrite(const std::string& name) {
  if (!plat::exists(name)) {
    overwrite_ok = true;
    return;
  }
  draw_window_at(8, 14, 10, 67, block.main_menu_color);
  print_at("That file already exists. Overwrite (Y/N)?", 0, 9, 20, block.main_menu_highlite_color);
  for (;;) {
    wait_key_upper();
    if (key_text == "Y" || key_text == "N") break;
    error_tone();
  }
  overwrite_ok = key_text == "Y";
}

void ask_output_name(std::string& name) {
  save_region(1, 17, 3, 21, 78);
  draw_window_at(17, 3, 20, 77, block.sub_menu_color);
  std::string prompt = "Enter name for OUTPUT FILE";
  if (block.name_pair_mode) prompt += " (don't include extension)";
  // Both prompts have an even length, so half the length is whole.
  print_at(prompt, 0, 18, 42 - static_cast<int>(prompt.size()) / 2, block.sub_menu_highlite_color);
  do {
    field.row = 19;
    field.column = 5;
    field.length = kNameWidth;
    field.chars = block.file_name_chars + ":.\\";
    field.keep = false;
    field.view = 0;
    input_field();
  } while (key_code != block.esc_key && field.text.empty());
  if (key_code != block.esc_key) {
    std::string shown = field.text;
    shown.resize(kNameWidth, ' ');
    print_at(shown, 0, 19, 5, block.sub_menu_highlite_color);
    name = field.text;
    if (name.find_first_of("\\:") == std::string::npos) name = block.data_path + name;
    if (block.name_pair_mode) {
      pair_data_name = name + ".DTA";
      name += ".HDR";
    }
  }
  restore_region(1, 17, 3, 21, 78);
}

}  // namespace rpt
