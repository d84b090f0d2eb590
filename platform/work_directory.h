// A directory for work in progress (files unpacked before they are checked and moved to their
// place), removed with everything in it however the program ends: when its owner lets it go,
// at the end, and when an ending signal ends the program, after the end actions (so once the
// children they end can write nothing more into it).
#pragma once

#include <string>

namespace plat {

class WorkDirectory {
 public:
  // Makes "<parent>/<prefix>XXXXXX" (host paths) with a name of its own; path() is empty when
  // it could not be made. At most one lives at a time.
  WorkDirectory(const std::string& parent, const std::string& prefix);
  ~WorkDirectory();
  WorkDirectory(const WorkDirectory&) = delete;
  WorkDirectory& operator=(const WorkDirectory&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace plat
