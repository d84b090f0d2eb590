// Stub until this module is written.
#include "report/handover.h"

namespace rpt {

void write_handover(const std::string&, const HandOver&) {}
std::optional<HandOver> read_handover(const std::string&) { return std::nullopt; }

}  // namespace rpt
