// The payee question of reports 7 and 8: up to 20 texts that payees may begin with, and the
// keywords among them that name a kind of transaction instead (reports/payees.h).
#pragma once

#include <optional>

#include "formats/handover.h"
#include "reports/payees.h"

namespace rpt {

using reports::kMostPayees;
using reports::Payees;

// Asks for the payees; nothing when the user gave up with Esc.
std::optional<Payees> ask_payees(const formats::HandOver& settings);

}  // namespace rpt
