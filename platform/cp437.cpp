// Code page 437: the glyph table of all 256 bytes, its inverse, and UTF-8 conversion.
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace plat {
namespace {

// The glyph of every byte as the PC's character generator draws it. Byte 0 is a blank.
constexpr std::array<char32_t, 256> kGlyphs = {
    // 0x00
    U' ',
    U'☺',
    U'☻',
    U'♥',
    U'♦',
    U'♣',
    U'♠',
    U'•',
    U'◘',
    U'○',
    U'◙',
    U'♂',
    U'♀',
    U'♪',
    U'♫',
    U'☼',
    // 0x10
    U'►',
    U'◄',
    U'↕',
    U'‼',
    U'¶',
    U'§',
    U'▬',
    U'↨',
    U'↑',
    U'↓',
    U'→',
    U'←',
    U'∟',
    U'↔',
    U'▲',
    U'▼',
    // 0x20
    U' ',
    U'!',
    U'"',
    U'#',
    U'$',
    U'%',
    U'&',
    U'\'',
    U'(',
    U')',
    U'*',
    U'+',
    U',',
    U'-',
    U'.',
    U'/',
    // 0x30
    U'0',
    U'1',
    U'2',
    U'3',
    U'4',
    U'5',
    U'6',
    U'7',
    U'8',
    U'9',
    U':',
    U';',
    U'<',
    U'=',
    U'>',
    U'?',
    // 0x40
    U'@',
    U'A',
    U'B',
    U'C',
    U'D',
    U'E',
    U'F',
    U'G',
    U'H',
    U'I',
    U'J',
    U'K',
    U'L',
    U'M',
    U'N',
    U'O',
    // 0x50
    U'P',
    U'Q',
    U'R',
    U'S',
    U'T',
    U'U',
    U'V',
    U'W',
    U'X',
    U'Y',
    U'Z',
    U'[',
    U'\\',
    U']',
    U'^',
    U'_',
    // 0x60
    U'`',
    U'a',
    U'b',
    U'c',
    U'd',
    U'e',
    U'f',
    U'g',
    U'h',
    U'i',
    U'j',
    U'k',
    U'l',
    U'm',
    U'n',
    U'o',
    // 0x70
    U'p',
    U'q',
    U'r',
    U's',
    U't',
    U'u',
    U'v',
    U'w',
    U'x',
    U'y',
    U'z',
    U'{',
    U'|',
    U'}',
    U'~',
    U'⌂',
    // 0x80
    U'Ç',
    U'ü',
    U'é',
    U'â',
    U'ä',
    U'à',
    U'å',
    U'ç',
    U'ê',
    U'ë',
    U'è',
    U'ï',
    U'î',
    U'ì',
    U'Ä',
    U'Å',
    // 0x90
    U'É',
    U'æ',
    U'Æ',
    U'ô',
    U'ö',
    U'ò',
    U'û',
    U'ù',
    U'ÿ',
    U'Ö',
    U'Ü',
    U'¢',
    U'£',
    U'¥',
    U'₧',
    U'ƒ',
    // 0xA0
    U'á',
    U'í',
    U'ó',
    U'ú',
    U'ñ',
    U'Ñ',
    U'ª',
    U'º',
    U'¿',
    U'⌐',
    U'¬',
    U'½',
    U'¼',
    U'¡',
    U'«',
    U'»',
    // 0xB0
    U'░',
    U'▒',
    U'▓',
    U'│',
    U'┤',
    U'╡',
    U'╢',
    U'╖',
    U'╕',
    U'╣',
    U'║',
    U'╗',
    U'╝',
    U'╜',
    U'╛',
    U'┐',
    // 0xC0
    U'└',
    U'┴',
    U'┬',
    U'├',
    U'─',
    U'┼',
    U'╞',
    U'╟',
    U'╚',
    U'╔',
    U'╩',
    U'╦',
    U'╠',
    U'═',
    U'╬',
    U'╧',
    // 0xD0
    U'╨',
    U'╤',
    U'╥',
    U'╙',
    U'╘',
    U'╒',
    U'╓',
    U'╫',
    U'╪',
    U'┘',
    U'┌',
    U'█',
    U'▄',
    U'▌',
    U'▐',
    U'▀',
    // 0xE0
    U'α',
    U'ß',
    U'Γ',
    U'π',
    U'Σ',
    U'σ',
    U'µ',
    U'τ',
    U'Φ',
    U'Θ',
    U'Ω',
    U'δ',
    U'∞',
    U'φ',
    U'ε',
    U'∩',
    // 0xF0
    U'≡',
    U'±',
    U'≥',
    U'≤',
    U'⌠',
    U'⌡',
    U'÷',
    U'≈',
    U'°',
    U'∙',
    U'·',
    U'√',
    U'ⁿ',
    U'²',
    U'■',
    U'\u00A0',
};

// Characters typed in forms other than the table's own that mean the same glyph.
constexpr std::array<std::pair<char32_t, std::uint8_t>, 3> kAliases = {{
    {U'\u03B2', 0xE1},  // Greek beta, drawn as the sharp s
    {U'\u03BC', 0xE6},  // Greek mu, drawn as the micro sign
    {U'\u2126', 0xEA},  // ohm sign, drawn as omega
}};

// One entry of the reverse lookup. Several entries may share a byte, as an alias leads to the same
// byte as the table's own glyph.
struct Inverse {
  char32_t code_point;
  std::uint8_t byte;
};

// The non-ASCII glyphs (and aliases) sorted by code point, for lookup of typed characters.
const std::vector<Inverse>& inverse_table() {
  // Built on the first call and kept for the rest of the run; initialization of a local static
  // happens once even when threads race for it.
  static const std::vector<Inverse> table = [] {
    std::vector<Inverse> t;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 1; b < 256; ++b) {
      // Glyphs below 0x80 are left out because unicode_to_cp437 answers those code points without
      // the table. The pictures at bytes 1-31 and 127 do go in, since their code points are not
      // ASCII.
      if (kGlyphs[b] >= 0x80) t.push_back({kGlyphs[b], static_cast<std::uint8_t>(b)});
    }
    for (const auto& [cp, b] : kAliases) t.push_back({cp, b});
    // unicode_to_cp437 searches by halving, so the order by code point must hold after any change
    // to the entries.
    std::sort(t.begin(), t.end(),
              [](const Inverse& a, const Inverse& b) { return a.code_point < b.code_point; });
    return t;
  }();
  return table;
}

// Writes the shortest UTF-8 form of the code point, which it does not check for surrogates or
// range. U+2591 takes three bytes: 0xE0 | 2, 0x80 | 0x16 and 0x80 | 0x11, that is E2 96 91.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 character at text[i], advancing i past it. A malformed sequence (stray
// continuation byte, bad lead byte, truncation, overlong form, surrogate) gives nothing and
// skips its lead byte only, so that a following good character survives.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& i) {
  // Needs i < text.size(). The index moves past the lead byte before any check, so a caller's loop
  // advances even on malformed input.
  unsigned char lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra;
  char32_t cp;
  char32_t min;
  // Leads C0 and C1 could only begin overlong forms, and those from F5 up only values beyond
  // U+10FFFF; like stray continuation bytes (80-BF) they fall through to the last branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    return std::nullopt;
  }
  // The continuation bytes are read with a separate index, so that a failure leaves i just after
  // the lead byte.
  std::size_t j = i;
  for (int k = 0; k < extra; ++k, ++j) {
    if (j >= text.size()) return std::nullopt;
    unsigned char c = static_cast<unsigned char>(text[j]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (c & 0x3F);
  }
  // The lead byte alone does not rule out every bad value: E0 80 80 decodes to 0, below the
  // minimum 0x800, and F4 90 80 80 to 0x110000, above the last code point.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  i = j;
  return cp;
}

}  // namespace

