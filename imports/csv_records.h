// The records of a character-separated file (RFC 4180): fields cut at the separator, a field
// in double quotes may hold the separator, line ends and "" for a quote; lines end with CR LF,
// LF or CR; a blank line holds no record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "imports/import_errors.h"

namespace imports {

struct CsvRecord {
  int line = 0;  // where the record begins
  std::vector<std::string> fields;
};

// An opening quote that is never closed is an error at its line.
std::vector<CsvRecord> csv_records(std::string_view text, char separator, const std::string& file,
                                   Problems& problems);

}  // namespace imports
