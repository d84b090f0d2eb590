// Stub until this module is written.
#include "report/key_poll.h"

namespace rpt {

int poll_key() { return 0; }

}  // namespace rpt
