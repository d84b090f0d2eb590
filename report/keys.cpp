// Stub until this module is written.
#include "report/keys.h"

namespace rpt {

int key_code = 0;
std::string key_text;
bool extended_key = false;
void wait_key() {}
void wait_key_upper() {}
void key_click() {}
void error_tone() {}

}  // namespace rpt
