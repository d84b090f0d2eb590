// The terminal backend: curses started in raw mode on a UTF-8 locale, keys read and decoded
// by our own table, page 0 drawn at the moments the program waits and at a bounded frame rate
// while it runs, the bell for the speaker, and the terminal given back on every way out.
// Keys typed while the terminal is too small are dropped, but for Ctrl-C, which ends the program.
// Ctrl-Z (and SIGTSTP from outside) stops the program as a job, with the terminal given back
// as at the end; continued, it takes the terminal again and draws the screen as it was.
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/terminal_input.h"
#include "platform/backend/terminal_render.h"
#include "platform/backend/terminal_signals.h"
#include "platform/environment.h"
#include "platform/fd.h"
#include "platform/program.h"
#include "platform/speaker.h"

namespace plat {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kCtrlC = 3, kCtrlZ = 26;

// Time between two screen updates while the program runs: BRACK_FPS frames a second.
std::chrono::milliseconds frame_interval() {
  return std::chrono::milliseconds(1000 / environment().frames_per_second);
}

// Curses draws wide characters in the locale's encoding: make sure it is UTF-8. Only the
// character type is taken from the environment; numbers keep the C locale's form.
void use_utf8_locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Raw mode on top of what curses sets: no signals from keys, no flow control (Ctrl-S and
// Ctrl-Q are keys), CR and LF kept apart, all eight bits.
void set_raw_modes() {
  termios t;
  if (::tcgetattr(STDIN_FILENO, &t) != 0) return;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT |
                                      PARMRK | INPCK);
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &t);
}

// A full-screen display needs a terminal that can place its cursor.
bool can_address_cursor() {
  char* move = tigetstr("cup");
  return move != nullptr && move != reinterpret_cast<char*>(-1);
}

