// Telling the files apart, and reading a bank file's items.
#include "imports/bank_files.h"

#include <algorithm>
#include <tuple>

#include "imports/csv_import.h"
#include "imports/ofx.h"
#include "imports/qif.h"
#include "platform/basic_text.h"

namespace imports {
namespace {

// Looks at the last path part alone, so a dot in a directory's name does not count. A name whose
// one dot comes first, such as ".csv", has no extension. The result is in capitals and keeps its
// dot.
std::string extension_of(std::string_view name) {
  const std::size_t slash = name.find_last_of('/');
  const std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
  const std::size_t dot = base.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return plat::upper_ascii(base.substr(dot));
}

// The text from its first character that is no blank, no line end and no byte order mark.
std::string_view opening(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  return first == std::string_view::npos ? std::string_view() : bytes.substr(first);
}

bool date_before(const formats::DateParts& a, const formats::DateParts& b) {
  return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

bool same_day(const formats::DateParts& a, const formats::DateParts& b) {
  return !date_before(a, b) && !date_before(b, a);
}

// The sort must be stable: items of one day keep the file's order, and csv_file takes the last
// balance of a day from that order.
void in_date_order(std::vector<BankItem>& items) {
  std::stable_sort(items.begin(), items.end(), [](const BankItem& a, const BankItem& b) {
    return date_before(a.date, b.date);
  });
}

BankFileItems ofx_file(std::string_view bytes, const std::string& file, Problems& problems) {
  BankFileItems out;
  const std::vector<OfxStatement> statements = read_ofx(bytes, file, problems);
  const OfxStatement* first = nullptr;
  // The first statement sets the account. A statement of another one is reported and left out
  // whole, its items and its balance, and reading goes on so that later ones are reported too.
  for (const OfxStatement& s : statements) {
    if (first && s.account_id != first->account_id) {
      problems.error(s.place, "a statement of the account " + s.account_id + " after one of " +
                                  first->account_id +
                                  ": a file comes into one account, with the statements of one");
      continue;
    }
    if (!first) first = &s;
    out.items.insert(out.items.end(), s.items.begin(), s.items.end());
    // The balance's day is the ledger date when given, else the latest date among the statement's
    // items. With neither, the balance is dropped, as there is no day to compare it at.
    std::optional<formats::DateParts> day = s.ledger_date;
    for (const BankItem& item : s.items) {
      if (!s.ledger_date && (!day || date_before(*day, item.date))) day = item.date;
    }
    if (s.ledger_balance && day) out.balances.push_back({s.ledger_place, *day, *s.ledger_balance});
  }
  in_date_order(out.items);
  return out;
}

BankFileItems csv_file(std::string_view bytes, const std::string& file, const BankReading& r,
                       Problems& problems) {
  BankFileItems out;
  // Without rules the result is empty and no problem is reported, so the caller has to set them
  // for a CSV.
  if (!r.rules) return out;
  out.items = read_csv(bytes, file, *r.rules, r.this_year, problems);
  in_date_order(out.items);
  // The balance of each day: the last the bank gave that day.
  std::optional<BankBalance> of_day;
  // Works because the items are in date order: a change of day closes the balance gathered so far.
  // An item without a balance leaves the earlier one standing, so 500, none, 450 on one day give
  // 450.
  for (const BankItem& item : out.items) {
    if (of_day && !same_day(of_day->date, item.date)) {
      out.balances.push_back(*of_day);
      of_day.reset();
    }
    if (item.balance) of_day = BankBalance{item.place, item.date, *item.balance};
  }
  // No later item closes the last day, so it is done here.
  if (of_day) out.balances.push_back(*of_day);
  return out;
}

}  // namespace

// The tests run from strongest to weakest: a journal's extension, then the content, then the other
// extensions. So OFX content in a file named .csv is read as OFX.
std::optional<FileFormat> file_format(std::string_view name, std::string_view bytes) {
  const std::string extension = extension_of(name);
  for (const char* journal : {".JOURNAL", ".LEDGER", ".HLEDGER", ".J"}) {
    if (extension == journal) return FileFormat::journal;
  }
  // Both the capitals and the search for "<OFX" inside an XML file stop at the first 4096
  // characters of the opening.
  const std::string start = plat::upper_ascii(opening(bytes).substr(0, 4096));
  if (start.starts_with("OFXHEADER") || start.starts_with("<OFX") ||
      (start.starts_with("<?XML") && start.find("<OFX") != std::string::npos)) {
    return FileFormat::ofx;
  }
  for (const char* qif : {"!TYPE:", "!ACCOUNT", "!OPTION:", "!CLEAR:"}) {
    if (start.starts_with(qif)) return FileFormat::qif;
  }
  if (extension == ".OFX" || extension == ".QFX") return FileFormat::ofx;
  if (extension == ".QIF") return FileFormat::qif;
  if (extension == ".CSV" || extension == ".TSV" || extension == ".SSV") return FileFormat::csv;
  return std::nullopt;
}

BankFileItems read_bank_file(FileFormat format, std::string_view bytes, const std::string& file,
                             const BankReading& reading, Problems& problems) {
  switch (format) {
    case FileFormat::ofx:
      return ofx_file(bytes, file, problems);
    case FileFormat::qif: {
      BankFileItems out{read_qif(bytes, file, {reading.day_first, reading.this_year}, problems),
                        {}};
      in_date_order(out.items);
      return out;
    }
    case FileFormat::csv:
      return csv_file(bytes, file, reading, problems);
    // Journals are not read here and give an empty result.
    case FileFormat::journal:
      break;
  }
  return {};
}

}  // namespace imports
