/*
 * Builds the text keys by which items are known again: a prefix for the kind of identity, then
 * escaped parts joined by "|", with a count behind repeated ones.
 */
#include "imports/bank_item.h"

#include <map>

namespace imports {

std::string identity_part(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    // Unsigned, so that bytes above 127 are not taken for control characters and the shift gives a
    // valid index.
    const auto b = static_cast<unsigned char>(c);
    if (b <= ' ' || b == 127 || c == '%' || c == '|') {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string ofx_identity(std::string_view account_id, std::string_view transaction_id,
                         long long cents) {
  return "ofx|" + identity_part(account_id) + "|" + identity_part(transaction_id) + "|" +
         std::to_string(cents);
}

std::string id_identity(std::string_view bank_id) { return "id|" + identity_part(bank_id); }

std::string content_identity(const formats::DateParts& date, long long cents,
                             std::string_view payee) {
  return "item|" + formats::iso_date(date) + "|" + std::to_string(cents) + "|" +
         identity_part(payee);
}

void number_twins(std::vector<BankItem>& items) {
  std::map<std::string, int> seen;
  for (BankItem& item : items) {
    // Counted under the identity before its suffix is added, so three equal ones become X, X|2 and
    // X|3.
    const int n = ++seen[item.identity];
    if (n > 1) item.identity += "|" + std::to_string(n);
  }
}

}  // namespace imports
