// How the frames went: the frame rate each second and its average over the run, with --profile
// the time each frame took to compose and to present, and with --dump-frames the composed frames
// of the passes asked for.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "platform/frame_view.h"
#include "shell/command_line.h"
#include "shell/game_state.h"

namespace sw::shell {

class FrameStatistics {
 public:
  explicit FrameStatistics(const CommandLine& command_line);

  // Around the composing of a frame, which ends with its dirty rectangles made.
  void BeginCompose();
  void EndCompose(std::span<const core::Rect> dirty_rects);
  void BeginPresent();
  void EndPresent();
  // Writes the frame as frame-PASS.png into the dump folder when that pass was asked for.
  void DumpFrameIfAsked(uint64_t pass, const platform::FrameView& frame) const;
  // After each pass: once more than a second has gone since the last count, the frames drawn in
  // it are folded into the average and counting starts again.
  void CountFrames(GameStateRecord& state, uint32_t now);
  double AverageFps() const { return average_fps_; }
  // The --profile figures on stdout; nothing without --profile.
  void PrintProfile() const;

 private:
  bool profile_;
  std::set<uint64_t> dump_frames_;
  std::optional<std::filesystem::path> dump_dir_;
  double average_fps_ = 0;
  int fps_samples_ = 0;
  std::chrono::steady_clock::time_point phase_start_;
  // Per-frame times in microseconds, kept only with --profile.
  std::vector<double> compose_us_;
  std::vector<double> present_us_;
  std::vector<double> full_compose_us_;  // frames that redrew the whole screen
  double dirty_pixels_ = 0;              // summed over the frames profiled
};

}  // namespace sw::shell