// Byte 0 gives a space, so converting it there and back yields 0x20 and not 0.
char32_t cp437_to_unicode(std::uint8_t byte) { return kGlyphs[byte]; }

// ASCII keeps its value, control characters included. Byte 0x0A is therefore reached from a line
// feed as well as from its glyph U+25D9.
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point) {
  if (code_point < 0x80) return static_cast<std::uint8_t>(code_point);
  const auto& table = inverse_table();
  auto it =
      std::lower_bound(table.begin(), table.end(), code_point,
                       [](const Inverse& entry, char32_t cp) { return entry.code_point < cp; });
  // lower_bound stops at the first entry not below the code point, which may be a different
  // character, so equality has to be tested too.
  if (it == table.end() || it->code_point != code_point) return std::nullopt;
  return it->byte;
}

std::string cp437_to_utf8(std::string_view cp437) {
  // The printable ASCII characters stand for themselves: a text of them alone is copied whole.
  const auto printable = [](char c) { return c >= 0x20 && c < 0x7F; };
  if (std::all_of(cp437.begin(), cp437.end(), printable)) return std::string(cp437);
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) append_utf8(out, kGlyphs[static_cast<unsigned char>(c)]);
  return out;
}

// Malformed sequences and characters without a glyph are dropped silently, so "a€b" becomes "ab".
// The result is never longer than the input.
std::string utf8_to_cp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    if (auto cp = next_code_point(utf8, i)) {
      if (auto byte = unicode_to_cp437(*cp)) out += static_cast<char>(*byte);
    }
  }
  return out;
}

// Each failed decoding step puts in one U+FFFD, so a cut-off E2 96 at the end gives two: one for
// the lead byte, one for the stray continuation byte. The result can be longer than the input, as
// one bad byte turns into three.
std::string well_formed_utf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) append_utf8(out, next_code_point(utf8, i).value_or(U'\uFFFD'));
  return out;
}

// All or nothing, unlike utf8_to_cp437: one character that cannot be converted refuses the whole
// text. Empty text gives an empty string, not nullopt.
std::optional<std::string> utf8_to_cp437_upper_half(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::optional<char32_t> cp = next_code_point(utf8, i);
    if (!cp) return std::nullopt;
    const std::optional<std::uint8_t> byte = unicode_to_cp437(*cp);
    // A non-ASCII character whose byte lies below 0x80 is refused as well: U+263A would become
    // byte 1 and U+2302 byte 0x7F, which read as ASCII control codes.
    if (!byte || (*cp >= 0x80 && *byte < 0x80)) return std::nullopt;
    out += static_cast<char>(*byte);
  }
  return out;
}

}  // namespace plat
