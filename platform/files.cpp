// Record files, sequential text input and output, and the files a program reads.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/basic_text.h"
#include "platform/dos_names.h"
#include "platform/fd.h"
#include "platform/run_error.h"

namespace plat {
namespace {

constexpr char kEndOfFileMark = 26;

bool is_host_directory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Opens without waiting (a pipe without its other end would hold a blocking open for ever);
// the descriptor is blocking again afterwards.
UniqueFd open_host(const std::string& path, int flags, std::source_location where) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) raise_open_error(errno, path, where);
  if (flags & O_CREAT) forget_listing(host_directory_of(path));
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return UniqueFd(fd);
}

// The files opened for reading, by device and inode.
std::vector<std::pair<dev_t, ino_t>>& inputs() {
  static std::vector<std::pair<dev_t, ino_t>> read;
  return read;
}

void note_input(const struct stat& st) {
  const std::pair<dev_t, ino_t> file{st.st_dev, st.st_ino};
  if (std::find(inputs().begin(), inputs().end(), file) == inputs().end()) {
    inputs().push_back(file);
  }
}

// Opens for reading; with only_files, a directory, a pipe or a device is a path/file access
// error (a directory always is).
UniqueFd open_input(const std::string& path, bool only_files, std::source_location where) {
  UniqueFd fd = open_host(path, O_RDONLY, where);
  struct stat st;
  if (fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode) || (only_files && !S_ISREG(st.st_mode))) {
    throw DosError(err::kPathFileAccess, where);
  }
  note_input(st);
  return fd;
}

UniqueFd open_for_reading(const std::string& path, std::source_location where) {
  return open_input(path, true, where);
}

// Reads what the descriptor gives, up to limit bytes (more are not asked for), into out.
void read_into(int fd, std::string& out, std::size_t limit, std::source_location where) {
  char chunk[65536];
  while (out.size() < limit) {
    const ssize_t got = ::read(fd, chunk, std::min(sizeof chunk, limit - out.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw DosError(error_number_for_errno(errno), where);
    if (got == 0) break;
    out.append(chunk, static_cast<std::size_t>(got));
  }
}

// Writes out what is buffered; the buffer is emptied even when the write fails, so nothing
// is written twice. It keeps its room for what comes next.
void flush_buffer(int fd, std::string& buffer, std::source_location where) {
  const int failure = write_all(fd, buffer);
  buffer.clear();
  if (failure) raise_errno(failure, where);
}

// Written out once it holds flush_size bytes or more.
void append_buffered(int fd, std::string& buffer, std::string_view bytes, std::string_view end,
                     std::size_t flush_size, std::source_location where) {
  if (buffer.capacity() < flush_size) buffer.reserve(2 * flush_size);
  buffer.append(bytes).append(end);
  if (buffer.size() >= flush_size) flush_buffer(fd, buffer, where);
}

void close_checked(UniqueFd& fd, std::source_location where) {
  if (const int failure = fd.close()) raise_errno(failure, where);
}

// The position behind the line end (CR LF, CR or LF) at pos, or pos at the end of the data.
std::size_t after_line_end(const std::string& data, std::size_t pos) {
  if (pos >= data.size()) return pos;
  if (data[pos] == '\r' && pos + 1 < data.size() && data[pos + 1] == '\n') return pos + 2;
  return pos + 1;
}

}  // namespace

// ---- RecordFile

constexpr std::int64_t kRecordWindow = 512 * 1024;
// Of a large window, what lies behind the record it is filled for.
constexpr std::int64_t kWindowBehind = 64 * 1024;
constexpr std::int64_t kJumpWindow = 512;

// A file moved from is closed.
RecordFile::RecordFile(RecordFile&& other) noexcept { *this = std::move(other); }

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    fd_ = std::move(other.fd_);
    record_length_ = std::exchange(other.record_length_, 0);
    length_ = std::exchange(other.length_, 0);
    window_ = std::move(other.window_);
    window_capacity_ = std::exchange(other.window_capacity_, 0);
    window_start_ = std::exchange(other.window_start_, 0);
    window_end_ = std::exchange(other.window_end_, 0);
    window_hits_ = std::exchange(other.window_hits_, 0);
    window_fills_ = std::exchange(other.window_fills_, 0);
  }
  return *this;
}

RecordFile RecordFile::open_read(std::string_view dos_name, int record_length,
                                 std::source_location where) {
  if (record_length < 1) throw DosError(err::kBadRecordNumber, where);
  std::string path = host_path(dos_name, where);
  RecordFile file;
  file.record_length_ = record_length;
  struct stat st;
  if (stat(path.c_str(), &st) != 0 && errno == ENOENT &&
      is_host_directory(host_directory_of(path))) {
    return file;
  }
  file.fd_ = open_for_reading(path, where);
  if (fstat(file.fd_.get(), &st) == 0) file.length_ = st.st_size;
  return file;
}

bool RecordFile::is_open() const { return record_length_ > 0; }

void RecordFile::close() { *this = RecordFile(); }

std::int64_t RecordFile::length_bytes() const { return length_; }

