// Where an incoming item or a line of a rules file stands (FILE:LINE), and the problems a read
// collects: errors, which stop an import (the first 20 are kept, the rest only counted), and
// notices, which are said but stop nothing (a character that code page 437 lacks).
#pragma once

#include <string>
#include <vector>

namespace imports {

struct Place {
  std::string file;  // the name as the user gave it
  int line = 0;      // from 1
};
// "FILE:LINE".
std::string place_text(const Place& place);

struct Problem {
  Place place;
  std::string message;
};

class Problems {
 public:
  static constexpr int kMaxKept = 20;

  void error(const Place& place, std::string message);
  void notice(const Place& place, std::string message);

  bool has_errors() const { return error_count_ > 0; }
  // The kept ones are full: a reader may stop looking for more.
  bool errors_full() const { return errors_.size() >= kMaxKept; }
  int error_count() const { return error_count_; }
  int notice_count() const { return notice_count_; }
  const std::vector<Problem>& errors() const { return errors_; }
  const std::vector<Problem>& notices() const { return notices_; }
  // One line each, "FILE:LINE: message", errors first, then "... and N more errors" when
  // more were counted than kept.
  std::string text() const;

 private:
  std::vector<Problem> errors_, notices_;
  int error_count_ = 0, notice_count_ = 0;
};

}  // namespace imports
