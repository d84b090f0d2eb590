// A headless backend for test probes to build on: every call goes on to the headless backend
// of a key script, and a probe overrides the calls it watches.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/backend.h"

namespace testing_support {

class ForwardingBackend : public plat::Backend {
 public:
  explicit ForwardingBackend(const std::string& key_script)
      : inner_(plat::make_headless_backend(key_script)) {}

  bool key_waiting() override { return inner_->key_waiting(); }
  plat::Key read_key() override { return inner_->read_key(); }
  void wait_for_key() override { inner_->wait_for_key(); }
  void tone(int frequency, double duration_ms) override { inner_->tone(frequency, duration_ms); }
  void pause(int milliseconds) override { inner_->pause(milliseconds); }
  void refresh() override { inner_->refresh(); }
  void suspend() override { inner_->suspend(); }
  void resume() override { inner_->resume(); }
  void shutdown() override { inner_->shutdown(); }
  bool has_colors() const override { return inner_->has_colors(); }
  bool is_headless() const override { return true; }
  std::string remaining_script() const override { return inner_->remaining_script(); }

 protected:
  plat::Backend& inner() { return *inner_; }

 private:
  std::unique_ptr<plat::Backend> inner_;
};

}  // namespace testing_support
