// Tests of access rights need a user who is not root, as root may read and write any file.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace testing_support {

// Runs body in a child process as a user who is not root: the tests' own user when that is
// not root; else nobody, who is given the current directory and what it holds (the
// directories above it are made passable). What body returns comes back; nothing when no such
// user can be had.
std::optional<std::string> as_user(const std::function<std::string()>& body);

}  // namespace testing_support