class TerminalBackend final : public Backend {
 public:
  TerminalBackend() {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
      throw NoTerminal(
          "needs a terminal as standard input and output (--headless runs without one)");
    }
    termios original;
    ::tcgetattr(STDIN_FILENO, &original);
    use_utf8_locale();
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ != nullptr && !can_address_cursor()) {
      endwin();
      delscreen(screen_);
      screen_ = nullptr;
    }
    if (screen_ == nullptr) {
      throw NoTerminal("cannot drive the terminal \"" + environment().terminal + "\"");
    }
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);  // keys are decoded by our own table
    typeahead(-1);          // and read by us: curses must not look at the input
    set_raw_modes();
    def_prog_mode();
    colour_ = ::has_colors() && !environment().monochrome;
    render_.emplace(colour_);
    terminal_signals::install(original, render_->leave_sequence());
    terminal_signals::set_active(true);
    // A size change between curses' start and the handler's is seen by no handler of ours:
    // the size is taken again now that one is in place.
    render_->redraw_all();
    frame_interval_ = frame_interval();
    update_display();
  }

  ~TerminalBackend() override { shutdown(); }

  // A report asks once per line: the terminal is looked at no more than once a millisecond,
  // which a typist cannot tell from every time, and which keeps the system calls off a long
  // report's path.
  bool key_waiting() override {
    if (!active_) return false;
    const Clock::time_point now = Clock::now();
    if (!input_.has_key() && now - last_look_ >= kLookInterval) {
      input_.wait(0);
      last_look_ = now;
    }
    if (now - last_update_ >= frame_interval_) update_display();
    serve_terminal_keys();
    return input_.has_key();
  }

  Key read_key() override {
    wait_for_key();
    return input_.take();
  }

  void wait_for_key() override {
    for (;;) {
      update_display();
      serve_terminal_keys();
      if (input_.has_key()) return;
      input_.wait(-1);
    }
  }

  // Tones that follow one another without a pause are one sound on the speaker (an error
  // beep of two pitches, a long alarm): the bell rings once, at its start.
  void tone(int, double duration_ms) override {
    BellSetting bell = environment().bell;
    bool click = duration_ms < kClockTickMs;
    if (!active_ || bell == BellSetting::kNone || (click && bell != BellSetting::kAll)) return;
    Clock::time_point now = Clock::now();
    bool continues = now < sound_end_;
    sound_end_ =
        std::max(now, sound_end_) + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double, std::milli>(duration_ms));
    if (!continues) beep();
  }

  void pause(int milliseconds) override {
    auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
      update_display();
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (left.count() <= 0) return;
      // Keys stay unread meanwhile; only a change of the window size wakes the sleep early.
      pollfd fd{terminal_signals::resize_fd(), POLLIN, 0};
      ::poll(&fd, 1, static_cast<int>(left.count()));
    }
  }

  void refresh() override { update_display(); }

  void refresh_if_due() override {
    if (Clock::now() - last_update_ >= frame_interval_) update_display();
  }

  void suspend() override {
    if (!active_) return;
    def_prog_mode();
    leave_display(true);
  }

  void resume() override {
    if (active_ || shut_down_) return;
    reset_prog_mode();
    active_ = true;
    terminal_signals::set_active(true);
    render_->redraw_all();
    update_display();
  }

  void shutdown() override { shut_down(false); }
  void shutdown_keeping_screen() override { shut_down(true); }

  bool has_colors() const override { return colour_; }
  bool is_headless() const override { return false; }

 private:
  // Curses gives the terminal back; the program's screen is drawn again on the normal screen
  // when it is to stay there.
  void leave_display(bool keep_screen) {
    render_->leave();
    endwin();
    active_ = false;
    terminal_signals::set_active(false);
    if (keep_screen) write_all(STDOUT_FILENO, render_->standing_page());
  }

  void shut_down(bool keep_screen) {
    if (shut_down_) return;
    shut_down_ = true;
    if (active_) leave_display(keep_screen);
    terminal_signals::restore();
    delscreen(screen_);
    screen_ = nullptr;
  }

  // The keys the terminal serves before the program sees them, in the order they were typed:
  // Ctrl-Z stops the program, as the terminal's own key stops a job. Keys typed while the
  // terminal is too small are dropped: the user cannot see what they would act on. Ctrl-C
  // ends the program there.
  void serve_terminal_keys() {
    while (input_.has_key()) {
      if (input_.next().ch == kCtrlZ) {
        input_.take();
        stop_as_job(true);
      } else if (!render_->too_small()) {
        return;
      } else if (input_.take().ch == kCtrlC) {
        end_program(kExitInterrupted);
      }
    }
  }

  // The terminal is given back as at the end and the program stops (its whole process group
  // for the Ctrl-Z key, as the terminal's own key does); continued, the terminal is set up
  // again and the screen drawn anew. A program continued in the background stops again as
  // soon as it touches the terminal, until it is brought to the foreground.
  void stop_as_job(bool whole_group) {
    def_prog_mode();
    leave_display(false);
    terminal_signals::stop(whole_group);
    resume();
  }

  void update_display() {
    if (!active_) return;
    if (terminal_signals::take_stop_request()) return stop_as_job(false);  // resume draws
    if (terminal_signals::take_resize()) render_->redraw_all();
    render_->update();
    last_update_ = Clock::now();
  }

  SCREEN* screen_ = nullptr;
  bool colour_ = false;
  bool active_ = true;
  bool shut_down_ = false;
  std::optional<TerminalRender> render_;
  TerminalInput input_;
  std::chrono::milliseconds frame_interval_{};
  Clock::time_point last_update_;
  Clock::time_point last_look_;
  static constexpr std::chrono::milliseconds kLookInterval{1};
  Clock::time_point sound_end_;  // when the tones sounded so far would have ended
};

}  // namespace

std::unique_ptr<Backend> make_terminal_backend() { return std::make_unique<TerminalBackend>(); }

}  // namespace plat
