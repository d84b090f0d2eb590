// The settings view of the running report program.
#include "report/settings.h"

namespace rpt {
namespace {

const formats::HandOver* installed = nullptr;  // the settings of the innermost SettingsScope

}  // namespace

const formats::HandOver& settings() { return *installed; }

SettingsScope::SettingsScope(const formats::HandOver& handed) : earlier_(installed) {
  installed = &handed;
}

SettingsScope::~SettingsScope() { installed = earlier_; }

}  // namespace rpt
