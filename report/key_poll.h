// The key poll: one look at the keyboard that translates the control keys, replays the
// pending keys of the hand-over and offers every key to the hot-key step the program installed.
//
// The poll keeps, from one wait to the next, the keys still pending, the hot-key step and the
// hand-over's Tab and Esc codes it translates Ctrl-F and Ctrl-Q to: every wait for a key
// anywhere in the program goes through it, and none hands it anything.
#pragma once

#include <functional>
#include <string>

namespace rpt {

// The hot-key step: gives back the code to deliver for the key (0: none, the waiting screen
// goes on waiting).
using HotKeyServer = std::function<int(int key)>;
// Installed by the program's start (ProgramStart); without one every key is delivered as it
// is. Gives back the step installed before.
HotKeyServer serve_hot_keys_with(HotKeyServer server);
// The codes Ctrl-F and Ctrl-Q give (the hand-over's Tab and Esc), set by the program's start.
void set_translated_keys(int tab_key, int esc_key);

// Never waits; 0 when no key is there.
int poll_key();
// The keys still to be delivered before the keyboard's, oldest first: the hand-over's pending
// keys at start-up, what is left of them at the hand-back.
void set_pending_keys(std::string keys);
const std::string& pending_keys();

}  // namespace rpt
