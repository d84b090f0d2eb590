// Bank files coming into an account: any bytes, read as a CSV (rules cut from the input at the
// line "@@CSV@@"), an OFX or a QIF file by the first byte (which also picks the layout and the
// date order), planned against a small account of either layout with a record of an earlier
// import: every new record is one of the layout, every record cleared or taken is one the
// account or the import holds, every problem stands at a line of the input, and the account's
// files with the plan's change hold the records added.
#include <algorithm>
#include <string>

#include "formats/account_additions.h"
#include "formats/account_format.h"
#include "fuzz/fuzz_support.h"
#include "imports/bank_files.h"
#include "imports/bank_plan.h"

namespace {

void check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view input = fuzz::as_text(data + 1, size - 1);
  const int layout = (choice >> 2) & 1;
  const bool day_first = (choice >> 3) & 1;
  imports::Problems problems;
  imports::BankFileItems file;
  std::string_view bytes = input;
  imports::CsvRules rules;
  switch (choice & 3) {
    case 0: {
      const std::vector<std::string_view> parts = fuzz::split(input, "@@CSV@@\n", 2);
      const imports::ReadFile nothing = [](const std::string&) { return std::nullopt; };
      rules = imports::parse_rules(parts[0], "f.rules", nothing, problems);
      bytes = parts[1];
      file = imports::read_bank_file(imports::FileFormat::csv, bytes, "f",
                                     {day_first, 2026, &rules}, problems);
      break;
    }
    case 1:
      file = imports::read_bank_file(imports::FileFormat::ofx, bytes, "f", {}, problems);
      break;
    default:
      file = imports::read_bank_file(imports::FileFormat::qif, bytes, "f", {day_first, 2026},
                                     problems);
      break;
  }
  const int lines = static_cast<int>(std::count(input.begin(), input.end(), '\n')) + 1;

  const formats::RecordLayout& l = formats::record_layout(layout);
  const auto length = static_cast<std::size_t>(l.length);
  const std::string date = day_first ? "05-01-26" : "01-05-26";
  std::string records = formats::record_bytes(
      {'C', "1001", date, "P", "1.00", "", {{"FOOD", "1.00"}}, false}, layout);
  records += formats::record_bytes({'D', "", date, "Q", "10.00", "", {}, true}, layout);
  records += formats::record_bytes({'C', "1002", "13-13-26", "VOID", "0", "", {}, false}, layout);
  const imports::HeldAccount held{{"Assets:A", layout, day_first, 2026, "$"},
                                  "A",
                                  {std::string_view(records).substr(0, length),
                                   std::string_view(records).substr(length, length),
                                   std::string_view(records).substr(2 * length, length)},
                                  3,
                                  {{"FOOD      ", 1}, {"PAY       ", 2}}};
  imports::ImportRecord earlier;
  earlier.runs.push_back({"2026-01-01", {"old.csv"}, {{false, 2, "item|2026-01-05|1000|Q"}}});
  for (const bool add_codes : {false, true}) {
    const imports::BankPlan plan =
        imports::plan_bank_import({file}, held, earlier, 10000, {add_codes});
    for (const imports::BankProblem& p : plan.problems) {
      check(p.place.line >= 1 && p.place.line <= lines);
    }
    for (const std::string& r : plan.added) check(r.size() == length);
    for (const int r : plan.cleared) check(r == 1);  // record 2 was taken; record 3 is void
    const int most = 3 + static_cast<int>(plan.added.size());
    for (const imports::TakenItem& t : plan.taken) check(t.record >= 1 && t.record <= most);
    if (!plan.problems.empty()) continue;
    formats::AccountFiles files;
    files.dta = records;
    files.sor = formats::index_bytes({1, 2, 3});
    const formats::AccountFiles changed = formats::with_additions(
        files, layout, 3, day_first, {plan.added, plan.new_codes, plan.cleared});
    if (changed.dta) check(changed.dta->size() == static_cast<std::size_t>(most) * length);
  }
  return 0;
}
