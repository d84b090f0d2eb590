// Stub until this module is written.
#include "report/field_input.h"

namespace rpt {

FieldBlock field;
int calc_ending_key = 0;
void (*calc_key_echo)(const std::string& label) = nullptr;
void input_field() {}
void show_field() {}

}  // namespace rpt
