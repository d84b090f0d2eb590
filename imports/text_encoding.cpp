/*
 * Turns text of several encodings into code page 437 in two steps: code_points() decodes the bytes
 * through iconv, and cp437_text() maps each code point to one byte or, where there is none, to an
 * ASCII spelling. Bytes that do not decode pass between the steps as U+FFFF, which cp437_text()
 * reports as an error and is_utf8() takes as its no. Line feeds are counted on the way, so that
 * each report names a line of the file.
 */
#include "imports/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/basic_text.h"
#include "platform/cp437.h"

namespace imports {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Makes names comparable however they are punctuated: "iso-8859-15" and "ISO_8859-15" both become
// "ISO885915".
std::string letters_and_digits(std::string_view name) {
  std::string out;
  for (const char c : plat::upper_ascii(name)) {
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) out += c;
  }
  return out;
}

// The nearest ASCII of characters that bank files often hold and code page 437 lacks.
const char* ascii_spelling(char32_t c) {
  switch (c) {
    case U'\u2018':
    case U'\u2019':
    case U'\u201A':
    case U'\u2032':
      return "'";
    case U'\u201C':
    case U'\u201D':
    case U'\u201E':
      return "\"";
    case U'\u2010':
    case U'\u2011':
    case U'\u2012':
    case U'\u2013':
    case U'\u2014':
    case U'\u2212':
      return "-";
    case U'\u2026':
      return "...";
    case U'\u20AC':
      return "EUR";
    default:
      return "?";
  }
}

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    // A failed iconv_open gives -1, which must not be passed to iconv_close.
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// The code points of the bytes; a sequence that is no text of the encoding gives U+FFFF
// (never a character of a file) and is passed over one unit at a time.
std::u32string code_points(std::string_view bytes, const char* from, std::size_t unit) {
  std::u32string out;
  // With the byte order named, iconv writes no byte order mark of its own, and take() can put the
  // four bytes together in the same way on any machine.
  Iconv cd("UTF-32LE", from);
  if (!cd.ok()) return out;
  std::vector<char> buffer(4096);
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  auto take = [&](char* end) {
    for (char* p = buffer.data(); p + 4 <= end; p += 4) {
      const auto* u = reinterpret_cast<const unsigned char*>(p);
      // The top byte is widened to unsigned first, as a shift by 24 could reach the sign bit of an
      // int.
      out += static_cast<char32_t>(u[0] | u[1] << 8 | u[2] << 16 | std::uint32_t{u[3]} << 24);
    }
  };
  while (in_left > 0) {
    char* o = buffer.data();
    std::size_t o_left = buffer.size();
    const std::size_t r = iconv(cd.get(), &in, &in_left, &o, &o_left);
    // Taken before the result is looked at: when iconv stops at a bad sequence or a full buffer,
    // the characters before that point are already in the buffer.
    take(o);
    if (r != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ, or EINVAL for a sequence cut at the end: pass over one unit.
    out += U'\uFFFF';
    // In UTF-8 the bytes E9 20 give U+FFFF for E9, and decoding goes on at the space. UTF-16 skips
    // two bytes to stay aligned with its code units, or one if only one is left.
    const std::size_t skip = std::min(unit, in_left);
    in += skip;
    in_left -= skip;
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

std::string u_plus(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

}  // namespace

std::optional<Encoding> encoding_named(std::string_view name) {
  const std::string n = letters_and_digits(name);
  if (n == "UTF8") return Encoding::utf8;
  if (n == "UTF16") return Encoding::utf16;
  if (n == "WINDOWS1252" || n == "CP1252" || n == "1252" || n == "WIN1252")
    return Encoding::windows1252;
  if (n == "ISO88591" || n == "LATIN1" || n == "ISOLATIN1" || n == "88591") return Encoding::latin1;
  if (n == "ISO885915" || n == "LATIN9" || n == "885915") return Encoding::latin9;
  return std::nullopt;
}

bool is_utf8(std::string_view bytes) {
  const std::u32string points = code_points(bytes, "UTF-8", 1);
  return points.find(U'\uFFFF') == std::u32string::npos;
}

std::string cp437_text(std::string_view bytes, Encoding encoding, const std::string& file,
                       Problems& problems) {
  const char* from = "UTF-8";
  std::size_t unit = 1;
  if (bytes.starts_with(kUtf8Mark)) {
    bytes.remove_prefix(kUtf8Mark.size());
    encoding = Encoding::utf8;
  } else if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) {
    from = bytes.starts_with(kUtf16LeMark) ? "UTF-16LE" : "UTF-16BE";
    // Taken off here, because iconv, told the byte order by name, would hand the mark on as the
    // character U+FEFF.
    bytes.remove_prefix(2);
    encoding = Encoding::utf16;
    unit = 2;
  } else if (encoding == Encoding::utf16) {
    problems.error({file, 1}, "UTF-16 text without its byte order mark");
    return {};
  } else if (encoding == Encoding::windows1252) {
    from = "WINDOWS-1252";
  } else if (encoding == Encoding::latin1) {
    from = "ISO-8859-1";
  } else if (encoding == Encoding::latin9) {
    from = "ISO-8859-15";
  }
  const std::u32string points = code_points(bytes, from, unit);
  std::string out;
  out.reserve(points.size());
  int line = 1, bad_line = 0, lacking_line = 0;
  for (const char32_t c : points) {
    if (c == U'\uFFFF') {
      if (bad_line != line) {
        problems.error({file, line}, std::string("bytes that are no ") +
                                         (encoding == Encoding::utf8 ? "UTF-8 text (name the "
                                                                       "file's encoding)"
                                                                     : "text of its encoding"));
      }
      bad_line = line;
      out += '?';
      continue;
    }
    if (c == U'\n') ++line;
    if (const std::optional<std::uint8_t> b = plat::unicode_to_cp437(c)) {
      out += static_cast<char>(*b);
      continue;
    }
    const char* spelling = ascii_spelling(c);
    if (lacking_line != line) {
      problems.notice({file, line}, "the character " + u_plus(c) +
                                        " has no form in code page 437; written as \"" + spelling +
                                        "\"");
    }
    lacking_line = line;
    // A spelling can be longer than one character ("...", "EUR"), so columns may shift, but none
    // holds a line feed.
    out += spelling;
  }
  return out;
}

}  // namespace imports
