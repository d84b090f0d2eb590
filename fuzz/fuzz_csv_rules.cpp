// A rules file and a CSV (cut from the input at the line "@@CSV@@"): any bytes give rules and
// items or errors at their lines (includes read nothing); every item has a calendar date.
// The record of imports, read from the same bytes, reads back equal once written.
#include "fuzz/fuzz_support.h"
#include "imports/csv_import.h"
#include "imports/csv_rules.h"
#include "imports/date_format.h"
#include "imports/import_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::as_text(data, size);
  const std::vector<std::string_view> parts = fuzz::split(input, "@@CSV@@\n", 2);
  imports::Problems problems;
  const imports::ReadFile nothing = [](const std::string&) { return std::nullopt; };
  const imports::CsvRules rules = imports::parse_rules(parts[0], "f.rules", nothing, problems);
  for (const imports::BankItem& item :
       imports::read_csv(parts[1], "f.csv", rules, 2026, problems)) {
    if (!imports::is_calendar_date(item.date)) __builtin_trap();
  }
  imports::Problems record_problems;
  const imports::ImportRecord record = imports::read_import_record(input, "f.IMP", record_problems);
  const std::string bytes = imports::import_record_bytes(record);
  imports::Problems again;
  if (imports::import_record_bytes(imports::read_import_record(bytes, "f.IMP", again)) != bytes ||
      again.has_errors()) {
    __builtin_trap();
  }
  return 0;
}
