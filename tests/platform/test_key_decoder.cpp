// Terminal byte sequences to BIOS keys, as real terminals send them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/key_decoder.h"

namespace plat {
namespace {

// Checks how a key decoder turns the bytes a terminal sends into pairs of character and scan code.
// Most tests are tables of byte bursts with the keys they must give: each row goes through a
// decoder of its own, which is fed, flushed and drained, and both key lists are compared as text.
// The later tests drive a decoder by hand to see when it holds bytes back, that it settles after a
// flush, and which scan codes Alt gives to letters.
std::vector<Key> keys_of(KeyDecoder& d) {
  std::vector<Key> keys;
  while (d.has_key()) keys.push_back(d.take());
  return keys;
}

// The keys of a burst of bytes, with the delay after it (a held lone ESC is flushed).
std::vector<Key> decode(std::string_view bytes) {
  // A new decoder for each burst, so bytes held from one table row cannot change the next.
  KeyDecoder d;
  d.feed(bytes);
  // Must come before the keys are drained: ESC O held alone turns into Alt-O only here, while a
  // bare ESC [ is dropped.
  d.flush();
  return keys_of(d);
}

// Character 0 marks a key known by its scan code alone, such as Up as (0,72). Enter, Tab,
// Backspace and Esc carry both numbers, so the tables spell them out as Key{...}.
Key ext(std::uint8_t scan_code) { return Key{0, scan_code}; }
Key ch(std::uint8_t code) { return Key{code, 0}; }

// Numbers keep control characters readable in a failure message: Enter prints as (13,28), and no
// keys at all as an empty string.
std::string describe(const std::vector<Key>& keys) {
  std::string s;
  for (Key k : keys) s += "(" + std::to_string(k.ch) + "," + std::to_string(k.scan) + ")";
  return s;
}

struct Case {
  const char* what;
  // A std::string can hold a NUL, but only when built with an explicit length; from a bare literal
  // it would stop at the first NUL.
  std::string bytes;
  std::vector<Key> keys;
};

void expect_table(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
    EXPECT_EQ(describe(decode(c.bytes)), describe(c.keys)) << c.what;
  }
}

TEST(KeyDecoder, PlainAndControlBytes) {
  expect_table({
      {"letter", "a", {ch('a')}},
      {"digits and space", "1 2", {ch('1'), ch(' '), ch('2')}},
      {"Enter is CR", "\r", {Key{13, 28}}},
      {"LF is Ctrl-J, not Enter", "\n", {ch(10)}},
      {"Backspace as DEL", "\x7f", {Key{8, 14}}},
      {"Backspace as BS", "\x08", {Key{8, 14}}},
      {"Tab", "\t", {Key{9, 15}}},
      {"Ctrl-A", "\x01", {ch(1)}},
      {"Ctrl-S and Ctrl-Q are keys", "\x13\x11", {ch(19), ch(17)}},
      {"Ctrl-C and Ctrl-Z are keys", "\x03\x1a", {ch(3), ch(26)}},
      {"NUL is no key", std::string("\0x", 2), {ch('x')}},
  });
}

// CSI is ESC [ and SS3 is ESC O. In the keypad's application mode the final byte is the character
// plus 0x40: 'q' is 0x71, which gives 0x31, the digit 1.
TEST(KeyDecoder, CursorAndEditingKeysInEveryUsualForm) {
  expect_table({
      {"Up CSI", "\x1b[A", {ext(72)}},
      {"Down CSI", "\x1b[B", {ext(80)}},
      {"Right CSI", "\x1b[C", {ext(77)}},
      {"Left CSI", "\x1b[D", {ext(75)}},
      {"Up SS3", "\x1bOA", {ext(72)}},
      {"Left SS3", "\x1bOD", {ext(75)}},
      {"Home xterm", "\x1b[H", {ext(71)}},
      {"End xterm", "\x1b[F", {ext(79)}},
      {"Home SS3", "\x1bOH", {ext(71)}},
      {"End SS3", "\x1bOF", {ext(79)}},
      {"Home VT220 / tmux", "\x1b[1~", {ext(71)}},
      {"End VT220 / tmux", "\x1b[4~", {ext(79)}},
      {"Home rxvt", "\x1b[7~", {ext(71)}},
      {"End rxvt", "\x1b[8~", {ext(79)}},
      {"Ins", "\x1b[2~", {ext(82)}},
      {"Del", "\x1b[3~", {ext(83)}},
      {"PgUp", "\x1b[5~", {ext(73)}},
      {"PgDn", "\x1b[6~", {ext(81)}},
      {"Shift-Tab", "\x1b[Z", {ext(15)}},
      {"keypad Enter in application mode", "\x1bOM", {Key{13, 28}}},
      {"keypad digit in application mode", "\x1bOq", {ch('1')}},
  });
}

// The xterm modifier parameter is 1 plus Shift 1, Alt 2 and Ctrl 4, so 5 is Ctrl and 6 is Ctrl
// with Shift. Shift is ignored on cursor keys but gives F1 a code of its own, 84 instead of 59.
TEST(KeyDecoder, ModifiedKeys) {
  expect_table({
      {"Ctrl-Home xterm", "\x1b[1;5H", {ext(119)}},
      {"Ctrl-End xterm", "\x1b[1;5F", {ext(117)}},
      {"Ctrl-Home VT220 form", "\x1b[1;5~", {ext(119)}},
      {"Ctrl-End VT220 form", "\x1b[4;5~", {ext(117)}},
      {"Ctrl-Home rxvt", "\x1b[7^", {ext(119)}},
      {"Ctrl-End rxvt", "\x1b[8^", {ext(117)}},
      {"Ctrl-Shift-Home rxvt", "\x1b[7@", {ext(119)}},
      {"Ctrl-Home SS3 modifier", "\x1bO5H", {ext(119)}},
      {"Ctrl-Left", "\x1b[1;5D", {ext(115)}},
      {"Ctrl-Right rxvt", "\x1bOc", {ext(116)}},
      {"Ctrl-PgDn", "\x1b[6;5~", {ext(118)}},
      {"Shift-Up is Up", "\x1b[1;2A", {ext(72)}},
      {"Shift-Home rxvt is Home", "\x1b[7$", {ext(71)}},
      {"Shift-Left rxvt is Left", "\x1b[d", {ext(75)}},
      {"Ctrl-Shift-End is Ctrl-End", "\x1b[1;6F", {ext(117)}},
      {"Alt-Down", "\x1b[1;3B", {ext(160)}},
      {"Shift-F1", "\x1b[1;2P", {ext(84)}},
      {"Ctrl-F10", "\x1b[21;5~", {ext(103)}},
      {"Alt-F4", "\x1b[1;3S", {ext(107)}},
  });
}

TEST(KeyDecoder, FunctionKeysInEveryUsualForm) {
  std::vector<Case> cases;
  auto add = [&](const char* what, std::string bytes, int n) {
    // F1 to F10 have consecutive scan codes from 59, so F3 is 58 + 3 = 61.
    cases.push_back({what, std::move(bytes), {ext(static_cast<std::uint8_t>(58 + n))}});
  };
  const char* ss3[] = {"\x1bOP", "\x1bOQ", "\x1bOR", "\x1bOS"};
  // Written out because the numbers skip one: F5 is 15 but F6 is 17.
  const char* vt220[] = {"\x1b[11~", "\x1b[12~", "\x1b[13~", "\x1b[14~", "\x1b[15~",
                         "\x1b[17~", "\x1b[18~", "\x1b[19~", "\x1b[20~", "\x1b[21~"};
  const char* linux_console[] = {"\x1b[[A", "\x1b[[B", "\x1b[[C", "\x1b[[D", "\x1b[[E"};
  for (int n = 1; n <= 4; ++n) add("F1-F4 SS3 (xterm, tmux)", ss3[n - 1], n);
  // The one-character std::string makes the + join text; adding a plain char to the literal would
  // move its pointer instead.
  for (int n = 1; n <= 4; ++n)
    add("F1-F4 CSI (xterm without modifiers)", "\x1b[" + std::string(1, "PQRS"[n - 1]), n);
  for (int n = 1; n <= 10; ++n) add("F1-F10 VT220 / rxvt", vt220[n - 1], n);
  for (int n = 1; n <= 5; ++n) add("F1-F5 Linux console", linux_console[n - 1], n);
  // F11 and F12 lie outside the 58 + n run, so they bypass add.
  cases.push_back({"F11", "\x1b[23~", {ext(133)}});
  cases.push_back({"F12", "\x1b[24~", {ext(134)}});
  expect_table(cases);
}

// A meta byte is the letter plus 0x80: 0xe1 is 'a'. It can also begin a UTF-8 character, so the
// byte after it, or the flush, decides. Literals are split where the next letter is a hex digit,
// which the \x escape would otherwise swallow.
TEST(KeyDecoder, AltLetters) {
  expect_table({
      {"Alt-s", "\x1bs", {ext(31)}},
      {"Alt-M (shifted)", "\x1bM", {ext(50)}},
      {"Alt-c Alt-d Alt-i Alt-x",
       "\x1b"
       "c\x1b"
       "d\x1bi\x1bx",
       {ext(46), ext(32), ext(23), ext(45)}},
      {"Alt-O alone (the SS3 prefix, nothing after it)", "\x1bO", {ext(24)}},
      {"meta byte for Alt-a, not UTF-8", "\xe1", {ext(30)}},
      {"meta byte for Alt-z, never UTF-8", "\xfa", {ext(44)}},
      {"meta byte then a key", "\xe1x", {ext(30), ch('x')}},
      {"meta byte of a non-letter is dropped", "\xb1x", {ch('x')}},
      {"Alt with a digit is no key",
       "\x1b"
       "1x",
       {ch('x')}},
      {"Alt-Backspace is no key", "\x1b\x7fx", {ch('x')}},
  });
}

// A character without a place in the code page gives no key, and the key after it must survive.
// The same holds for a character cut short.
TEST(KeyDecoder, TypedUnicodeBecomesCodePage437) {
  expect_table({
      {"pound sign", "\xc2\xa3", {ch(156)}},
      {"e acute", "\xc3\xa9", {ch(130)}},
      {"box drawing", "\xe2\x95\x94", {ch(201)}},
      {"euro is dropped",
       "\xe2\x82\xac"
       "a",
       {ch('a')}},
      {"emoji is dropped",
       "\xf0\x9f\x98\x80"
       "a",
       {ch('a')}},
      {"Alt with a non-ASCII character gives the character", "\x1b\xc2\xa3", {ch(156)}},
      {"broken character, then a key",
       "\xe2\x95"
       "a",
       {ch('a')}},
      {"stray continuation byte",
       "\x80"
       "a",
       {ch('a')}},
  });
}

// A byte that breaks off a sequence is not lost with it: after ESC [ 1, a CR still gives Enter and
// an ESC starts a new sequence.
TEST(KeyDecoder, EscapeAndUnknownSequences) {
  expect_table({
      {"lone Esc after the delay", "\x1b", {Key{27, 1}}},
      {"Esc twice", "\x1b\x1b", {Key{27, 1}, Key{27, 1}}},
      {"Esc then Enter in one burst", "\x1b\r", {Key{27, 1}, Key{13, 28}}},
      {"Esc then a sequence", "\x1b\x1b[A", {Key{27, 1}, ext(72)}},
      {"keys around a sequence", "a\x1b[Bb", {ch('a'), ext(80), ch('b')}},
      {"unknown CSI is swallowed", "\x1b[99~x", {ch('x')}},
      {"unknown final is swallowed", "\x1b[1;5Yx", {ch('x')}},
      {"private CSI is swallowed", "\x1b[?1;2cx", {ch('x')}},
      {"focus event is swallowed", "\x1b[Ix", {ch('x')}},
      {"sub-parameters are swallowed", "\x1b[1:2:3Ax", {ch('x')}},
      {"unknown SS3 is swallowed", "\x1bO~x", {ch('x')}},
      {"unknown Linux form is swallowed", "\x1b[[Zx", {ch('x')}},
      {"sequence broken by a control byte", "\x1b[1\r", {Key{13, 28}}},
      {"sequence broken by Esc", "\x1b[1\x1b[C", {ext(77)}},
      {"CSI alone after the delay is dropped", "\x1b[", {}},
      {"endless parameters are swallowed to the final byte",
       "\x1b[" + std::string(500, '1') + "Ax",
       {ch('x')}},
  });
}

TEST(KeyDecoder, HoldsBytesUntilTheSequenceEndsOrTheDelayPasses) {
  KeyDecoder d;
  d.feed('\x1b');
  EXPECT_TRUE(d.need_more());
  EXPECT_FALSE(d.has_key());
  d.feed(std::string_view("[1;"));
  EXPECT_TRUE(d.need_more());
  d.feed('5');
  d.feed('H');
  EXPECT_FALSE(d.need_more());
  // Draining here leaves the queue empty, so the next check sees only its own keys.
  EXPECT_EQ(describe(keys_of(d)), describe({ext(119)}));

  d.feed(std::string_view("\xc2"));
  EXPECT_TRUE(d.need_more());
  d.feed(std::string_view("\xa3"));
  EXPECT_FALSE(d.need_more());
  EXPECT_EQ(describe(keys_of(d)), describe({ch(156)}));

  d.feed('\x1b');
  d.flush();
  EXPECT_FALSE(d.need_more());
  d.feed('[');  // after the delay a '[' is just a key
  EXPECT_EQ(describe(keys_of(d)), describe({Key{27, 1}, ch('[')}));
}

TEST(KeyDecoder, AnyBytesDecodeWithoutCrashOrLeftovers) {
  // Every pair of bytes after every prefix state: the decoder always settles after a flush.
  const std::string prefixes[] = {"",       "\x1b",    "\x1b[", "\x1bO",
                                  "\x1b[[", "\x1b[1;", "\xe2",  "\xe2\x95"};
  for (const std::string& p : prefixes) {
    for (int a = 0; a < 256; ++a) {
      KeyDecoder d;
      d.feed(p);
      // The cast passes a single byte; 8 prefixes by 256 values make 2048 runs.
      d.feed(static_cast<std::uint8_t>(a));
      d.feed('z');
      d.flush();
      EXPECT_FALSE(d.need_more());
      auto keys = keys_of(d);
      // Three is reachable: ESC, CR and 'z' give Esc, Enter and z.
      EXPECT_LE(keys.size(), 3u);
    }
  }
}

// Codes follow the keyboard rows, not the alphabet: 'q' is 16 and 'z' is 44. Case makes no
// difference, and 0 means no Alt key, as for '1'.
TEST(KeyDecoder, AltScanCodes) {
  EXPECT_EQ(alt_scan_code('s'), 31);
  EXPECT_EQ(alt_scan_code('S'), 31);
  EXPECT_EQ(alt_scan_code('m'), 50);
  EXPECT_EQ(alt_scan_code('c'), 46);
  EXPECT_EQ(alt_scan_code('d'), 32);
  EXPECT_EQ(alt_scan_code('i'), 23);
  EXPECT_EQ(alt_scan_code('x'), 45);
  EXPECT_EQ(alt_scan_code('q'), 16);
  EXPECT_EQ(alt_scan_code('z'), 44);
  EXPECT_EQ(alt_scan_code('1'), 0);
}

}  // namespace
}  // namespace plat
