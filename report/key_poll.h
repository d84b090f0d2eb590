// The key poll: one look at the keyboard that translates the control keys, replays the
// pending keys of the hand-over and offers every key to the hot-key step.
#pragma once

namespace rpt {

// Never waits; 0 when no key is there.
int poll_key();

}  // namespace rpt
