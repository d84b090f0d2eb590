// Where the bytes of a whole report go as they are made (a file being written, standard output
// held back until the report is whole), so that no report is ever held whole in memory.
#pragma once

#include <functional>
#include <string_view>

namespace reports {

// Takes the next bytes of the report; may raise (a full disk), which ends the report there.
using ByteSink = std::function<void(std::string_view bytes)>;

}  // namespace reports
