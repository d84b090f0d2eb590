// Bank files' texts to code page 437: UTF-8 with or without its byte order mark, UTF-16 by its
// byte order mark, windows-1252, ISO-8859-1 and ISO-8859-15, decoded through iconv. The lines
// stay where they were, so that FILE:LINE still points into the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "imports/import_errors.h"

namespace imports {

enum class Encoding { utf8, utf16, windows1252, latin1, latin9 };

// The encoding of a name as rules and headers write it ("UTF-8", "utf8", "windows-1252",
// "cp1252", "1252", "ISO-8859-1", "latin1", "ISO-8859-15", "latin9", "UTF-16"), case-blind.
std::optional<Encoding> encoding_named(std::string_view name);

// The text as code page 437. A byte order mark decides over the encoding given (UTF-8's is
// dropped; UTF-16 needs one). Bytes that are no text of the encoding are an error at their
// line; a character that code page 437 lacks is a notice at its line and becomes its nearest
// ASCII spelling (quotes, dashes, the euro as "EUR") or "?".
std::string cp437_text(std::string_view bytes, Encoding encoding, const std::string& file,
                       Problems& problems);

// Whether the bytes are UTF-8 throughout (ASCII is), a byte order mark allowed.
bool is_utf8(std::string_view bytes);

}  // namespace imports
