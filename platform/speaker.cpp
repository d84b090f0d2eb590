// The speaker: tones go to the backend; the headless backend records them here.
#include "platform/speaker.h"

#include "platform/backend/backend.h"

namespace plat {
namespace {
std::vector<Tone>& tones() {
  static std::vector<Tone> t;
  return t;
}
}  // namespace

void tone(int frequency, double duration_ms) { backend().tone(frequency, duration_ms); }

const std::vector<Tone>& recorded_tones() { return tones(); }
void clear_recorded_tones() { tones().clear(); }
void record_tone(int frequency, double duration_ms) {
  tones().push_back(Tone{frequency, duration_ms});
}

}  // namespace plat
