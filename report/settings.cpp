// The settings view of the running report program.
#include "report/settings.h"

namespace rpt {
namespace {

const HandOver* installed = nullptr;  // the settings of the innermost SettingsScope

}  // namespace

const HandOver& settings() { return *installed; }

SettingsScope::SettingsScope(const HandOver& handed) : earlier_(installed) { installed = &handed; }

SettingsScope::~SettingsScope() { installed = earlier_; }

}  // namespace rpt
