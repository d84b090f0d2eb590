// The hand-over file: every value of the block as one "name value" line, read back into a
// block of defaults. The path is a host path given on the command line, so the file is
// handled here directly rather than through the DOS names of the platform.
#include "formats/handover.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <span>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "formats/account_format.h"
#include "platform/chain.h"
#include "platform/fd.h"
#include "platform/run_error.h"

namespace formats {
namespace {

constexpr std::string_view kFirstLine = "BRACKENFOLIO HANDOVER 2";
constexpr std::string_view kLastLine = "END";
// Bounds that keep a damaged file from asking for absurd amounts of memory.
constexpr std::size_t kMaxVectorSize = 65536;
constexpr off_t kMaxFileBytes = 16 * 1024 * 1024;

// Every value of the block in its order. f(name, member) for each; Block is HandOver or
// const HandOver, so one list serves writing and reading.
template <class Block, class F>
void for_each_value(Block& b, F&& f) {
  f("account_file", b.account.account_file);
  f("code_mark", b.session.code_mark);
  f("field_widths", b.account.field_widths);
  f("sort_index", b.account.sort_index);
  f("code_type", b.account.code_type);
  f("code_name", b.account.code_name);
  f("list_mode", b.session.list_mode);
  f("account_layout", b.account.account_layout);
  f("income_type", b.account.income_type);
  f("expense_type", b.account.expense_type);
  f("frame_chars", b.screen.frame_chars);
  f("code_count", b.account.code_count);
  f("currency_symbol", b.pages.currency_symbol);
  f("opening_balance", b.account.opening_balance);
  f("list_mark_setting", b.options.list_mark_setting);
  f("last_destination", b.session.last_destination);
  f("name_pair_mode", b.pages.name_pair_mode);
  f("use_formfeed", b.pages.use_formfeed);
  f("use_linefeed", b.pages.use_linefeed);
  f("cleared_field", b.account.cleared_field);
  f("space_char", b.char_sets.space_char);
  f("display_slow", b.screen.display_slow);
  f("report_request", b.session.report_request);
  f("report_return", b.session.report_return);
  f("account_title", b.account.account_title);
  f("account_subtitle", b.account.account_subtitle);
  f("file_name_chars", b.char_sets.file_name_chars);
  f("press_key_text", b.options.press_key_text);
  f("activity_log_name", b.account.activity_log_name);
  f("pending_keys", b.session.pending_keys);
  f("printer_port", b.pages.printer_port);
  f("off_value", b.options.off_value);
  f("date_required", b.dates.date_required);
  f("digit_chars", b.char_sets.digit_chars);
  f("letter_chars", b.char_sets.letter_chars);
  f("symbol_chars", b.char_sets.symbol_chars);
  f("check_type", b.account.check_type);
  f("deposit_type", b.account.deposit_type);
  f("atm_type", b.account.atm_type);
  f("atm_deposit_type", b.account.atm_deposit_type);
  f("page_length", b.pages.page_length);
  f("lines_per_page", b.pages.lines_per_page);
  f("sound_on", b.options.sound_on);
  f("on_value", b.options.on_value);
  f("data_path", b.account.data_path);
  f("record_count", b.account.record_count);
  f("log_open", b.session.log_open);
  f("ins_key", b.keys.ins_key);
  f("down_key", b.keys.down_key);
  f("esc_key", b.keys.esc_key);
  f("end_key", b.keys.end_key);
  f("enter_key", b.keys.enter_key);
  f("home_key", b.keys.home_key);
  f("pgdn_key", b.keys.pgdn_key);
  f("pgup_key", b.keys.pgup_key);
  f("left_key", b.keys.left_key);
  f("right_key", b.keys.right_key);
  f("up_key", b.keys.up_key);
  f("del_key", b.keys.del_key);
  f("select_all_key", b.keys.select_all_key);
  f("clear_key", b.keys.clear_key);
  f("shell_key", b.keys.shell_key);
  f("expense_key", b.keys.expense_key);
  f("income_key", b.keys.income_key);
  f("calculator_key", b.keys.calculator_key);
  f("date_quit_key", b.keys.date_quit_key);
  f("quit_key", b.keys.quit_key);
  f("memory_key", b.keys.memory_key);
  f("date_done_key", b.keys.date_done_key);
  f("recall_key", b.keys.recall_key);
  f("erase_key", b.keys.erase_key);
  f("clear_to_end_key", b.keys.clear_to_end_key);
  f("tab_key", b.keys.tab_key);
  f("shift_tab_key", b.keys.shift_tab_key);
  f("backspace_key", b.keys.backspace_key);
  f("f10_key", b.keys.f10_key);
  f("bar_color", b.colours.bar_color);
  f("general_color", b.colours.general_color);
  f("general_highlite_color", b.colours.general_highlite_color);
  f("error_color", b.colours.error_color);
  f("sub_menu_color", b.colours.sub_menu_color);
  f("sub_menu_highlite_color", b.colours.sub_menu_highlite_color);
  f("shadow_color", b.colours.shadow_color);
  f("shadow_on", b.screen.shadow_on);
  f("title_color", b.colours.title_color);
  f("input_color", b.colours.input_color);
  f("exit_foreground", b.colours.exit_foreground);
  f("exit_background", b.colours.exit_background);
  f("main_menu_highlite_color", b.colours.main_menu_highlite_color);
  f("main_menu_color", b.colours.main_menu_color);
  f("scroll_mark_color", b.colours.scroll_mark_color);
  f("explode_delay", b.screen.explode_delay);
  f("last_low_date", b.session.last_low_date);
  f("last_high_date", b.session.last_high_date);
  f("line_style", b.screen.line_style);
  f("clear_char", b.screen.clear_char);
  f("sort_codes", b.options.sort_codes);
  f("explode_window", b.screen.explode_window);
  f("date_format_day_first", b.dates.date_format_day_first);
  f("today_date", b.dates.today_date);
}

// ---- Writing ----

bool plain_byte(unsigned char c) { return c >= '!' && c <= '~' && c != '%'; }

void put_text(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : text) {
    if (plain_byte(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
}

void put_value(std::string& out, int v) { out += std::to_string(v); }
void put_value(std::string& out, bool v) { out.push_back(v ? '1' : '0'); }
void put_value(std::string& out, double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  out += buf;
}
void put_value(std::string& out, const std::string& v) { put_text(out, v); }

// The delta code of a vector (handover.h).
constexpr unsigned char kLastDigit = '?', kMoreDigit = '_';
constexpr int kMaxDigits = 7;  // 35 bits: the difference of any two ints, folded

std::uint64_t folded(std::int64_t delta) {
  return (static_cast<std::uint64_t>(delta) << 1) ^ static_cast<std::uint64_t>(delta >> 63);
}
std::int64_t unfolded(std::uint64_t code) {
  return static_cast<std::int64_t>(code >> 1) ^ -static_cast<std::int64_t>(code & 1);
}

void put_deltas(std::string& out, const std::vector<int>& values) {
  char chunk[4096];  // filled and appended a piece at a time: a push_back a byte is slower
  std::size_t n = 0;
  std::int64_t previous = 0;
  for (const int v : values) {
    if (n > sizeof chunk - kMaxDigits) {
      out.append(chunk, n);
      n = 0;
    }
    std::uint64_t code = folded(std::int64_t{v} - previous);
    previous = v;
    for (; code >= 32; code >>= 5) chunk[n++] = static_cast<char>(kMoreDigit + (code & 31));
    chunk[n++] = static_cast<char>(kLastDigit + code);
  }
  out.append(chunk, n);
}

struct Writer {
  std::string& out;

  template <class T>
  void line(std::string_view name, const T& value) {
    out += name;
    out.push_back(' ');
    put_value(out, value);
    out.push_back('\n');
  }
  template <class T>
  void element(std::string_view name, std::size_t index, const T& value) {
    out += name;
    out.push_back('.');
    out += std::to_string(index);
    out.push_back(' ');
    put_value(out, value);
    out.push_back('\n');
  }

  template <class T>
  void operator()(std::string_view name, const T& value) {
    line(name, value);
  }
  template <class T, std::size_t N>
  void operator()(std::string_view name, const std::array<T, N>& values) {
    for (std::size_t i = 0; i < N; ++i) element(name, i, values[i]);
  }
  // A vector: one line of its elements in the delta code (the sort index has up to 32,768).
  void operator()(std::string_view name, const std::vector<int>& values) {
    out += name;
    out.push_back(' ');
    put_deltas(out, values);
    out.push_back('\n');
  }
};

// ---- Reading ----

bool parse_int(std::string_view s, int& v) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc{} && end == s.data() + s.size();
}

bool parse_value(std::string_view s, int& v) { return parse_int(s, v); }
bool parse_value(std::string_view s, bool& v) {
  int n = 0;
  if (!parse_int(s, n)) return false;
  v = n != 0;
  return true;
}
bool parse_value(std::string_view s, double& v) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc{} && end == s.data() + s.size();
}
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
bool parse_value(std::string_view s, std::string& v) {
  v.clear();
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (plain_byte(c)) {
      v.push_back(static_cast<char>(c));
      continue;
    }
    if (c != '%' || i + 2 >= s.size()) return false;
    const int hi = hex_digit(s[i + 1]);
    const int lo = hex_digit(s[i + 2]);
    if (hi < 0 || lo < 0) return false;
    v.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return true;
}

// The elements of a vector line in the delta code; false when damaged or too long. Decoded
// through a plain pointer into room for the most elements the line can hold.
bool parse_vector(std::string_view s, std::vector<int>& v) {
  v.resize(std::min(s.size(), kMaxVectorSize));
  int* out = v.data();
  const int* const room_end = out + v.size();
  std::int64_t previous = 0;
  const char* p = s.data();
  const char* const end = p + s.size();
  while (p != end) {
    std::uint64_t code = 0;
    int shift = 0;
    unsigned c = static_cast<unsigned char>(*p++) - kMoreDigit;
    for (; c < 32; c = static_cast<unsigned char>(*p++) - kMoreDigit) {
      if (p == end || shift == 5 * (kMaxDigits - 1)) return false;
      code |= std::uint64_t{c} << shift;
      shift += 5;
    }
    c += kMoreDigit - kLastDigit;
    if (c >= 32 || out == room_end) return false;
    previous += unfolded(code | std::uint64_t{c} << shift);
    if (previous < std::numeric_limits<int>::min() || previous > std::numeric_limits<int>::max()) {
      return false;
    }
    *out++ = static_cast<int>(previous);
  }
  v.resize(static_cast<std::size_t>(out - v.data()));
  return true;
}

// Where a name's value goes.
using Slot = std::variant<int*, bool*, double*, std::string*, std::span<int>,
                          std::span<std::string>, std::vector<int>*>;

struct SlotCollector {
  std::unordered_map<std::string_view, Slot>& slots;
  template <class T>
  void operator()(std::string_view name, T& value) {
    slots.emplace(name, &value);
  }
  template <class T, std::size_t N>
  void operator()(std::string_view name, std::array<T, N>& values) {
    slots.emplace(name, std::span<T>(values));
  }
};

// One line "name value" or "name.index value" into the block; false when damaged.
bool read_line(const std::unordered_map<std::string_view, Slot>& slots, std::string_view line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return false;
  std::string_view name = line.substr(0, blank);
  const std::string_view value = line.substr(blank + 1);
  std::optional<std::size_t> index;
  if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) {
    int i = 0;
    if (!parse_int(name.substr(dot + 1), i) || i < 0) return false;
    index = static_cast<std::size_t>(i);
    name = name.substr(0, dot);
  }
  const auto found = slots.find(name);
  if (found == slots.end()) return true;  // a value this program does not know
  return std::visit(
      [&](auto slot) -> bool {
        using S = decltype(slot);
        if constexpr (std::is_same_v<S, std::vector<int>*>) {
          return !index && parse_vector(value, *slot);
        } else if constexpr (std::is_same_v<S, std::span<int>> ||
                             std::is_same_v<S, std::span<std::string>>) {
          return index && *index < slot.size() && parse_value(value, slot[*index]);
        } else {
          return !index && parse_value(value, *slot);
        }
      },
      found->second);
}

// The counts and sizes of a block as the main program can fill it: 16-bit page settings with
// no more lines per page than a page holds (as the profile leaves them), at most 201 codes,
// 32,767 transactions and their index, and the fields of the longer layout. Anything else is a
// damaged block, which would have report write or read without end.
bool counts_in_range(const HandOver& b) {
  constexpr int kShortMin = std::numeric_limits<std::int16_t>::min();
  constexpr int kShortMax = std::numeric_limits<std::int16_t>::max();
  const RecordLayout& longest = record_layout(1);
  const auto width_fits = [](int w) { return w >= 0 && w <= kLongRecord; };
  return b.pages.page_length >= kShortMin && b.pages.page_length <= kShortMax &&
         b.pages.lines_per_page >= kShortMin && b.pages.lines_per_page <= b.pages.page_length &&
         b.account.code_count >= 0 && b.account.code_count <= kMaxCodes &&
         b.account.record_count >= 0 && b.account.record_count <= kMaxTransactions &&
         b.account.sort_index.size() <= static_cast<std::size_t>(kMaxTransactions) + 1 &&
         b.account.field_widths.size() <= longest.field_widths.size() &&
         std::all_of(b.account.field_widths.begin(), b.account.field_widths.end(), width_fits);
}

std::optional<std::string> read_whole_file(const std::string& host_path) {
  const int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> data;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxFileBytes) {
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (got == bytes.size()) data = std::move(bytes);
  }
  ::close(fd);
  return data;
}

}  // namespace

