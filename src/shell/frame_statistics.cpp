/*
 * Gathers the run's frame figures. CountFrames keeps a running average frame rate from the state
 * record's counter. With --profile, each Begin/End pair times one phase through the shared
 * phase_start_, so the pairs must not overlap. PrintProfile turns the collected times into medians
 * and percentiles, and DumpFrameIfAsked writes the chosen passes as PNG files.
 */
#include "shell/frame_statistics.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/media/png_frame_writer.h"

namespace sw::shell {

namespace {

// Takes its own copy to sort. The index rounds down: ten values at 0.95 give 8.55, so the ninth
// smallest is returned; 1.0 gives the largest.
double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1));
  return values[index];
}

double MicrosecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

FrameStatistics::FrameStatistics(const CommandLine& command_line)
    : profile_(command_line.profile),
      dump_frames_(command_line.dump_frames),
      dump_dir_(command_line.dump_dir) {}

void FrameStatistics::BeginCompose() {
  if (profile_) phase_start_ = std::chrono::steady_clock::now();
}

void FrameStatistics::EndCompose(std::span<const core::Rect> dirty_rects) {
  if (!profile_) return;
  const double compose = MicrosecondsSince(phase_start_);
  compose_us_.push_back(compose);
  double pixels = 0;
  for (const core::Rect& rect : dirty_rects) pixels += rect.Width() * rect.Height();
  dirty_pixels_ += pixels;
  // A frame whose rectangles add up to at least the screen's area counts as a whole-screen
  // compose.
  if (pixels >= kScreenWidth * kScreenHeight) full_compose_us_.push_back(compose);
}

void FrameStatistics::BeginPresent() {
  if (profile_) phase_start_ = std::chrono::steady_clock::now();
}

void FrameStatistics::EndPresent() {
  if (!profile_) return;
  present_us_.push_back(MicrosecondsSince(phase_start_));
}

void FrameStatistics::DumpFrameIfAsked(uint64_t pass, const platform::FrameView& frame) const {
  if (!dump_frames_.contains(pass)) return;
  media::WriteFramePng(frame, *dump_dir_ / ("frame-" + std::to_string(pass) + ".png"));
}

void FrameStatistics::CountFrames(GameStateRecord& state, uint32_t now) {
  // Unsigned subtraction keeps the test right when the tick counter wraps.
  if (now - state.last_fps_tick <= 1000) return;
  state.last_fps_tick = now;
  const auto fps = static_cast<uint16_t>(state.frame_count);
  // Running mean: an average of 30 over 2 samples and 33 new frames give (60 + 33) / 3 = 31.
  average_fps_ = (average_fps_ * fps_samples_ + fps) / (fps_samples_ + 1);
  ++fps_samples_;
  state.frame_count = 0;
}

void FrameStatistics::PrintProfile() const {
  if (!profile_) return;
  std::printf("compose: median %.1f us, 95th percentile %.1f us over %zu frames\n",
              Percentile(compose_us_, 0.5), Percentile(compose_us_, 0.95), compose_us_.size());
  std::printf("present: median %.1f us, 95th percentile %.1f us over %zu frames\n",
              Percentile(present_us_, 0.5), Percentile(present_us_, 0.95), present_us_.size());
  std::printf("dirty: %.0f pixels per frame on average\n",
              compose_us_.empty() ? 0.0 : dirty_pixels_ / static_cast<double>(compose_us_.size()));
  std::printf("whole-screen compose: median %.1f us, slowest %.1f us over %zu frames\n",
              Percentile(full_compose_us_, 0.5), Percentile(full_compose_us_, 1.0),
              full_compose_us_.size());
}

}  // namespace sw::shell
