// The key readers every screen of report uses, and the two sounds.
#pragma once

#include <string>

namespace rpt {

// Results of wait_key: the key code (1-254 ordinary, 256 + scan code extended), the key as a
// one-character text (code 1 for extended keys) and whether it was extended.
extern int key_code;
extern std::string key_text;
extern bool extended_key;

// Asks poll_key until it gives a key (sleeping on input readiness between polls).
void wait_key();
// wait_key, then a-z of key_text become A-Z.
void wait_key_upper();
void key_click();
void error_tone();

}  // namespace rpt
