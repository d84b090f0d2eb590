// Files the way the DOS programs used them: fixed-length record files, sequential text input
// by lines and by items, and text output with CR LF line ends. Names are DOS names
// (dos_names.h). Failures raise DosError with the error number and the caller's line.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "platform/fd.h"

namespace plat {

// A file of fixed-length records, record 1 first.
class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(RecordFile&&) noexcept;
  RecordFile& operator=(RecordFile&&) noexcept;

  // Opens for reading; a missing file is not created and reads as 0 records (a missing
  // directory raises 76). A record length below 1 raises 63.
  static RecordFile open_read(std::string_view dos_name, int record_length,
                              std::source_location where = std::source_location::current());
  bool is_open() const;
  void close();
  std::int64_t length_bytes() const;
  // Whole records in the file (a partial tail is not a record).
  std::int64_t record_count() const;
  int record_length() const { return record_length_; }
  // Reads record n (from 1) into out (record_length bytes). n below 1 raises 63 (bad record
  // number); a record not wholly in the file raises 62 (input past end of file). Records are
  // read through a window of the file, so reading neighbours costs no further system call.
  void read(std::int64_t n, char* out,
            std::source_location where = std::source_location::current()) const;
  // The same record seen where the window holds it, without a copy: valid until the next
  // read of the file.
  std::string_view view(std::int64_t n,
                        std::source_location where = std::source_location::current()) const {
    const std::int64_t offset = (n - 1) * record_length_;
    if (record_length_ > 0 && offset >= window_start_ && offset + record_length_ <= window_end_) {
      ++window_hits_;
      return {window_.get() + (offset - window_start_), static_cast<std::size_t>(record_length_)};
    }
    return view_after_fill(n, where);
  }
  // Record n read into out as it stands in the file, past the window and leaving it as it is:
  // for a few records read once (the last ones, as the count of an account's transactions
  // reads them). Raises as read does.
  void read_past_window(std::int64_t n, char* out,
                        std::source_location where = std::source_location::current()) const;
  // How often the window has been filled from the file since it was opened.
  int window_fills() const { return window_fills_; }

 private:
  std::string_view view_after_fill(std::int64_t n, std::source_location where) const;
  void fill_window(std::int64_t offset, std::source_location where) const;

  UniqueFd fd_;
  int record_length_ = 0;
  std::int64_t length_ = 0;
  // Bytes of the file from window_start_ to window_end_, in a buffer that is not cleared
  // before it is read into.
  mutable std::unique_ptr<char[]> window_;
  mutable std::int64_t window_capacity_ = 0;
  mutable std::int64_t window_start_ = 0, window_end_ = 0;
  mutable int window_hits_ = 0;  // records read from the window since it was filled
  mutable int window_fills_ = 0;
};

// Sequential text input.
class TextInput {
 public:
  TextInput() = default;
  TextInput(TextInput&&) noexcept;
  TextInput& operator=(TextInput&&) noexcept;
  ~TextInput();

  // Raises 53 (file not found), 76 (path not found), 70, 75 (a directory) ...
  static TextInput open(std::string_view dos_name,
                        std::source_location where = std::source_location::current());
  bool is_open() const;
  void close();
  // True when nothing but an end-of-file mark (code 26) or nothing at all is left. The
  // first end-of-file mark ends the data; what follows it is never read.
  bool eof() const;
  // A whole line up to CR LF, CR alone or LF alone (not included). Past the end raises 62.
  std::string read_line(std::source_location where = std::source_location::current());
  // One item of the item input: leading blanks (and tabs) skipped; a text in double quotes
  // is taken to its closing quote, or to the end of its line when the quote is never closed
  // (then everything up to the next comma or line end is skipped); otherwise up to the next
  // comma or line end, trailing blanks kept. The comma or line end that ends an item is
  // consumed, so an empty line is an empty item. Past the end raises 62.
  std::string read_item(std::source_location where = std::source_location::current());
  // An item read as a number (read_number of the item's text).
  double read_number_item(std::source_location where = std::source_location::current());

