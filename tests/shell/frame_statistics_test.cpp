// The frame rate's average, the --profile printout and the frames dumped with --dump-frames.
#include "shell/frame_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/scratch_dir.h"

namespace sw::shell {
namespace {

namespace fs = std::filesystem;

// `frames` passes, one every `step` ms from the state's clock, each drawing one frame.
void RunPasses(FrameStatistics& statistics, GameStateRecord& state, uint32_t& now, int frames,
               uint32_t step) {
  // The clock moves and the frame is counted before CountFrames sees the pass.
  for (int i = 0; i < frames; ++i) {
    now += step;
    ++state.frame_count;
    statistics.CountFrames(state, now);
  }
}

TEST(FrameStatistics, EachSecondsFrameCountIsFoldedIntoTheAverage) {
  FrameStatistics statistics{CommandLine{}};
  GameStateRecord state;
  uint32_t now = 5000;
  state.last_fps_tick = now;
  RunPasses(statistics, state, now, 100, 10);  // exactly a second is not more than one
  EXPECT_DOUBLE_EQ(statistics.AverageFps(), 0);
  EXPECT_EQ(state.frame_count, 100u);
  // From 5000 the clock stands at 6000 after 100 passes; this pass reaches 6010, more than a
  // second, so 101 frames become the first sample, the count resets and the tick moves to now.
  RunPasses(statistics, state, now, 1, 10);
  EXPECT_DOUBLE_EQ(statistics.AverageFps(), 101);
  EXPECT_EQ(state.frame_count, 0u);
  EXPECT_EQ(state.last_fps_tick, now);
  // At 50 ms a pass, 20 passes make exactly 1000 ms and the 21st crosses it, so each call adds one
  // sample of 21.
  RunPasses(statistics, state, now, 21, 50);
  RunPasses(statistics, state, now, 21, 50);
  EXPECT_DOUBLE_EQ(statistics.AverageFps(), (101.0 + 21.0 + 21.0) / 3);
}

TEST(FrameStatistics, OnlyTheFramesAskedForAreDumped) {
  const fs::path dir = testing_support::ScratchDir();
  CommandLine line;
  line.dump_frames = {2, 5};
  line.dump_dir = dir;
  const FrameStatistics statistics(line);
  const std::vector<uint32_t> pixels(4 * 3, 0x00FF00);
  // Four by three pixels of 4 bytes each, so a row's pitch is 16.
  const platform::FrameView frame{reinterpret_cast<const uint8_t*>(pixels.data()), 4, 3, 16,
                                  platform::PixelFormat::kXrgb8888};
  // Passes 1 to 6 are offered; only 2 and 5 are in dump_frames, and each dump is named after its
  // pass.
  for (uint64_t pass = 1; pass <= 6; ++pass) statistics.DumpFrameIfAsked(pass, frame);
  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(dir)) {
    written.push_back(entry.path().filename().string());
  }
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{"frame-2.png", "frame-5.png"}));
  EXPECT_GT(fs::file_size(dir / "frame-2.png"), 0u);
}

TEST(FrameStatistics, TheProfileCountsFramesAndWholeScreenComposes) {
  CommandLine line;
  line.profile = true;
  FrameStatistics statistics(line);
  const std::vector<core::Rect> whole{{0, 0, 800, 600}};
  const std::vector<core::Rect> cursor{{0, 0, 20, 20}};
  // Three frames: the first redraws the whole 800 by 600 screen, the other two a 20 by 20 corner.
  for (const auto* dirty : {&whole, &cursor, &cursor}) {
    statistics.BeginCompose();
    statistics.EndCompose(*dirty);
    statistics.BeginPresent();
    statistics.EndPresent();
  }
  ::testing::internal::CaptureStdout();
  // The printout goes to standard output, captured just before.
  statistics.PrintProfile();
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("compose: median "), std::string::npos) << printed;
  EXPECT_NE(printed.find("us over 3 frames\npresent: median "), std::string::npos) << printed;
  // (480000 + 400 + 400) / 3 pixels a frame.
  EXPECT_NE(printed.find("dirty: 160267 pixels per frame on average\n"), std::string::npos)
      << printed;
  // Only the first frame covered the whole screen, so this timing is taken over one frame.
  EXPECT_NE(printed.find("whole-screen compose: median "), std::string::npos) << printed;
  EXPECT_NE(printed.find("over 1 frames\n"), std::string::npos) << printed;
}

TEST(FrameStatistics, WithoutProfileNothingIsPrinted) {
  FrameStatistics statistics{CommandLine{}};
  // A compose is timed, yet without profile on the command line nothing is printed.
  statistics.BeginCompose();
  statistics.EndCompose(std::vector<core::Rect>{{0, 0, 800, 600}});
  ::testing::internal::CaptureStdout();
  statistics.PrintProfile();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace sw::shell
