// The blitting routines against pixman on the same 800 x 600 32-bit frame with sprite-like
// pictures (mostly opaque or transparent, soft edges, one glow), and the copies against
// memcpy of the same bytes. Each case runs ours and the reference one after the other; the
// table at the end gives nanoseconds per pixel and the ratio ours / reference.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/surf_engine.h"

namespace {

using sw::core::Rect;
using sw::media::Surface;
using sw::media::SurfaceEngine;

// Frame size shared by the engine surfaces, the pixman wrappers and kFramePixels. Every placement
// is chosen so the whole sprite lies inside this frame.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Sprites drawn per iteration in each sprite benchmark. The sum of their areas becomes the px
// counter that the table divides by.
constexpr int kPlacements = 150;
constexpr uint32_t kTint = 0x40C0FF;  // red 255, green 192, blue 64

// The coverage function is sampled once per pixel in MakeSprite. The same samples feed the
// engine's mask and both pixman pictures, so every side draws the same shape.
struct Sprite {
  std::string name;
  int width;
  int height;
  // Coverage 0..1 at a pixel centre.
  double (*coverage)(double x, double y, int width, int height);
};

double Clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}

// Coverage falls from 1 to 0 across one pixel at radius 0.47 of the width. For the 64-wide piece
// the rim is 30.08 from the centre (32, 32), so a pixel at distance 29.5 gets 0.58.
double Disc(double x, double y, int w, int h) {
  return Clamp01(w * 0.47 - std::hypot(x - w / 2.0, y - h / 2.0));
}
// Coverage is the smaller of the distance past the inner radius and the distance inside the outer
// one. It is 1 only where a pixel is a full pixel away from both edges; for 56 wide these edges
// are at 16.8 and 25.76.
double Ring(double x, double y, int w, int h) {
  const double r = std::hypot(x - w / 2.0, y - h / 2.0);
  return Clamp01(std::min(r - w * 0.30, w * 0.46 - r));
}
// Hard-edged stem and bar. Inside the shape, pixels left of 0.2w+1 or above 0.4h+1 get 0.5 (mask
// 128), and the rest get 1. The mask therefore holds only 0, 128 and 255.
double Glyph(double x, double y, int w, int h) {
  const bool stem = x > w * 0.2 && x < w * 0.45;
  const bool bar = y > h * 0.4 && y < h * 0.55 && x < w * 0.85;
  return stem || bar ? (x < w * 0.2 + 1 || y < h * 0.4 + 1 ? 0.5 : 1.0) : 0.0;
}
// Squared falloff from 1 at the centre to 0 at half the width, so almost no pixel is fully opaque.
// At half that radius the coverage is 0.25, which gives mask 64.
double Glow(double x, double y, int w, int h) {
  const double r = std::hypot(x - w / 2.0, y - h / 2.0) / (w / 2.0);
  return Clamp01(1 - r) * Clamp01(1 - r);
}

// Placements index this array with the top two bits of the seed, so it must keep exactly four
// entries.
const Sprite kSprites[] = {{"piece", 64, 64, Disc},
                           {"ring", 56, 56, Ring},
                           {"glyph", 24, 32, Glyph},
                           {"glow", 48, 48, Glow}};

struct Placement {
  const Sprite* sprite;
  int x;
  int y;
};

