/*
 * Splits text into records in one pass over its characters. quoted says whether separators and
 * line breaks are data or end something, and end_field and end_record close what has been
 * gathered. record_started keeps an empty line from making a record.
 */
#include "imports/csv_records.h"

namespace imports {

std::vector<CsvRecord> csv_records(std::string_view text, char separator, const std::string& file,
                                   Problems& problems) {
  std::vector<CsvRecord> records;
  CsvRecord record;
  std::string field;
  bool quoted = false, field_started = false, record_started = false;
  int line = 1, quote_line = 0;
  auto end_field = [&] {
    record.fields.push_back(std::move(field));
    field.clear();
    field_started = false;
  };
  auto end_record = [&] {
    if (record_started) {
      end_field();
      const std::string& only = record.fields.front();
      const bool blank =
          record.fields.size() == 1 && only.find_first_not_of(" \t") == std::string::npos;
      if (!blank) records.push_back(std::move(record));
    }
    record = {};
    record_started = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!record_started && c != '\r' && c != '\n') {
      record_started = true;
      record.line = line;
    }
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        // A CR LF pair counts once, at its LF, so that line numbers after a field of several lines
        // stay true.
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
        field += c;
      }
      continue;
    }
    if (c == '\r' || c == '\n') {
      if (c == '\n' || i + 1 >= text.size() || text[i + 1] != '\n') {
        end_record();
        ++line;
      }
    } else if (c == separator) {
      end_field();
    } else if (c == '"' && !field_started) {
      // A quote opens a quoted field only as the field's first character; later, as in 5" pipe, it
      // is kept as text.
      quoted = field_started = true;
      quote_line = line;
    } else {
      field += c;
      field_started = true;
    }
  }
  if (quoted) problems.error({file, quote_line}, "a quote that is never closed");
  // Takes the last record when the text ends without a line break; after a line break nothing is
  // started and nothing is added.
  end_record();
  return records;
}

}  // namespace imports
