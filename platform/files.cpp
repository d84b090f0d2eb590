// Record files, sequential text input and output, and safe whole-file replacement.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/at_end.h"
#include "platform/basic_text.h"
#include "platform/dos_names.h"
#include "platform/fd.h"
#include "platform/run_error.h"

namespace plat {
namespace {

constexpr std::size_t kFlushSize = 64 * 1024;
constexpr char kEndOfFileMark = 26;

std::string parent_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool is_host_directory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The error number of a failed open: a missing name is "file not found" when its directory
// is there and "path not found" when it is not.
[[noreturn]] void raise_open_error(int errno_value, const std::string& path,
                                   std::source_location where) {
  bool path_missing = errno_value == ENOENT && !is_host_directory(parent_of(path));
  throw DosError(error_number_for_errno(errno_value, path_missing), where);
}

// Opens without waiting (a pipe without its other end would hold a blocking open for ever);
// the descriptor is blocking again afterwards.
UniqueFd open_host(const std::string& path, int flags, std::source_location where) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) raise_open_error(errno, path, where);
  if (flags & O_CREAT) forget_listing(parent_of(path));
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return UniqueFd(fd);
}

// Opens a file for reading; a directory, a pipe or a device is a path/file access error.
UniqueFd open_for_reading(const std::string& path, std::source_location where) {
  UniqueFd fd = open_host(path, O_RDONLY, where);
  struct stat st;
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
    throw DosError(err::kPathFileAccess, where);
  return fd;
}

void write_checked(int fd, std::string_view bytes, std::source_location where) {
  if (const int failure = write_all(fd, bytes)) raise_errno(failure, where);
}

// Writes out what is buffered; the buffer is emptied even when the write fails, so nothing
// is written twice.
void flush_buffer(int fd, std::string& buffer, std::source_location where) {
  std::string pending;
  pending.swap(buffer);
  write_checked(fd, pending, where);
}

void append_buffered(int fd, std::string& buffer, std::string_view bytes,
                     std::source_location where) {
  buffer.append(bytes);
  if (buffer.size() >= kFlushSize) flush_buffer(fd, buffer, where);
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

// The temporary files of SafeReplace: "." + the file's name + "." + six characters of mkostemp.
// The replacement that writes one holds a lock on it until it is committed or dropped, so that
// a temporary file nobody holds is one a program killed outright left behind.
constexpr std::string_view kTempSuffix = "XXXXXX";

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The open file is still the one the path names.
bool still_named(int fd, const std::string& path) {
  struct stat by_fd, by_name;
  return fstat(fd, &by_fd) == 0 && lstat(path.c_str(), &by_name) == 0 && same_file(by_fd, by_name);
}

// What a replacement that was cut off (the program killed part way) left beside the file; a
// temporary file that another replacement still writes keeps its lock and is left alone.
void remove_leftovers(const std::string& directory, const std::string& prefix) {
  DIR* d = opendir(directory.c_str());
  if (d == nullptr) return;
  while (const dirent* entry = readdir(d)) {
    const std::string_view name = entry->d_name;
    if (name.size() != prefix.size() + kTempSuffix.size() || !name.starts_with(prefix)) continue;
    const std::string path = directory + "/" + std::string(name);
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (!fd || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && still_named(fd.get(), path) &&
        unlink(path.c_str()) == 0) {
      forget_listing(directory);
    }
  }
  closedir(d);
}

// The temporary files being written, for the end action that removes them when a signal ends
// the program. Changed only while the ending signals wait.
constexpr int kLiveTemporaries = 4;
char g_live_temporaries[kLiveTemporaries][PATH_MAX];

void remove_live_temporaries() {
  for (char* path : g_live_temporaries) {
    if (path[0] != '\0') unlink(path);
    path[0] = '\0';
  }
}

// Notes a temporary file for the end action; its slot, or -1 when it cannot be noted (then a
// later replacement of the name removes it, should the program be ended meanwhile).
int note_live_temporary(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  at_end(remove_live_temporaries);
  for (int i = 0; i < kLiveTemporaries; ++i) {
    if (g_live_temporaries[i][0] != '\0') continue;
    std::memcpy(g_live_temporaries[i], path.c_str(), path.size() + 1);
    return i;
  }
  return -1;
}

void forget_live_temporary(int slot) {
  if (slot < 0) return;
  const EndingSignalsHeld held;
  g_live_temporaries[slot][0] = '\0';
}

// A fresh temporary file beside the target, locked, noted for the end action; raises the error
// of the target's directory when none can be made.
UniqueFd make_temporary(std::string& temp, int& slot, const std::string& target,
                        std::source_location where) {
  const std::string pattern = temp;
  for (;;) {
    temp = pattern;
    const EndingSignalsHeld held;  // a signal finds the file noted, or not yet made
    UniqueFd fd(mkostemp(temp.data(), O_CLOEXEC));
    if (!fd) {
      const int e = errno;
      temp.clear();
      raise_open_error(e, target, where);
    }
    // Another program's sweep may have taken the file before it was locked: made again.
    if (flock(fd.get(), LOCK_EX) == 0 && still_named(fd.get(), temp)) {
      slot = note_live_temporary(temp);
      return fd;
    }
  }
}

mode_t new_file_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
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
    window_ = std::exchange(other.window_, std::string());
    window_start_ = std::exchange(other.window_start_, 0);
    window_hits_ = std::exchange(other.window_hits_, 0);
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
  if (stat(path.c_str(), &st) != 0 && errno == ENOENT && is_host_directory(parent_of(path))) {
    return file;
  }
  file.fd_ = open_for_reading(path, where);
  if (fstat(file.fd_.get(), &st) == 0) file.length_ = st.st_size;
  return file;
}

