// The run of the report program: the start-up of its session, output, hot keys, key poll and
// screen.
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
    : reports::Run(handed, three_beeps),
      session(session_of(handed)),
      out(handed),
      hot_keys(handed),
      earlier_hot_keys_(serve_hot_keys_with([this](int key) { return hot_keys.serve(key); })) {
  set_translated_keys(handed.keys.tab_key, handed.keys.esc_key);
  set_pending_keys(handed.session.pending_keys);
  set_screen_look(screen_look_of(handed));
  set_window_shadow(handed.screen.shadow_on);
}

ProgramRun::~ProgramRun() { serve_hot_keys_with(std::move(earlier_hot_keys_)); }

}  // namespace rpt
