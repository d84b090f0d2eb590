// The run of the report program, and its start.
#include "report/program_run.h"

#include <utility>

#include "platform/speaker.h"
#include "report/screen.h"

namespace rpt {
namespace {

// A second account's definition that ends before its layout.
void three_beeps() {
  for (int i = 0; i < 3; ++i) plat::tone(800, 250);
}

}  // namespace

ProgramRun::ProgramRun(const formats::HandOver& handed)
    : settings(handed),
      accounts(handed.account, handed.dates, three_beeps),
      session(session_of(handed)),
      out(handed),
      hot_keys(handed) {}

ProgramStart::ProgramStart(ProgramRun& run)
    : earlier_hot_keys_(serve_hot_keys_with([&run](int key) { return run.hot_keys.serve(key); })) {
  const formats::HandOver& handed = run.settings;
  set_translated_keys(handed.keys.tab_key, handed.keys.esc_key);
  set_pending_keys(handed.session.pending_keys);
  set_screen_look(screen_look_of(handed));
  set_window_shadow(handed.screen.shadow_on);
}

ProgramStart::~ProgramStart() { serve_hot_keys_with(std::move(earlier_hot_keys_)); }

}  // namespace rpt
