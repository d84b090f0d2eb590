// Reading and decoding the terminal's input bytes.
#include "platform/backend/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/backend/terminal_signals.h"
#include "platform/program.h"

namespace plat {
namespace {

constexpr std::chrono::milliseconds kEscapeDelay{40};

}  // namespace

void TerminalInput::wait(int timeout_ms) {
  using std::chrono::steady_clock;
  if (decoder_.need_more()) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(last_byte_ + kEscapeDelay -
                                                                      steady_clock::now())
                    .count();
    // Never below 0, which poll() would take as no limit. With bytes held for 15 ms, 25 ms are
    // left.
    int delay = static_cast<int>(std::max<long long>(left, 0));
    timeout_ms = timeout_ms < 0 ? delay : std::min(timeout_ms, delay);
  }
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {terminal_signals::resize_fd(), POLLIN, 0}};
  int ready = ::poll(fds, 2, timeout_ms);
  // The resize descriptor only ends the wait and is not read here. Any event on the input leads to
  // a read, so a hangup is noticed as well.
  if (ready > 0 && fds[0].revents != 0) read_available();
  flush_if_delay_passed();
}

// Only finished keys go; bytes the decoder still holds may yet become one.
void TerminalInput::drop_keys() {
  while (decoder_.has_key()) decoder_.take();
}

void TerminalInput::read_available() {
  unsigned char buffer[256];
  ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
  // Nothing was read, but the terminal is still there: the next wait() tries again.
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) end_program(kExitTerminalGone);
  decoder_.feed(
      std::string_view(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n)));
  last_byte_ = std::chrono::steady_clock::now();
}

void TerminalInput::flush_if_delay_passed() {
  // The time is checked again because poll() may return early, for a size change or for bytes that
  // have just renewed last_byte_.
  if (decoder_.need_more() && std::chrono::steady_clock::now() - last_byte_ >= kEscapeDelay) {
    decoder_.flush();
  }
}

}  // namespace plat
