// The key poll: one look at the keyboard that translates the control keys, replays the
// pending keys of the hand-over and offers every key to the hot-key step the program installed.
#pragma once

#include <string>

namespace rpt {

// The hot-key step: gives back the code to deliver for the key (0: none, the waiting screen
// goes on waiting).
using HotKeyServer = int (*)(int key);
// Installed once by the program at start-up; without one every key is delivered as it is.
void serve_hot_keys_with(HotKeyServer server);

// Never waits; 0 when no key is there.
int poll_key();
// The keys still to be delivered before the keyboard's, oldest first: the hand-over's pending
// keys at start-up, what is left of them at the hand-back.
void set_pending_keys(std::string keys);
const std::string& pending_keys();

}  // namespace rpt
