// The headless records of page 0: its text (UTF-8, 25 lines of 80 cells) and its attributes
// with the cursor (25 lines of 80 attribute bytes as two hexadecimal digits each, then
// "cursor ROW COLUMN on|off" counted from 0). Both are built in fixed memory and written with
// plain system calls, so that a signal handler may write them as the program dies.
#pragma once

namespace plat {

// Each replaces the file at path: 0, or the errno of the failure when it cannot be written.
int write_screen_dump(const char* path);
int write_attribute_dump(const char* path);

}  // namespace plat
