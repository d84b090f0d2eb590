#include "imports/pattern.h"

#include <locale.h>
#include <regex.h>

namespace imports {

namespace {

// The C locale for the calls that compile and match, so that every byte is one character
// and case-blindness changes only a-z.
class CLocale {
 public:
  CLocale() : previous_(uselocale(c_locale())) {}
  ~CLocale() { uselocale(previous_); }
  CLocale(const CLocale&) = delete;
  CLocale& operator=(const CLocale&) = delete;

 private:
  static locale_t c_locale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c ? c : LC_GLOBAL_LOCALE;
  }
  locale_t previous_;
};

}  // namespace

struct Pattern::Compiled {
  regex_t regex{};
  bool made = false;
  ~Compiled() {
    if (made) regfree(&regex);
  }
};

std::optional<Pattern> Pattern::compile(const std::string& text, std::string& why) {
  const CLocale in_c;
  auto compiled = std::make_shared<Compiled>();
  const int status = regcomp(&compiled->regex, text.c_str(), REG_EXTENDED | REG_ICASE | REG_NOSUB);
  if (status != 0) {
    char message[200];
    regerror(status, &compiled->regex, message, sizeof message);
    why = message;
    return std::nullopt;
  }
  compiled->made = true;
  return Pattern(std::move(compiled));
}

bool Pattern::found_in(std::string_view text) const {
  const CLocale in_c;
  // REG_STARTEND matches the bytes between the offsets, NUL bytes included.
  regmatch_t range[1];
  range[0].rm_so = 0;
  range[0].rm_eo = static_cast<regoff_t>(text.size());
  return regexec(&compiled_->regex, text.empty() ? "" : text.data(), 1, range, REG_STARTEND) == 0;
}

}  // namespace imports
