// Figures of the running system that DOS programs used to show: free memory (bytes of
// available memory of the machine) and the program's free text storage (the room left
// below the process's data limit), both from the system's own numbers.
#pragma once

#include <cstdint>

namespace plat {

std::int64_t free_memory_bytes();
std::int64_t free_string_space_bytes();
// Whether the display is monochrome (BRACK_MONO=1 or a terminal without colours): video mode 7.
bool is_monochrome();

}  // namespace plat
