// The interface between the platform and its two backends, the terminal and the headless
// one. Programs never see it: they use keyboard.h, speaker.h, text_screen.h and the rest.
#pragma once

#include <memory>
#include <string>

#include "platform/keyboard.h"

namespace plat {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool key_waiting() = 0;
  virtual Key read_key() = 0;
  virtual void wait_for_key() = 0;
  // A tone of the speaker; duration in milliseconds.
  virtual void tone(int frequency, double duration_ms) = 0;
  // A pause of the program (window explosion and the like): the display is brought up to
  // date and the program sleeps; the headless backend does not sleep.
  virtual void pause(int milliseconds) = 0;
  // Brings the display up to date now.
  virtual void refresh() = 0;
  // Brings the display up to date when a frame's time has passed since the last update.
  virtual void refresh_if_due() {}
  // The terminal goes back to normal mode for a child process, showing the program's screen
  // as drawn with the cursor where the program left it; it is reclaimed after the child.
  virtual void suspend() = 0;
  virtual void resume() = 0;
  // Restores the terminal for good (idempotent, async-signal-tolerant where it must be).
  virtual void shutdown() = 0;
  // The same, leaving the program's last screen standing in the terminal with its colours,
  // the cursor where the program left it.
  virtual void shutdown_keeping_screen() { shutdown(); }
  // Whether the display has colours (monochrome when not).
  virtual bool has_colors() const = 0;
  virtual bool is_headless() const = 0;
  // The key script not yet read (headless), passed on when one program starts another.
  virtual std::string remaining_script() const { return ""; }
};

Backend& backend();
void set_backend(std::unique_ptr<Backend> b);

// Made by terminal_display.cpp and headless.cpp.
std::unique_ptr<Backend> make_terminal_backend();
std::unique_ptr<Backend> make_headless_backend(const std::string& key_script);

}  // namespace plat
