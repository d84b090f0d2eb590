// The PC speaker. Terminal backend: an error tone (any tone of at least one clock tick) rings
// the bell once, and tones that follow it before it would have ended are the same sound; key
// clicks are silent unless BRACK_BELL=all; BRACK_BELL=none silences all.
// Headless: every tone is recorded.
#pragma once

#include <vector>

namespace plat {

constexpr double kClockTickMs = 1000.0 / 18.2;

void tone(int frequency, double duration_ms);

struct Tone {
  int frequency = 0;
  double duration_ms = 0;
};
// Tones recorded by the headless backend since the start (or the last clear).
const std::vector<Tone>& recorded_tones();
void clear_recorded_tones();
void record_tone(int frequency, double duration_ms);  // used by the headless backend

}  // namespace plat
