// The backend in use, and the keyboard and display calls that go to it.
#include "platform/backend/backend.h"

#include <stdexcept>

#include "platform/backend/display.h"
#include "platform/keyboard.h"

namespace plat {
namespace {
std::unique_ptr<Backend>& slot() {
  static std::unique_ptr<Backend> b;
  return b;
}
}  // namespace

Backend& backend() {
  if (!slot()) slot() = make_headless_backend("");
  return *slot();
}

void set_backend(std::unique_ptr<Backend> b) { slot() = std::move(b); }

bool key_waiting() { return backend().key_waiting(); }
Key read_key() { return backend().read_key(); }
void wait_for_key() { backend().wait_for_key(); }

void update_display() { backend().refresh(); }
void update_display_if_due() { backend().refresh_if_due(); }

}  // namespace plat
