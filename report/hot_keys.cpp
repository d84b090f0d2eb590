// The hot-key step in its order, the screen dump, the shell, the memory figures, and the quit
// question with the farewell screen.
#include "report/hot_keys.h"

#include <cstdio>
#include <functional>
#include <string>

#include "platform/basic_text.h"
#include "platform/clock.h"
#include "platform/command.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/run_error.h"
#include "platform/system_info.h"
#include "report/calculator.h"
#include "report/keys.h"
#include "report/screen.h"

namespace rpt {
namespace {

constexpr int kAltS = plat::key::kAltS, kAltM = plat::key::kAltM;
constexpr int kDumpColumns = 79;

// The two figures at the top left, as the platform prints two numbers in a row.
void show_memory_figures(const formats::HandOver::Colours& colours, std::int64_t first,
                         std::int64_t second) {
  print_at(plat::int_text(first) + " " + plat::int_text(second) + " ", 0, 1, 1,
           colours.general_color);
}

// While the calculator runs, however it is left.
class OpenFlag {
 public:
  explicit OpenFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~OpenFlag() { flag_ = false; }
  OpenFlag(const OpenFlag&) = delete;
  OpenFlag& operator=(const OpenFlag&) = delete;

 private:
  bool& flag_;
};

// One dump: the dated line, then the characters of columns 1-79 of every row.
std::string dump_text() {
  const plat::Date today = plat::today();
  char date[32];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", today.month, today.day, today.year);
  std::string text = std::string(70, '-') + date + "\r\n";
  for (int row = 0; row < plat::kRows; ++row) {
    for (int col = 0; col < kDumpColumns; ++col) {
      text.push_back(static_cast<char>(plat::get_cell(0, row, col).ch));
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace

int HotKeys::serve(int key) {
  // The hot keys in the order they are tried: the key (from the hand-over where it has one),
  // whether it is served now, what it does, and the code the waiting screen receives after it
  // (kSameKey: the key itself).
  constexpr int kSameKey = -1;
  struct HotKey {
    int key;
    bool served;
    std::function<void()> command;
    int delivered;
  };
  const formats::HandOver& s = settings_;
  const HotKey table[] = {
      {s.keys.calculator_key, !calculator_open_,
       [&] {
         const OpenFlag open(calculator_open_);
         run_calculator(s);
       },
       0},
      {s.keys.memory_key, true,
       [&] {
         show_memory_figures(s.colours, plat::free_memory_bytes(), plat::free_string_space_bytes());
       },
       kSameKey},
      {kAltS, true, [&] { screen_dump(s); }, 1},
      {kAltM, true,
       [&] {
         show_memory_figures(s.colours, plat::free_string_space_bytes(), plat::free_memory_bytes());
       },
       1},
      {s.keys.shell_key, true, [&] { dos_shell(s); }, 0},
  };
  for (const HotKey& h : table) {
    if (key != h.key || !h.served) continue;
    h.command();
    return h.delivered == kSameKey ? key : h.delivered;
  }
  return key;
}

void screen_dump(const formats::HandOver& settings) {
  try {
    plat::TextOutput dump = plat::TextOutput::append(settings.account.data_path + "SCREEN.DMP");
    dump.write(dump_text());
    dump.close();
  } catch (const plat::DosError&) {
    // A dump that cannot be written is left out: the screen that waits goes on undisturbed.
  }
}

void dos_shell(const formats::HandOver& settings) {
  const WaitingScreen waiting;
  clear_screen_plain();
  draw_window_at(3, 20, 7, 59, settings.colours.main_menu_color);
  print_at("Type EXIT to return to Brackenfolio", 0, 5, 22,
           settings.colours.main_menu_highlite_color);
  locate(9, 1, true);
  const bool ran = plat::run_interactive_shell();
  waiting.put_back(1, 1, plat::kRows, plat::kCols);
  if (!ran) error_tone(settings.options);
}

}  // namespace rpt