// Everything both sides draw: our surfaces and pixman images over the same memory.
class Scene {
 public:
  // The sprite list comes from a fixed linear congruential sequence, so every run draws the same
  // 150 placements. The pixman images are made after all surfaces exist, over the surfaces' own
  // pixel memory, so pixman and the engine write into the same frame.
  Scene()
      : engine_(sw::platform::PixelFormat::kXrgb8888, kWidth, kHeight,
                [](const std::string&, const std::string&) {}) {
    engine_.CreateEmptySurface("frame", kWidth, kHeight);
    engine_.CreateEmptySurface("background", kWidth, kHeight);
    engine_.CreateEmptySurface("glowlayer", kWidth, kHeight);
    FillPattern("background", 3);
    FillPattern("glowlayer", 7);
    for (const Sprite& sprite : kSprites) MakeSprite(sprite);
    uint32_t seed = 20240601;
    for (int i = 0; i < kPlacements; ++i) {
      seed = seed * 134775813u + 1u;
      // seed >> 30 is 0..3, one index into kSprites.
      const Sprite& sprite = kSprites[seed >> 30];
      seed = seed * 134775813u + 1u;
      // A multiply-high maps the 32-bit seed onto 0 .. kWidth - width - 1. For the 64-wide piece,
      // x is at most 735, so the sprite never crosses the right edge.
      const int x = static_cast<int>((uint64_t{seed} * (kWidth - sprite.width)) >> 32);
      seed = seed * 134775813u + 1u;
      const int y = static_cast<int>((uint64_t{seed} * (kHeight - sprite.height)) >> 32);
      placements_.push_back({&sprite, x, y});
      // Running total of drawn pixels per iteration, used as the px counter.
      pixels_ += sprite.width * sprite.height;
    }
    frame_ = Wrap("frame", PIXMAN_x8r8g8b8);
    background_ = Wrap("background", PIXMAN_x8r8g8b8);
    glow_layer_ = Wrap("glowlayer", PIXMAN_x8r8g8b8);
    tint_ = pixman_image_create_solid_fill(&kTintColour);
    // A solid fill whose alpha is 0x8080, about half. It serves as a constant mask for the
    // 128-opacity comparison; its colour channels are zero because only the alpha of a mask is
    // used.
    pixman_color_t half{0, 0, 0, 0x8080};
    half_ = pixman_image_create_solid_fill(&half);
  }
  ~Scene() {
    // Releases every image made through Own: frame wrappers, sprite views and solid fills alike.
    for (pixman_image_t* image : owned_) pixman_image_unref(image);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  SurfaceEngine& engine() { return engine_; }
  const std::vector<Placement>& placements() const { return placements_; }
  int64_t pixels() const { return pixels_; }
  pixman_image_t* frame() const { return frame_; }
  pixman_image_t* background() const { return background_; }
  pixman_image_t* glow_layer() const { return glow_layer_; }
  pixman_image_t* tint() const { return tint_; }
  pixman_image_t* half() const { return half_; }
  // The picture opaque (x8r8g8b8), its mask (a8), and premultiplied with its mask (a8r8g8b8).
  pixman_image_t* opaque(const Sprite* s) const { return images_.at(s->name + ".x"); }
  pixman_image_t* mask(const Sprite* s) const { return images_.at(s->name + ".a"); }
  pixman_image_t* premultiplied(const Sprite* s) const { return images_.at(s->name + ".p"); }
  // Raw bytes of a named surface, used by the memcpy references.
  uint8_t* Bits(const std::string& name) { return engine_.FindSurface(name)->pixels.data(); }

  static Scene& Get() {
    static Scene scene;
    return scene;
  }

 private:
  // kTint in pixman's 16-bit channels: each 8-bit value repeated, alpha full.
  static constexpr pixman_color_t kTintColour{0xFFFF, 0xC0C0, 0x4040, 0xFFFF};

  // Byte i gets (i * step) >> 6, cut to 8 bits, a repeating ramp so the sources are not uniform.
  // With step 3, byte 100 gets 300 >> 6 = 4.
  void FillPattern(const std::string& name, uint32_t step) {
    Surface& surface = *engine_.FindSurface(name);
    for (size_t i = 0; i < surface.pixels.size(); ++i) {
      surface.pixels[i] = static_cast<uint8_t>(i * step >> 6);
    }
  }

  // Writes colour, mask and premultiplied ARGB for each pixel, then builds the opaque, mask and
  // premultiplied pixman views of the sprite.
  void MakeSprite(const Sprite& sprite) {
    engine_.CreateEmptySurface(sprite.name, sprite.width, sprite.height);
    engine_.SetAlphaChannel(sprite.name, 0);
    Surface& surface = *engine_.FindSurface(sprite.name);
    // The buffer lives in a map member, so it outlives this call; the ".p" image points into it
    // and is never reallocated afterwards.
    auto& premultiplied = premultiplied_[sprite.name];
    premultiplied.resize(static_cast<size_t>(sprite.width) * sprite.height);
    for (int y = 0; y < sprite.height; ++y) {
      for (int x = 0; x < sprite.width; ++x) {
        const auto m = static_cast<uint32_t>(
            std::lround(255 * sprite.coverage(x + 0.5, y + 0.5, sprite.width, sprite.height)));
        // Gradients that stay in 8 bits for sides up to 64. At x = y = 63: r = 66, g = 206, b =
        // 246.
        const uint32_t r = 255 - 3 * x, g = 80 + 2 * y, b = 120 + x + y;
        const uint32_t pixel = (r << 16) | (g << 8) | b;
        std::memcpy(surface.Row(y) + x * 4, &pixel, 4);
        surface.MaskRow(y)[x] = static_cast<uint8_t>(m);
        // Each channel is scaled by m / 255 with integer division, and alpha m sits in the top
        // byte. For r 200 and m 128 the stored red is 100.
        premultiplied[static_cast<size_t>(y) * sprite.width + x] =
            (m << 24) | ((r * m / 255) << 16) | ((g * m / 255) << 8) | (b * m / 255);
      }
    }
    // Shares the engine surface's colour memory and pitch. x8 ignores the top byte, so the shape
    // must come from the ".a" mask.
    images_[sprite.name + ".x"] = Own(pixman_image_create_bits(
        PIXMAN_x8r8g8b8, sprite.width, sprite.height,
        reinterpret_cast<uint32_t*>(surface.pixels.data()), surface.pitch));
    // Pixman allocates this a8 image itself, so the mask rows are copied in using its own stride,
    // which may be wider than the sprite.
    images_[sprite.name + ".a"] =
        Own(pixman_image_create_bits(PIXMAN_a8, sprite.width, sprite.height, nullptr, 0));
    for (int y = 0; y < sprite.height; ++y) {
      std::memcpy(reinterpret_cast<uint8_t*>(pixman_image_get_data(images_[sprite.name + ".a"])) +
                      static_cast<size_t>(y) * pixman_image_get_stride(images_[sprite.name + ".a"]),
                  surface.MaskRow(y), static_cast<size_t>(sprite.width));
    }
    // Stride width * 4 because the premultiplied buffer is tightly packed.
    images_[sprite.name + ".p"] = Own(pixman_image_create_bits(
        PIXMAN_a8r8g8b8, sprite.width, sprite.height, premultiplied.data(), sprite.width * 4));
  }

  pixman_image_t* Wrap(const std::string& name, pixman_format_code_t format) {
    Surface& surface = *engine_.FindSurface(name);
    return Own(pixman_image_create_bits(format, surface.width, surface.height,
                                        reinterpret_cast<uint32_t*>(surface.pixels.data()),
                                        surface.pitch));
  }
  // Records the image for release in the destructor and returns it unchanged.
  pixman_image_t* Own(pixman_image_t* image) {
    owned_.push_back(image);
    return image;
  }

  SurfaceEngine engine_;
  std::vector<Placement> placements_;
  int64_t pixels_ = 0;
  std::map<std::string, std::vector<uint32_t>> premultiplied_;
  std::map<std::string, pixman_image_t*> images_;
  std::vector<pixman_image_t*> owned_;
  pixman_image_t* frame_ = nullptr;
  pixman_image_t* background_ = nullptr;
  pixman_image_t* glow_layer_ = nullptr;
  pixman_image_t* tint_ = nullptr;
  pixman_image_t* half_ = nullptr;
};

// ClobberMemory after each draw keeps the frame writes from being dropped or merged across
// iterations. px is per iteration, not per run.
template <typename Draw>
void Run(benchmark::State& state, int64_t pixels, Draw draw) {
  for (auto _ : state) {
    draw();
    benchmark::ClobberMemory();
  }
  state.counters["px"] = static_cast<double>(pixels);
}

void Sprites(benchmark::State& state, void (*draw)(Scene&, const Placement&)) {
  Scene& scene = Scene::Get();
  Run(state, scene.pixels(), [&] {
    for (const Placement& p : scene.placements()) draw(scene, p);
  });
}

// The mask is always read from its origin. The source is read at the destination position when
// src_at_place is set, as for the frame-sized glow layer, and from its origin otherwise, as for
// the sprite-sized pictures.
void Composite(Scene& scene, pixman_op_t op, pixman_image_t* src, pixman_image_t* mask,
               const Placement& p, bool src_at_place = false) {
  const int sx = src_at_place ? p.x : 0, sy = src_at_place ? p.y : 0;
  pixman_image_composite32(op, src, mask, scene.frame(), sx, sy, 0, 0, p.x, p.y, p.sprite->width,
                           p.sprite->height);
}

// Corners from the placement's top-left to top-left plus sprite size.
Rect Area(const Placement& p) {
  return {p.x, p.y, p.x + p.sprite->width, p.y + p.sprite->height};
}

void BM_AlphaMask_Ours(benchmark::State& state) {
  Sprites(state, [](Scene& s, const Placement& p) {
    s.engine().DrawWithAlphaChannel(p.sprite->name, "frame", p.x, p.y, 255);
  });
}
// Reference: the opaque picture drawn OVER through its a8 mask, the same inputs the engine's
// full-opacity draw reads.
void BM_AlphaMask_Pixman(benchmark::State& state) {
  Sprites(state, [](Scene& s, const Placement& p) {
    Composite(s, PIXMAN_OP_OVER, s.opaque(p.sprite), s.mask(p.sprite), p);
  });
}
void BM_Alpha128_Ours(benchmark::State& state) {
  Sprites(state, [](Scene& s, const Placement& p) {
    s.engine().DrawWithAlphaChannel(p.sprite->name, "frame", p.x, p.y, 128);
  });
}
// Reference for opacity 128: the premultiplied picture through the half-alpha solid mask.
void BM_Alpha128_Pixman(benchmark::State& state) {
  Sprites(state, [](Scene& s, const Placement& p) {
    Composite(s, PIXMAN_OP_OVER, s.premultiplied(p.sprite), s.half(), p);
  });
}
void BM_Tint_Ours(benchmark::State& state) {
  Sprites(state, [](Scene& s, const Placement& p) {
    s.engine().DrawWithAlphaChannel(p.sprite->name, "frame", p.x, p.y, 255, std::nullopt, kTint, 1);
  });
}
// Reference: the solid tint drawn through the sprite's mask.
void BM_Tint_Pixman(benchmark::State& state) {
  Sprites(state, [](Scene& s, const Placement& p) {
    Composite(s, PIXMAN_OP_OVER, s.tint(), s.mask(p.sprite), p);
  });
}
void BM_Add_Ours(benchmark::State& state) {
  Sprites(state, [](Scene& s, const Placement& p) {
    s.engine().AddSurfaces("frame", "glowlayer", "frame", std::nullopt, Area(p), Area(p));
  });
}
// Reference: the glow layer added onto the frame at the same coordinates, over the placement's
// area.
void BM_Add_Pixman(benchmark::State& state) {
  Sprites(state, [](Scene& s, const Placement& p) {
    Composite(s, PIXMAN_OP_ADD, s.glow_layer(), nullptr, p, true);
  });
}

// 800 * 600 = 480000 pixels, 1920000 bytes at 4 bytes each.
constexpr int64_t kFramePixels = int64_t{kWidth} * kHeight;
constexpr size_t kFrameBytes = kFramePixels * 4;

void BM_Copy_Ours(benchmark::State& state) {
  Scene& scene = Scene::Get();
  Run(state, kFramePixels,
      [&] { scene.engine().DrawSurface("background", "frame", std::nullopt, 0, 0); });
}
void BM_Copy_Memcpy(benchmark::State& state) {
  Scene& scene = Scene::Get();
  Run(state, kFramePixels,
      [&] { std::memcpy(scene.Bits("frame"), scene.Bits("background"), kFrameBytes); });
}
void BM_Clear_Ours(benchmark::State& state) {
  Scene& scene = Scene::Get();
  Run(state, kFramePixels, [&] { scene.engine().ClearRect("frame", {0, 0, kWidth, kHeight}, 0); });
}
void BM_Clear_Memcpy(benchmark::State& state) {
  Scene& scene = Scene::Get();
  Run(state, kFramePixels,
      [&] { std::memcpy(scene.Bits("frame"), scene.Bits("background"), kFrameBytes); });
}

// Each pair runs ours first, then the reference, so both see the same machine moment.
BENCHMARK(BM_AlphaMask_Ours);
BENCHMARK(BM_AlphaMask_Pixman);
BENCHMARK(BM_Alpha128_Ours);
BENCHMARK(BM_Alpha128_Pixman);
BENCHMARK(BM_Tint_Ours);
BENCHMARK(BM_Tint_Pixman);
BENCHMARK(BM_Add_Ours);
BENCHMARK(BM_Add_Pixman);
BENCHMARK(BM_Copy_Ours);
BENCHMARK(BM_Copy_Memcpy);
BENCHMARK(BM_Clear_Ours);
BENCHMARK(BM_Clear_Memcpy);

// Prints the usual console output and keeps ns per pixel of every run for the table.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  // Keeps plain runs and median aggregates and skips failed runs and other aggregates. Entries
  // with the same function name overwrite earlier ones, so a median listed after its repetitions
  // replaces them.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred ||
          (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")) {
        continue;
      }
      const auto px = run.counters.find("px");
      // Only benchmarks that set px can be put in the table.
      if (px == run.counters.end()) continue;
      // Converts the run's time unit to nanoseconds. Two milliseconds become 2 * 1e9 / 1e3 =
      // 2000000 ns, which is then divided by px.
      const double ns = run.GetAdjustedRealTime() *
                        benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                        benchmark::GetTimeUnitMultiplier(run.time_unit);
      ns_per_pixel_[run.run_name.function_name] = ns / px->second.value;
    }
  }

  // For each _Ours entry, the last five characters are dropped and a _Pixman or _Memcpy partner is
  // looked up. substr(3) drops "BM_" and reference + 1 drops the underscore, so BM_Copy_Ours
  // prints as Copy with (Memcpy). A ratio below 1 means ours is faster.
  void PrintTable() const {
    std::printf("\n%-10s %14s %14s %9s  (reference)\n", "case", "ours ns/px", "ref ns/px", "ratio");
    for (const auto& [name, ours] : ns_per_pixel_) {
      if (!name.ends_with("_Ours")) continue;
      const std::string base = name.substr(0, name.size() - 5);
      for (const char* reference : {"_Pixman", "_Memcpy"}) {
        const auto other = ns_per_pixel_.find(base + reference);
        if (other == ns_per_pixel_.end()) continue;
        std::printf("%-10s %14.4f %14.4f %9.3f  (%s)\n", base.substr(3).c_str(), ours,
                    other->second, ours / other->second, reference + 1);
      }
    }
  }

 private:
  // Ordered by name, so the table rows come out alphabetically rather than in registration order.
  std::map<std::string, double> ns_per_pixel_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Unknown flags end the program before any benchmark runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::printf("row kernels: %s\n", sw::media::BestRowKernels().name);
  TableReporter reporter;
  // The table is printed only after every benchmark has run, since it needs both halves of each
  // pair.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTable();
  benchmark::Shutdown();
  return 0;
}