std::int64_t RecordFile::record_count() const {
  return record_length_ > 0 ? length_ / record_length_ : 0;
}

void RecordFile::read(std::int64_t n, char* out, std::source_location where) const {
  const std::string_view record = view(n, where);
  std::memcpy(out, record.data(), record.size());
}

std::string_view RecordFile::view_after_fill(std::int64_t n, std::source_location where) const {
  if (n < 1) throw DosError(err::kBadRecordNumber, where);
  if (!fd_ || n > record_count()) throw DosError(err::kInputPastEnd, where);
  const std::int64_t offset = (n - 1) * record_length_;
  fill_window(offset, where);
  // The file shrank meanwhile.
  if (offset + record_length_ > window_end_) throw DosError(err::kInputPastEnd, where);
  return {window_.get() + (offset - window_start_), static_cast<std::size_t>(record_length_)};
}

void RecordFile::read_past_window(std::int64_t n, char* out, std::source_location where) const {
  if (n < 1) throw DosError(err::kBadRecordNumber, where);
  if (!fd_ || n > record_count()) throw DosError(err::kInputPastEnd, where);
  const std::size_t length = static_cast<std::size_t>(record_length_);
  std::size_t done = 0;
  while (done < length) {
    const ssize_t got =
        pread(fd_.get(), out + done, length - done,
              static_cast<off_t>((n - 1) * record_length_) + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw DosError(error_number_for_errno(errno), where);
    if (got == 0) throw DosError(err::kInputPastEnd, where);  // the file shrank meanwhile
    done += static_cast<std::size_t>(got);
  }
}

void RecordFile::fill_window(std::int64_t offset, std::source_location where) const {
  // Reading in date order goes on through the file, wandering back and forth a little (the
  // sample's records stand up to three days out of order, 56 KiB on the long layout): a large
  // window lies mostly ahead of the record, with room behind it. One that served few of its
  // records before it was left (records picked here and there) is followed by a small one
  // laid around the record, so that scattered records do not cost a large read each; a
  // record that starts in the window or right behind it is the reading going on, and gets a
  // large one again.
  const std::int64_t held = window_end_ - window_start_;
  const bool going_on = held > 0 && offset >= window_start_ && offset <= window_end_;
  const bool large = held == 0 || going_on || window_hits_ * 4 >= held / record_length_;
  const std::int64_t size = large ? kRecordWindow : kJumpWindow;
  window_hits_ = 0;
  ++window_fills_;
  // Near the end of the file the window stops at the end (a program that reads the last
  // records alone, as the count of an account's transactions does, reads little).
  const std::int64_t behind = large ? kWindowBehind : size / 2;
  const std::int64_t start = std::max<std::int64_t>(0, offset - behind);
  const std::int64_t wanted = std::min(
      std::max<std::int64_t>(offset + record_length_, start + size) - start, length_ - start);
  if (wanted > window_capacity_) {
    window_ = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(wanted));
    window_capacity_ = wanted;
  }
  window_start_ = window_end_ = start;
  std::int64_t done = 0;
  while (done < wanted) {
    const ssize_t got =
        pread(fd_.get(), window_.get() + done, static_cast<std::size_t>(wanted - done),
              static_cast<off_t>(start + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw DosError(error_number_for_errno(errno), where);
    if (got == 0) break;
    done += got;
  }
  window_end_ = start + done;
}

// ---- TextInput

TextInput::TextInput(TextInput&& other) noexcept
    : data_(std::move(other.data_)),
      pos_(std::exchange(other.pos_, 0)),
      open_(std::exchange(other.open_, false)) {}

TextInput& TextInput::operator=(TextInput&& other) noexcept {
  data_ = std::move(other.data_);
  pos_ = std::exchange(other.pos_, 0);
  open_ = std::exchange(other.open_, false);
  return *this;
}

TextInput::~TextInput() = default;

TextInput TextInput::open(std::string_view dos_name, std::source_location where) {
  std::string path = host_path(dos_name, where);
  const UniqueFd fd = open_for_reading(path, where);
  TextInput in;
  read_into(fd.get(), in.data_, std::string::npos, where);
  // An end-of-file mark ends the data, wherever it stands.
  std::size_t mark = in.data_.find(kEndOfFileMark);
  if (mark != std::string::npos) in.data_.resize(mark);
  in.open_ = true;
  return in;
}

bool TextInput::is_open() const { return open_; }

void TextInput::close() {
  data_.clear();
  pos_ = 0;
  open_ = false;
}

bool TextInput::eof() const { return pos_ >= data_.size(); }

std::string TextInput::read_line(std::source_location where) {
  if (eof()) throw DosError(err::kInputPastEnd, where);
  std::size_t end = data_.find_first_of("\r\n", pos_);
  if (end == std::string::npos) end = data_.size();
  std::string line = data_.substr(pos_, end - pos_);
  pos_ = after_line_end(data_, end);
  return line;
}

std::string TextInput::read_item(std::source_location where) {
  if (eof()) throw DosError(err::kInputPastEnd, where);
  while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
  std::string item;
  bool quoted = pos_ < data_.size() && data_[pos_] == '"';
  if (quoted) {
    // A quote left open ends with its line.
    std::size_t start = pos_ + 1;
    std::size_t close = data_.find_first_of("\"\r\n", start);
    if (close == std::string::npos) close = data_.size();
    item = data_.substr(start, close - start);
    pos_ = close < data_.size() && data_[close] == '"' ? close + 1 : close;
  }
  std::size_t end = data_.find_first_of(",\r\n", pos_);
  if (end == std::string::npos) end = data_.size();
  if (!quoted) item = data_.substr(pos_, end - pos_);
  pos_ = end < data_.size() && data_[end] == ',' ? end + 1 : after_line_end(data_, end);
  return item;
}

double TextInput::read_number_item(std::source_location where) {
  return read_number(read_item(where));
}

// ---- TextOutput

TextOutput::TextOutput(TextOutput&& other) noexcept
    : fd_(std::move(other.fd_)), buffer_(std::exchange(other.buffer_, std::string())) {}

// What this held is flushed and closed with `taken`.
TextOutput& TextOutput::operator=(TextOutput&& other) noexcept {
  TextOutput taken(std::move(other));
  std::swap(fd_, taken.fd_);
  std::swap(buffer_, taken.buffer_);
  return *this;
}

// A file that was never closed gets what can still be written; errors can no longer be
// reported here, so programs close their files.
TextOutput::~TextOutput() {
  if (!fd_) return;
  try {
    flush_buffer(fd_.get(), buffer_, std::source_location::current());
  } catch (const DosError&) {
  }
}

TextOutput TextOutput::create(std::string_view dos_name, std::source_location where) {
  return create_host(host_path_to_create(dos_name, where), where);
}

TextOutput TextOutput::create_host(const std::string& host_path, std::source_location where) {
  TextOutput out;
  out.fd_ = open_for_writing(host_path, WriteMode::kReplace, where);
  return out;
}

TextOutput TextOutput::append(std::string_view dos_name, std::source_location where) {
  TextOutput out;
  out.fd_ = open_for_writing(host_path_to_create(dos_name, where), WriteMode::kAppend, where);
  return out;
}

void TextOutput::abandon() {
  buffer_.clear();
  fd_.reset();
}

TextOutput TextOutput::over(UniqueFd fd) {
  TextOutput out;
  out.fd_ = std::move(fd);
  return out;
}

bool TextOutput::is_open() const { return static_cast<bool>(fd_); }

void TextOutput::write(std::string_view bytes, std::source_location where) {
  if (!fd_) throw DosError(err::kDeviceIO, where);
  append_buffered(fd_.get(), buffer_, bytes, {}, kFlushSize, where);
}

void TextOutput::write_line_out(std::string_view bytes, std::source_location where) {
  if (!fd_) throw DosError(err::kDeviceIO, where);
  append_buffered(fd_.get(), buffer_, bytes, "\r\n", kFlushSize, where);
}

void TextOutput::flush(std::source_location where) {
  if (fd_) flush_buffer(fd_.get(), buffer_, where);
}

void TextOutput::close(std::source_location where) {
  if (!fd_) return;
  try {
    flush(where);
  } catch (const DosError&) {
    fd_.reset();
    throw;
  }
  close_checked(fd_, where);
}

UniqueFd open_for_writing(const std::string& host_path, WriteMode mode,
                          std::source_location where) {
  UniqueFd fd = open_host(
      host_path, O_WRONLY | O_CREAT | (mode == WriteMode::kAppend ? O_APPEND : O_TRUNC), where);
  struct stat st;
  if (fstat(fd.get(), &st) != 0 || S_ISBLK(st.st_mode) || S_ISSOCK(st.st_mode)) {
    throw DosError(err::kPathFileAccess, where);
  }
  return fd;
}

std::optional<std::string> read_host_file(const std::string& host_path, std::size_t most,
                                          std::source_location where) {
  const UniqueFd fd = open_input(host_path, false, where);
  std::string bytes;
  read_into(fd.get(), bytes, most + 1, where);
  if (bytes.size() > most) return std::nullopt;
  return bytes;
}

bool read_by_this_program(const struct stat& st) {
  return std::find(inputs().begin(), inputs().end(), std::pair{st.st_dev, st.st_ino}) !=
         inputs().end();
}

void forget_files_read() { inputs().clear(); }

std::string non_file_kind(const std::string& host_path) {
  struct stat st {};
  if (lstat(host_path.c_str(), &st) != 0) return "";
  if (S_ISLNK(st.st_mode) && stat(host_path.c_str(), &st) != 0) return "a link that leads nowhere";
  if (S_ISREG(st.st_mode)) return "";
  if (S_ISDIR(st.st_mode)) return "a directory";
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "a device";
}

std::string host_directory_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void raise_open_error(int errno_value, const std::string& path, std::source_location where) {
  const bool path_missing = errno_value == ENOENT && !is_host_directory(host_directory_of(path));
  throw DosError(error_number_for_errno(errno_value, path_missing), where);
}

}  // namespace plat
