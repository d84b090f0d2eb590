// The hand-over block of the running report program.
#include "report/block.h"

namespace rpt {

HandOver block;

}  // namespace rpt
