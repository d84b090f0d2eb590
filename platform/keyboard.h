// The BIOS keyboard: keys as character code plus scan code. "Is a key waiting" never waits;
// reading a key sleeps on input readiness (the display is brought up to date first).
#pragma once

#include <cstdint>

namespace plat {

struct Key {
  std::uint8_t ch = 0;    // character code; 0 for an extended key
  std::uint8_t scan = 0;  // scan code (meaningful for extended keys)
  bool operator==(const Key&) const = default;
};

// Scan codes of the extended keys the suite uses.
namespace scan {
constexpr std::uint8_t kShiftTab = 15, kAltQ = 16, kAltW = 17, kAltE = 18, kAltR = 19, kAltT = 20,
                       kAltY = 21, kAltU = 22, kAltI = 23, kAltO = 24, kAltP = 25, kAltA = 30,
                       kAltS = 31, kAltD = 32, kAltF = 33, kAltG = 34, kAltH = 35, kAltJ = 36,
                       kAltK = 37, kAltL = 38, kAltZ = 44, kAltX = 45, kAltC = 46, kAltV = 47,
                       kAltB = 48, kAltN = 49, kAltM = 50, kF1 = 59, kF10 = 68, kHome = 71,
                       kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
                       kPgDn = 81, kIns = 82, kDel = 83, kCtrlEnd = 117, kCtrlHome = 119;
}

// True when a key can be read at once. Never waits. May bring the display up to date at a
// bounded rate, so long output that looks at the keyboard per line stays visible.
bool key_waiting();
// Takes the next key, sleeping until one arrives. Headless with the script used up: the
// screen is dumped and the program ends with exit code 3.
Key read_key();
// Sleeps until a key is waiting, without taking it (same end of script rule as read_key).
void wait_for_key();

// Scan code of the letter key (a-z, either case) for Alt combinations; 0 for other bytes.
std::uint8_t alt_scan_code(char letter);

}  // namespace plat