bool RecordFile::is_open() const { return record_length_ > 0; }

void RecordFile::close() {
  fd_.reset();
  record_length_ = 0;
  length_ = 0;
  window_.clear();
  window_start_ = 0;
  window_hits_ = 0;
}

std::int64_t RecordFile::length_bytes() const { return length_; }

std::int64_t RecordFile::record_count() const {
  return record_length_ > 0 ? length_ / record_length_ : 0;
}

void RecordFile::read(std::int64_t n, char* out, std::source_location where) const {
  const std::string_view record = view(n, where);
  std::memcpy(out, record.data(), record.size());
}

std::string_view RecordFile::view(std::int64_t n, std::source_location where) const {
  if (n < 1) throw DosError(err::kBadRecordNumber, where);
  if (!fd_ || n > record_count()) throw DosError(err::kInputPastEnd, where);
  const std::int64_t offset = (n - 1) * record_length_;
  const auto in_window = [&] {
    return offset >= window_start_ &&
           offset + record_length_ <= window_start_ + static_cast<std::int64_t>(window_.size());
  };
  if (in_window()) {
    ++window_hits_;
  } else {
    fill_window(offset, where);
  }
  if (!in_window()) throw DosError(err::kInputPastEnd, where);  // the file shrank meanwhile
  return std::string_view(window_).substr(static_cast<std::size_t>(offset - window_start_),
                                          static_cast<std::size_t>(record_length_));
}

