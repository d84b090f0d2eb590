// Whole-file writes: every file a program replaces (a report file or export, BRACK.PRO, the
// command line's --output, the sample, a chart) is written through SafeReplace, beside its name,
// and takes the name's place only when it is whole; a device or a pipe named as an output is
// written directly (OutputFile). Names are DOS names or host paths; failures raise DosError.
//
// The temporary beside the name is created exclusively (never through a name or a link that is
// already there), carries this suite's mark in its name (".NAME.brackenfolio~XXXXXX") and is
// locked while it is written. Each write that begins sweeps its directory of the marked
// temporaries that no one holds (what a program killed outright left, whatever name it was
// for); a file without the mark is never touched. A temporary also goes when its write is not
// committed, when a write to it fails, and when a signal ends the program.
#pragma once

#include <sys/types.h>

#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace plat {

// What a commit does when a file of the name is there by then (written meanwhile by another
// program, or there from the start).
enum class Existing {
  kKeep,     // the file stays as it is and the commit raises 58 (file already exists)
  kReplace,  // the new file takes its place (the user asked for that)
};

// A link at the path that another user owns: a writer never follows it nor replaces it (a link
// planted in a directory others may write, to have a file of this user's overwritten).
bool is_foreign_link(const std::string& host_path);

// The temporaries of a program killed outright, in the directory: the marked ones no one holds,
// of this user's, are removed (each write that begins does this for its own directory).
void sweep_temporaries(const std::string& host_directory);

// Whether a commit waits until the file is on the disk: for the files whose loss loses the
// user's data (the profile, the account files). A report or export, which its program can
// write again, is whole or not there after a crash, but need not wait.
enum class Durability { kSynced, kWholeOnly };

class SafeReplace {
 public:
  // The locked temporary beside the name. A link at the name is followed to the file it names,
  // unless another user owns it (70). Only a file is replaced: a directory, a pipe or a device
  // raises 75; a file that may not be written 70; a name whose directory is missing 76.
  static SafeReplace begin(std::string_view dos_name,
                           std::source_location where = std::source_location::current());
  static SafeReplace begin_host(const std::string& host_path,
                                std::source_location where = std::source_location::current());
  void write(std::string_view bytes, std::source_location where = std::source_location::current());
  // Bytes followed by CR LF.
  void write_line(std::string_view bytes,
                  std::source_location where = std::source_location::current()) {
    if (!out_.buffer_line(bytes)) write_line_out(bytes, where);
  }
  // Writes out what is buffered, so that a full disk is known now.
  void flush(std::source_location where = std::source_location::current());
  // The file takes the name's place, with the permissions of the file it replaces (new: those
  // the umask gives); kSynced makes it durable first, its data and then its new name. Raises 58
  // for a name that is there when existing is kKeep, 57 for a write already given up (dropped,
  // or failed); the temporary is gone whether it succeeds or not. Committing again does nothing.
  void commit(Existing existing = Existing::kReplace, Durability durability = Durability::kSynced,
              std::source_location where = std::source_location::current());
  // Given up: the temporary goes (as when it is destroyed uncommitted).
  void drop();
  // The file the name leads to, which the commit replaces.
  const std::string& target() const { return target_; }
  ~SafeReplace();
  SafeReplace(SafeReplace&&) noexcept;
  SafeReplace& operator=(SafeReplace&&) = delete;

 private:
  SafeReplace() = default;
  void write_line_out(std::string_view bytes, std::source_location where);

  std::string target_, temp_;
  mode_t mode_ = 0;  // the permissions the file gets on commit
  int slot_ = -1;    // where the end action finds the temporary
  bool committed_ = false;
  TextOutput out_;
};

// A program's output file, as a report writes it: a file, or a name not yet taken, is written
// through SafeReplace and takes its place only on commit, so a report cut short by a failure or
// a signal leaves the earlier file as it was and nothing beside it; a named pipe or a character
// device (a printer, /dev/null) is written directly, as TextOutput writes it. A file the program
// has read (one of its own inputs: an account, the graph file drawn) is never an output: 55,
// when it is created and again when it is committed. A link that leads nowhere raises 75, as
// does a directory; a link another user owns 70; a name with an empty base 64
// (host_path_to_create).
class OutputFile {
 public:
  static OutputFile create(std::string_view dos_name,
                           std::source_location where = std::source_location::current());
  // The same for a host path (a program's own output named on its command line).
  static OutputFile create_host(const std::string& host_path,
                                std::source_location where = std::source_location::current());
  void write(std::string_view bytes, std::source_location where = std::source_location::current());
  void write_line(std::string_view bytes,
                  std::source_location where = std::source_location::current()) {
    if (replacement_) {
      replacement_->write_line(bytes, where);
    } else {
      direct_.write_line(bytes, where);
    }
  }
  void flush(std::source_location where = std::source_location::current());
  // The output is whole: a file takes its place as SafeReplace::commit says, without waiting
  // for the disk (Durability::kWholeOnly); a pipe or device is closed. Not committed, a file is
  // left as it was.
  void commit(Existing existing = Existing::kReplace,
              std::source_location where = std::source_location::current());

 private:
  std::optional<SafeReplace> replacement_;
  TextOutput direct_;
};

}  // namespace plat
