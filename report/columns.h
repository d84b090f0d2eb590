// The columns the transaction reports share: texts fitted to a width, and the start of every
// listed transaction (month and day, number and payee).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "formats/account_format.h"

namespace rpt {

// The text cut or padded with blanks to the width.
std::string fitted(std::string_view text, std::size_t width);
std::string blanks(std::size_t count);
// Columns 1-48: the date's month and day, the number and the payee, each followed by a blank.
std::string line_start(const formats::Record& t);
// "x" for a cleared transaction, else a blank.
std::string cleared_mark(const formats::Record& t);

}  // namespace rpt
