/*
 * Looks a code name up in the account's list and among the codes this import has added, both in
 * one search, so that a code added for one item is found for the next. Names are compared as the
 * padded fields of formats::code_field. The account's list is held by reference and must outlive
 * the object.
 */
#include "imports/code_list.h"

#include "platform/basic_text.h"

namespace imports {
namespace {

std::string trimmed(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

}  // namespace

CodeList::CodeList(const std::vector<formats::BudgetCode>& codes, std::string account,
                   bool add_codes)
    : codes_(codes), account_(std::move(account)), add_codes_(add_codes) {}

CodeFound CodeList::find(const std::string& name, int type, int added_type,
                         std::string_view posting) {
  const std::string field = formats::code_field(name);
  const formats::BudgetCode* exact = nullptr;
  std::vector<const formats::BudgetCode*> alike;
  using Codes = const std::vector<formats::BudgetCode>;
  for (Codes* list : {&codes_, static_cast<Codes*>(&added_)}) {
    for (const formats::BudgetCode& c : *list) {
      const std::string listed = formats::code_field(c.name);
      if (listed == field && !exact) exact = &c;
      if (listed != field && plat::upper_ascii(listed) == plat::upper_ascii(field)) {
        alike.push_back(&c);
      }
    }
  }
  // An exact spelling wins whatever else is alike. Without one, two codes that differ from the
  // name only in case leave the choice open: with Food and FOOD listed, food finds neither and is
  // treated as a code the list lacks.
  const formats::BudgetCode* found = exact ? exact : alike.size() == 1 ? alike[0] : nullptr;
  if (found) {
    if (type != 0 && found->type != type) {
      return {{},
              ProblemKind::kBadInput,
              std::string(posting) + ", but " + trimmed(found->name) + " is " +
                  (found->type == 1 ? "an expense" : "an income") + " code of " + account_};
    }
    return {formats::code_field(found->name), ProblemKind::kBadInput, {}};
  }
  if (!add_codes_) {
    return {{},
            ProblemKind::kBadInput,
            "the code " + name + " is not in " + account_ + "'s code list (--add-codes adds it)"};
  }
  // Codes added so far count with the account's own, so a run of additions cannot pass the limit.
  if (codes_.size() + added_.size() >= formats::kMaxCodes) {
    return {{},
            ProblemKind::kLimit,
            "the code " + name + " would be " + account_ + "'s code number " +
                std::to_string(formats::kMaxCodes + 1) + " (" + std::to_string(formats::kMaxCodes) +
                " is the most)"};
  }
  added_.push_back({name, added_type});
  return {field, ProblemKind::kBadInput, {}};
}

}  // namespace imports
