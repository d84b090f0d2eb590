// The headless backend: keys come from a key script, tones are recorded, nothing is shown.
// A wait for a key with the script used up ends the program with kExitScriptUsedUp
// (run_program then writes the screen dump).

#include "platform/backend/backend.h"
#include "platform/backend/key_script.h"
#include "platform/environment.h"
#include "platform/program.h"
#include "platform/speaker.h"

namespace plat {
namespace {

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(const std::string& script) : script_(script) {}

  // A key of the script is typed when the program waits for one (or ahead, when marked so).
  bool key_waiting() override { return !script_.empty() && (typed_ || script_.next_is_ahead()); }
  Key read_key() override {
    wait_for_key();
    typed_ = false;
    return script_.take();
  }
  void wait_for_key() override {
    if (script_.empty()) throw ExitRequest{kExitScriptUsedUp};
    typed_ = true;
  }
  void tone(int frequency, double duration_ms) override { record_tone(frequency, duration_ms); }
  void pause(int) override {}
  void refresh() override {}
  void suspend() override {}
  void resume() override {}
  void shutdown() override {}
  bool has_colors() const override { return !environment().monochrome; }
  bool is_headless() const override { return true; }
  std::string remaining_script() const override { return script_.remaining(); }

 private:
  KeyScript script_;
  bool typed_ = false;  // the next key has been typed while the program waited
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend(const std::string& key_script) {
  return std::make_unique<HeadlessBackend>(key_script);
}

}  // namespace plat
