// The pop-up calculator: a keypad in a window over whatever screen waits for a key, numbers
// typed through the field editor in its calculator mode, evaluation strictly left to right as
// the operator keys come, and the running answer with two decimals. Esc or F10 takes it down
// and puts back the screen, the cursor and the interrupted field as they were.
#pragma once

#include <string>

#include "formats/handover.h"

namespace rpt {

// Opens the calculator and runs it until Esc or F10; the answer goes nowhere.
void run_calculator(const formats::HandOver& settings);
// The face: the display box, "Answer:" and the sixteen keys (no window, no answer).
void draw_calculator(const formats::HandOver& settings);
// Redraws the face and shows the key with the label highlighted, so only the last key stays
// lit; a label that is no key only redraws. Nothing at all with display_slow on.
void highlight_calc_key(const formats::HandOver& settings, const std::string& label);

}  // namespace rpt
