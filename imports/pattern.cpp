#include "imports/pattern.h"

#include <locale.h>
#include <regex.h>

#include <algorithm>
#include <cctype>
#include <vector>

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

// The parts a compiled pattern may hold. The library copies a repeated part once for each
// repetition a bound asks ("x{3}" as "xxx", "x+" as "xx*"), so bounds nested in groups
// multiply; a pattern of a rules file (a payee's words, a few alternatives) stays far below.
constexpr long long kMostParts = 10000;

// Why the pattern is refused before it is compiled, or empty: too many parts (memory that grows
// with the product of nested bounds), a repetition of a repetition ("a++", which nests without
// end), or a back-reference (matching time that grows without bound; rules need none).
std::string refusal(std::string_view p) {
  struct Group {
    long long total = 0, last = 0;  // its parts; those of its last atom
  };
  std::vector<Group> groups(1);
  bool after_repetition = false;
  const auto atom = [&](long long parts) {
    groups.back().total += parts;
    groups.back().last = parts;
    after_repetition = false;
  };
  const auto repeat = [&](long long times) {
    Group& g = groups.back();
    g.total += g.last * (times - 1);
    g.last *= times;
    after_repetition = true;
  };
  for (std::size_t i = 0; i < p.size(); ++i) {
    const char c = p[i];
    const bool repetition = c == '*' || c == '+' || c == '?' || c == '{';
    if (repetition && after_repetition) return "a repetition of a repetition";
    if (c == '\\') {
      if (i + 1 < p.size() && p[i + 1] >= '1' && p[i + 1] <= '9') return "a back-reference";
      ++i;
      atom(1);
    } else if (c == '[') {
      std::size_t j = i + 1;
      if (j < p.size() && p[j] == '^') ++j;
      if (j < p.size() && p[j] == ']') ++j;
      for (; j < p.size() && p[j] != ']'; ++j) {
        if (p[j] == '[' && j + 1 < p.size() &&
            (p[j + 1] == ':' || p[j + 1] == '.' || p[j + 1] == '=')) {
          const std::size_t end = p.find(std::string{p[j + 1], ']'}, j + 2);
          if (end == std::string_view::npos) break;
          j = end + 1;
        }
      }
      i = j;
      atom(1);
    } else if (c == '(') {
      groups.emplace_back();
      after_repetition = false;
    } else if (c == ')' && groups.size() > 1) {
      const long long parts = groups.back().total;
      groups.pop_back();
      atom(parts);
    } else if (c == '|') {
      groups.back().last = 0;
      after_repetition = false;
    } else if (c == '*' || c == '?') {
      repeat(1);
    } else if (c == '+') {
      repeat(2);
    } else if (c == '{') {
      // {m}, {m,} or {m,n}: as many copies as the larger bound, one more without an upper one
      long long bounds[2] = {0, -1};
      int which = 0;
      std::size_t j = i + 1;
      for (; j < p.size() && p[j] != '}'; ++j) {
        if (p[j] == ',') {
          which = 1, bounds[1] = 0;
        } else if (std::isdigit(static_cast<unsigned char>(p[j])) && bounds[which] <= kMostParts) {
          bounds[which] = std::max<long long>(bounds[which], 0) * 10 + (p[j] - '0');
        }
      }
      i = j;
      const bool open_ended = which == 1 && (j < 1 || p[j - 1] == ',');
      const long long most = std::max<long long>({bounds[0], bounds[1], 1});
      repeat(open_ended ? most + 1 : most);
    } else {
      atom(1);
    }
    if (groups.back().total > kMostParts) return "too large";
  }
  return {};
}

}  // namespace

struct Pattern::Compiled {
  regex_t regex{};
  bool made = false;
  ~Compiled() {
    if (made) regfree(&regex);
  }
};

std::optional<Pattern> Pattern::compile(const std::string& text, std::string& why) {
  why = refusal(text);
  if (!why.empty()) return std::nullopt;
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
