// Output held back until it is whole, for standard output, which cannot be taken back: kept in
// memory while it is small, then in an unnamed temporary file under TMPDIR (else /tmp), so that
// a large output costs disk rather than memory. It is sent on at the end; dropped, it leaves
// nothing anywhere. Failures raise DosError.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

#include "platform/fd.h"

namespace plat {

class Spool {
 public:
  void write(std::string_view bytes, std::source_location where = std::source_location::current());
  // Everything held, to the descriptor, once.
  void send_to(int fd, std::source_location where = std::source_location::current());

 private:
  static constexpr std::size_t kInMemory = 1024 * 1024;
  void spill(std::source_location where);

  std::string memory_;  // what is not yet in the file
  UniqueFd file_;       // from the first spill on
};

}  // namespace plat