 private:
  std::string data_;
  std::size_t pos_ = 0;
  bool open_ = false;
};

// Text output: created (an existing file replaced) or appended to. Opening never waits: a pipe
// without a reader raises 71, a directory, a block device or a socket 75. Output is buffered;
// every write of the buffer is checked: a full disk raises 61, a write error 57.
class TextOutput {
 public:
  TextOutput() = default;
  TextOutput(TextOutput&&) noexcept;
  TextOutput& operator=(TextOutput&&) noexcept;
  ~TextOutput();

  static TextOutput create(std::string_view dos_name,
                           std::source_location where = std::source_location::current());
  // The same for a host path, taken as it stands.
  static TextOutput create_host(const std::string& host_path,
                                std::source_location where = std::source_location::current());
  static TextOutput append(std::string_view dos_name,
                           std::source_location where = std::source_location::current());
  // Output to a descriptor already open for writing, which it takes over.
  static TextOutput over(UniqueFd fd);
  bool is_open() const;
  int descriptor() const { return fd_.get(); }
  // Bytes unchanged.
  void write(std::string_view bytes, std::source_location where = std::source_location::current());
  // Bytes followed by CR LF.
  void write_line(std::string_view bytes,
                  std::source_location where = std::source_location::current()) {
    if (!buffer_line(bytes)) write_line_out(bytes, where);
  }
  // The line and its CR LF put into the buffer when they fit it without a write of the buffer
  // (a report's every line); false, and nothing put, otherwise.
  bool buffer_line(std::string_view bytes) {
    if (!fd_ || buffer_.size() + bytes.size() + 2 >= kFlushSize) return false;
    buffer_.append(bytes).append("\r\n", 2);
    return true;
  }
  // Writes out what is buffered; raises when it could not be written.
  void flush(std::source_location where = std::source_location::current());
  // Flushes and closes; raises when the data could not be written.
  void close(std::source_location where = std::source_location::current());
  // Closes without writing what is buffered (output given up).
  void abandon();

 private:
  static constexpr std::size_t kFlushSize = 64 * 1024;  // the buffer is written out from here on

  void write_line_out(std::string_view bytes, std::source_location where);

  UniqueFd fd_;
  std::string buffer_;
};

// Opens a host file for writing, created when missing, the same way as TextOutput (never
// waiting; the same errors). The descriptor is blocking.
enum class WriteMode { kReplace, kAppend };
UniqueFd open_for_writing(const std::string& host_path, WriteMode mode,
                          std::source_location where = std::source_location::current());

// A whole host file of at most `most` bytes, read as the record and text files are (a
// directory, a pipe's other end that never comes or a device raise as they do; a named pipe
// and a device are read to their end); nothing when it holds more than that.
std::optional<std::string> read_host_file(
    const std::string& host_path, std::size_t most,
    std::source_location where = std::source_location::current());

// The files this program has opened for reading (its accounts, BRACK.PRO, a graph file): true
// when st is one of them. No output may take such a file's place.
bool read_by_this_program(const struct stat& st);
// The files read so far forgotten: a partner program started in this process (chain.h) has
// read none yet, as one started afresh.
void forget_files_read();

// What stands at a host path when it is no file: "a directory", "a named pipe", "a socket",
// "a device" or "a link that leads nowhere"; empty for a file (or a link to one) and for
// nothing at all.
std::string non_file_kind(const std::string& host_path);

// The directory part of a host path: "." for a bare name, "/" for a name in the root.
std::string host_directory_of(const std::string& path);

// Raises the error of a failed open or create of path: a missing name is "file not found"
// (53) when its directory is there and "path not found" (76) when it is not.
[[noreturn]] void raise_open_error(int errno_value, const std::string& path,
                                   std::source_location where);

}  // namespace plat