void write_handover(const std::string& host_path, const HandOver& block) {
  std::string text;
  text.reserve(16384 + 2 * (block.account.sort_index.size() + block.account.field_widths.size()));
  text += kFirstLine;
  text.push_back('\n');
  Writer writer{text};
  for_each_value(block, writer);
  text += kLastLine;
  text.push_back('\n');

  // Written beside the target and moved into place, so a reader never sees half a block. The
  // old block is removed first: moving a file over another makes ext4 write the new one to
  // the disk at once, which costs more than the whole block takes to write.
  const std::string temp = plat::handover_part_file(host_path);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) plat::raise_errno(errno, std::source_location::current());
  if (const int failure = plat::write_all(fd, text); failure != 0) {
    ::close(fd);
    ::unlink(temp.c_str());
    plat::raise_errno(failure, std::source_location::current());
  }
  if (::close(fd) != 0 || (::unlink(host_path.c_str()) != 0 && errno != ENOENT) ||
      ::rename(temp.c_str(), host_path.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    plat::raise_errno(saved, std::source_location::current());
  }
}

std::optional<HandOver> read_handover(const std::string& host_path) {
  const std::optional<std::string> data = read_whole_file(host_path);
  if (!data) return std::nullopt;
  HandOver block;
  std::unordered_map<std::string_view, Slot> slots;
  for_each_value(block, SlotCollector{slots});

  std::string_view rest = *data;
  bool first = true;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // a last line without its end
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    if (first) {
      if (line != kFirstLine) return std::nullopt;
      first = false;
    } else if (line == kLastLine) {
      if (!rest.empty() || !counts_in_range(block)) return std::nullopt;
      return block;
    } else if (!read_line(slots, line)) {
      return std::nullopt;
    }
  }
  return std::nullopt;  // cut short: no end line
}

}  // namespace formats