void RecordFile::fill_window(std::int64_t offset, std::source_location where) const {
  // Reading in date order goes on through the file, wandering back and forth a little (the
  // sample's records stand up to three days out of order, 56 KiB on the long layout): a large
  // window lies mostly ahead of the record, with room behind it. One that served few of its
  // records before it was left (records picked here and there) is followed by a small one
  // laid around the record, so that scattered records do not cost a large read each.
  const std::int64_t records_held = static_cast<std::int64_t>(window_.size()) / record_length_;
  const bool large = window_.empty() || window_hits_ * 4 >= records_held;
  const std::int64_t size = large ? kRecordWindow : kJumpWindow;
  window_hits_ = 0;
  const std::int64_t behind = large ? kWindowBehind : size / 2;
  const std::int64_t start = std::max<std::int64_t>(0, std::min(offset - behind, length_ - size));
  const std::int64_t wanted = std::max<std::int64_t>(offset + record_length_, start + size) - start;
  window_.resize(static_cast<std::size_t>(std::min(wanted, length_ - start)));
  window_start_ = start;
  offset = start;
  std::size_t done = 0;
  while (done < window_.size()) {
    ssize_t got = pread(fd_.get(), window_.data() + done, window_.size() - done,
                        static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      window_.clear();
      throw DosError(error_number_for_errno(errno), where);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  window_.resize(done);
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
  char chunk[65536];
  for (;;) {
    ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw DosError(error_number_for_errno(errno), where);
    if (got == 0) break;
    in.data_.append(chunk, static_cast<std::size_t>(got));
  }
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

bool TextOutput::is_open() const { return static_cast<bool>(fd_); }

void TextOutput::write(std::string_view bytes, std::source_location where) {
  if (!fd_) throw DosError(err::kDeviceIO, where);
  append_buffered(fd_.get(), buffer_, bytes, where);
}

void TextOutput::write_line(std::string_view bytes, std::source_location where) {
  write(bytes, where);
  write("\r\n", where);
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

// ---- SafeReplace

SafeReplace SafeReplace::begin(std::string_view dos_name, std::source_location where) {
  return begin_host(host_path_to_create(dos_name, where), where);
}

SafeReplace SafeReplace::begin_host(const std::string& host_path, std::source_location where) {
  SafeReplace r;
  r.target_ = host_path;
  // A link is followed, so that the file it names is the one replaced.
  char resolved[PATH_MAX];
  struct stat st;
  if (lstat(r.target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
      realpath(r.target_.c_str(), resolved)) {
    r.target_ = resolved;
  }
  r.mode_ = new_file_mode();
  if (stat(r.target_.c_str(), &st) == 0) {
    // Only a file is replaced: a directory, a pipe or a device keeps its place.
    if (!S_ISREG(st.st_mode)) throw DosError(err::kPathFileAccess, where);
    // The rename below would replace a file its owner may not write: asked first.
    if (faccessat(AT_FDCWD, r.target_.c_str(), W_OK, AT_EACCESS) != 0) raise_errno(errno, where);
    r.mode_ = st.st_mode & 07777;
  }
  const std::string directory = parent_of(r.target_);
  const std::string name = r.target_.substr(r.target_.rfind('/') + 1);
  const std::string prefix = "." + name + ".";
  remove_leftovers(directory, prefix);
  r.temp_ = directory + "/" + prefix + std::string(kTempSuffix);
  r.fd_ = make_temporary(r.temp_, r.slot_, r.target_, where);
  return r;
}

void SafeReplace::write(std::string_view bytes, std::source_location where) {
  if (!fd_) throw DosError(err::kDeviceIO, where);
  try {
    append_buffered(fd_.get(), buffer_, bytes, where);
  } catch (const DosError&) {
    drop();
    throw;
  }
}

void SafeReplace::flush(std::source_location where) {
  if (!fd_) throw DosError(err::kDeviceIO, where);
  try {
    flush_buffer(fd_.get(), buffer_, where);
  } catch (const DosError&) {
    drop();
    throw;
  }
}

void SafeReplace::commit(std::source_location where) {
  if (!fd_) return;
  flush(where);
  // Renamed while the lock is held: no sweep takes the file between its last write and then.
  if (fchmod(fd_.get(), mode_) != 0 || fsync(fd_.get()) != 0 ||
      rename(temp_.c_str(), target_.c_str()) != 0) {
    const int e = errno;
    drop();
    raise_errno(e, where);
  }
  temp_.clear();
  drop();
  forget_listing(parent_of(target_));
  // The new name is made durable too; a directory that cannot be synced is no failure.
  const UniqueFd dir(::open(parent_of(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir) fsync(dir.get());
}

void SafeReplace::drop() {
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
  forget_live_temporary(std::exchange(slot_, -1));
  fd_.reset();
  buffer_.clear();
}

SafeReplace::~SafeReplace() { drop(); }

SafeReplace::SafeReplace(SafeReplace&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::exchange(other.temp_, std::string())),
      mode_(other.mode_),
      slot_(std::exchange(other.slot_, -1)),
      fd_(std::move(other.fd_)),
      buffer_(std::move(other.buffer_)) {}

// ---- OutputFile

OutputFile OutputFile::create(std::string_view dos_name, std::source_location where) {
  return create_host(host_path_to_create(dos_name, where), where);
}

OutputFile OutputFile::create_host(const std::string& path, std::source_location where) {
  OutputFile out;
  struct stat st;
  const bool named = lstat(path.c_str(), &st) == 0;
  const bool leads_somewhere = stat(path.c_str(), &st) == 0;
  if (named && !leads_somewhere) throw DosError(err::kPathFileAccess, where);  // a dangling link
  if (!leads_somewhere || S_ISREG(st.st_mode)) {
    out.replacement_.emplace(SafeReplace::begin_host(path, where));
  } else {
    out.direct_ = TextOutput::create_host(path, where);
  }
  return out;
}

void OutputFile::write(std::string_view bytes, std::source_location where) {
  if (replacement_) {
    replacement_->write(bytes, where);
  } else {
    direct_.write(bytes, where);
  }
}

void OutputFile::write_line(std::string_view bytes, std::source_location where) {
  write(bytes, where);
  write("\r\n", where);
}

void OutputFile::flush(std::source_location where) {
  if (replacement_) {
    replacement_->flush(where);
  } else {
    direct_.flush(where);
  }
}

void OutputFile::commit(std::source_location where) {
  if (replacement_) {
    replacement_->commit(where);
  } else {
    direct_.close(where);
  }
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

}  // namespace plat
