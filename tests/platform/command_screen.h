// The screen of a command line run in a test: a headless session over a fresh drive D: (the
// current drive), the cursor on row 2 where the command's lines begin.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/text_screen.h"
#include "tests/platform/drive_sandbox.h"
#include "tests/support/headless_session.h"

namespace testing_support {

struct CommandScreenTest : ::testing::Test {
  HeadlessSession session;
  DriveSandbox box;
  CommandScreenTest() { plat::set_cursor(2, 0); }

  // A screen row with its trailing blanks dropped.
  static std::string row_text(int row) {
    std::string text = screen_row(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

}  // namespace testing_support
