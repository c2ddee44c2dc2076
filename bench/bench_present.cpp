// Presenting a typical frame in a window: a few dirty rectangles (the cursor's old and new
// place, a button, a score label) copied from the composed frame to the window, against a
// plain memcpy of the same rows, and the whole frame for scale. Runs on the X server of
// $DISPLAY when there is one, else on SDL's dummy driver.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/sdl_application.h"
#include "platform/sdl/sdl_display_output.h"

namespace {

using namespace sw::platform;
using sw::core::Rect;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

const Rect kTypical[] = {
    {96, 96, 160, 160}, {128, 112, 192, 176}, {320, 420, 480, 470}, {20, 10, 220, 40}};

struct Presenter {
  VirtualTickSource clock{0, 16};
  SdlApplication app{clock, {std::getenv("DISPLAY") == nullptr, 0, {}, std::nullopt}};
  std::unique_ptr<SdlDisplayOutput> display;
  std::vector<uint32_t> frame = std::vector<uint32_t>(kWidth * kHeight, 0x203060);

  Presenter() {
    std::string detail;
    if (!app.CreateGameWindow(&detail)) throw std::runtime_error(detail);
    SDL_ShowWindow(app.Window());
    display = std::make_unique<SdlDisplayOutput>(app.Window());
    if (display->Initialize(false, 32, &detail) != DD_OK) throw std::runtime_error(detail);
  }
  FrameView View() const {
    return {reinterpret_cast<const uint8_t*>(frame.data()), kWidth, kHeight, kWidth * 4,
            PixelFormat::kXrgb8888};
  }
};

Presenter& Shared() {
  static Presenter presenter;
  return presenter;
}

void PresentTypicalFrame(benchmark::State& state) {
  Presenter& p = Shared();
  for (auto _ : state) p.display->Present(p.View(), kTypical);
}
BENCHMARK(PresentTypicalFrame)->Unit(benchmark::kMicrosecond);

void MemcpyTypicalRects(benchmark::State& state) {
  const Presenter& p = Shared();
  std::vector<uint32_t> target(kWidth * kHeight);
  for (auto _ : state) {
    for (const Rect& rect : kTypical) {
      for (int y = rect.top; y < rect.bottom; ++y) {
        std::memcpy(&target[y * kWidth + rect.left], &p.frame[y * kWidth + rect.left],
                    static_cast<size_t>(rect.Width()) * 4);
      }
    }
    benchmark::DoNotOptimize(target.data());
  }
}
BENCHMARK(MemcpyTypicalRects)->Unit(benchmark::kMicrosecond);

void PresentWholeFrame(benchmark::State& state) {
  Presenter& p = Shared();
  const Rect whole{0, 0, kWidth, kHeight};
  for (auto _ : state) p.display->Present(p.View(), std::span(&whole, 1));
}
BENCHMARK(PresentWholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
