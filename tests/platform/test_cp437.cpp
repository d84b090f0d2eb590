// Code page 437 glyphs and the conversion of typed UTF-8 text.
#include <gtest/gtest.h>

#include <set>

#include "platform/cp437.h"

namespace plat {
namespace {

TEST(Cp437, EveryByteButZeroHasItsOwnGlyphAndComesBack) {
  std::set<char32_t> seen;
  for (int b = 1; b < 256; ++b) {
    auto byte = static_cast<std::uint8_t>(b);
    char32_t glyph = cp437_to_unicode(byte);
    EXPECT_TRUE(seen.insert(glyph).second) << "byte " << b << " shares its glyph";
    EXPECT_EQ(unicode_to_cp437(glyph), byte) << "byte " << b;
    std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(one)), one) << "byte " << b;
  }
  EXPECT_EQ(cp437_to_unicode(0), U' ');
}

TEST(Cp437, KnownGlyphs) {
  struct Case {
    int byte;
    const char* utf8;
  };
  for (const Case& c :
       {Case{1, "☺"},       Case{3, "♥"},   Case{13, "♪"},  Case{27, "←"},  Case{31, "▼"},
        Case{65, "A"},      Case{127, "⌂"}, Case{128, "Ç"}, Case{156, "£"}, Case{176, "░"},
        Case{179, "│"},     Case{196, "─"}, Case{201, "╔"}, Case{205, "═"}, Case{219, "█"},
        Case{225, "ß"},     Case{230, "µ"}, Case{249, "∙"}, Case{250, "·"}, Case{251, "√"},
        Case{255, "\u00A0"}}) {
    EXPECT_EQ(cp437_to_utf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << c.byte;
  }
}

TEST(Cp437, TypedTextKeepsWhatCodePage437HasAndDropsTheRest) {
  EXPECT_EQ(utf8_to_cp437("£5 ½"),
            "\x9C"
            "5 \xAB");
  EXPECT_EQ(utf8_to_cp437("a€b→c😀d"),
            "ab\x1A"
            "cd");  // no euro, no emoji
  EXPECT_EQ(utf8_to_cp437("\xCE\xB2 \xCE\xBC \xE2\x84\xA6"), "\xE1 \xE6 \xEA");  // β μ Ω
  EXPECT_EQ(unicode_to_cp437(U'\t'), 9);
  EXPECT_FALSE(unicode_to_cp437(U'€').has_value());
}

TEST(Cp437, DamagedUtf8IsDroppedWithoutLosingTheCharactersAround) {
  EXPECT_EQ(utf8_to_cp437("a\x80z"), "az");          // stray continuation byte
  EXPECT_EQ(utf8_to_cp437("a\xC2z"), "az");          // lead byte without its continuation
  EXPECT_EQ(utf8_to_cp437("a\xC0\xAFz"), "az");      // overlong '/'
  EXPECT_EQ(utf8_to_cp437("a\xED\xA0\x80z"), "az");  // surrogate
  EXPECT_EQ(utf8_to_cp437("a\xF8\x88\x80z"), "az");  // five-byte form
  EXPECT_EQ(utf8_to_cp437("\xE2\x94"), "");          // truncated at the end
  EXPECT_EQ(utf8_to_cp437("\xE2\xC2\xA3"), "\x9C");  // broken, then a good £
}

// Text kept as UTF-8: each byte that starts no character becomes U+FFFD, the rest stays.
TEST(Cp437, WellFormedUtf8MarksEachBadByte) {
  const std::string bad = "\xEF\xBF\xBD";
  EXPECT_EQ(well_formed_utf8("Caf\xC3\xA9 \xE2\x82\xAC"), "Caf\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(well_formed_utf8("a\x80z"), "a" + bad + "z");
  EXPECT_EQ(well_formed_utf8("a\xC0\xAFz"), "a" + bad + bad + "z");
  EXPECT_EQ(well_formed_utf8("\xE2\x94"), bad + bad);
  EXPECT_EQ(well_formed_utf8("\xE2\xC2\xA3"), bad + "\xC2\xA3");
}

}  // namespace
}  // namespace plat
