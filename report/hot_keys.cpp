// The hot-key step (pass-through until the calculator and its companions are built).
#include "report/hot_keys.h"

namespace rpt {

int serve_hot_key(int key) { return key; }

void confirm_quit() {}

}  // namespace rpt
