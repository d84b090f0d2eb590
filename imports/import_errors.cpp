/*
 * Collects the errors and notices of a read and prints them as lines; past kMaxKept a problem's
 * text is dropped but still counted, so has_errors and the closing "more" lines stay right.
 */
#include "imports/import_errors.h"

namespace imports {

std::string place_text(const Place& place) { return place.file + ":" + std::to_string(place.line); }

void Problems::error(const Place& place, std::string message) {
  if (errors_.size() < kMaxKept) errors_.push_back({place, std::move(message)});
  ++error_count_;
}

void Problems::notice(const Place& place, std::string message) {
  if (notices_.size() < kMaxKept) notices_.push_back({place, std::move(message)});
  ++notice_count_;
}

std::string Problems::text() const {
  std::string out;
  for (const auto* list : {&errors_, &notices_}) {
    for (const Problem& p : *list) out += place_text(p.place) + ": " + p.message + "\n";
  }
  // With 23 errors counted and 20 kept this adds "... and 3 more errors"; the notices' line
  // follows in the same way.
  if (error_count_ > static_cast<int>(errors_.size())) {
    out += "... and " + std::to_string(error_count_ - static_cast<int>(errors_.size())) +
           " more errors\n";
  }
  if (notice_count_ > static_cast<int>(notices_.size())) {
    out += "... and " + std::to_string(notice_count_ - static_cast<int>(notices_.size())) +
           " more notices\n";
  }
  return out;
}

}  // namespace imports
