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

// Key numbers, as every program numbers keys: an ordinary key is its character code (1-255), an
// extended key 256 plus its scan code.
constexpr int kExtendedKeys = 256;
constexpr int key_number(Key k) { return k.ch != 0 ? k.ch : kExtendedKeys + k.scan; }
// The key of a number (an ordinary key below 256, an extended one from 256 to 511).
constexpr Key key_of_number(int number) {
  return number >= kExtendedKeys ? Key{0, static_cast<std::uint8_t>(number - kExtendedKeys)}
                                 : Key{static_cast<std::uint8_t>(number), 0};
}

// Numbers of the keys the programs name.
namespace key {
constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27, kSpace = 32;
constexpr int kShiftTab = kExtendedKeys + scan::kShiftTab, kAltS = kExtendedKeys + scan::kAltS,
              kAltM = kExtendedKeys + scan::kAltM, kF10 = kExtendedKeys + scan::kF10,
              kHome = kExtendedKeys + scan::kHome, kEnd = kExtendedKeys + scan::kEnd,
              kUp = kExtendedKeys + scan::kUp, kLeft = kExtendedKeys + scan::kLeft,
              kPgUp = kExtendedKeys + scan::kPgUp, kPgDn = kExtendedKeys + scan::kPgDn,
              kRight = kExtendedKeys + scan::kRight, kDown = kExtendedKeys + scan::kDown,
              kIns = kExtendedKeys + scan::kIns, kDel = kExtendedKeys + scan::kDel,
              kCtrlEnd = kExtendedKeys + scan::kCtrlEnd,
              kCtrlHome = kExtendedKeys + scan::kCtrlHome;
}  // namespace key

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
