// The millisecond tick count of the game. The monotonic source is the real clock; the virtual
// source advances by a fixed step before every loop pass, so test runs are deterministic.
#pragma once

#include <cstdint>

namespace sw::platform {

class TickSource {
 public:
  virtual ~TickSource() = default;
  virtual uint32_t Now() const = 0;
  // Called by the loop before each pass.
  virtual void BeginPass() {}
  virtual bool IsVirtual() const { return false; }
};

class MonotonicTickSource final : public TickSource {
 public:
  uint32_t Now() const override;
};

class VirtualTickSource final : public TickSource {
 public:
  VirtualTickSource(uint32_t start, uint32_t step_per_pass) : now_(start), step_(step_per_pass) {}
  uint32_t Now() const override { return now_; }
  void BeginPass() override { now_ += step_; }
  bool IsVirtual() const override { return true; }
  void Advance(uint32_t ms) { now_ += ms; }

 private:
  uint32_t now_;
  uint32_t step_;
};

}  // namespace sw::platform
