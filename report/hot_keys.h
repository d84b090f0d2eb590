// The hot-key step offered every key by poll_key: the calculator, the memory figures, the
// screen dump, the command interpreter; and the quit question with the farewell screen.
#pragma once

namespace rpt {

// Gives back the code to deliver: the key itself when it is no hot key.
int serve_hot_key(int key);
// Returns only when the user does not confirm; otherwise the program ends.
void confirm_quit();

}  // namespace rpt
