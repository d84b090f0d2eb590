// The backend in use, and the keyboard and display calls that go to it.
#include "platform/backend/backend.h"

#include <stdexcept>

#include "platform/backend/display.h"
#include "platform/keyboard.h"

namespace plat {
namespace {
// Set before the program's first use of it; made at compile time, so that the look at every
// report line for a key needs no guard.
constinit std::unique_ptr<Backend> g_backend;
}  // namespace

Backend& backend() {
  if (!g_backend) [[unlikely]]
    g_backend = make_headless_backend("");
  return *g_backend;
}

void set_backend(std::unique_ptr<Backend> b) { g_backend = std::move(b); }

bool key_waiting() { return backend().key_waiting(); }
Key read_key() { return backend().read_key(); }
void wait_for_key() { backend().wait_for_key(); }

void update_display() { backend().refresh(); }
void update_display_if_due() { backend().refresh_if_due(); }

}  // namespace plat
