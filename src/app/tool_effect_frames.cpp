// starweave-tool effect-frames: an effect of the archive drawn the way the game draws it, at
// evenly spaced moments of its life, side by side in one PNG, to see what it looks like.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tool_commands.h"
#include "engine/core/random.h"
#include "engine/data/file_folder.h"
#include "engine/fx/effect_folder.h"
#include "engine/media/png_frame_writer.h"
#include "engine/media/surf_engine.h"
#include "gameplay/drawing/effect_drawing.h"
#include "gameplay/drawing/field_canvas.h"
#include "gameplay/drawing/screen_effects.h"

namespace sw::tool {

namespace {

// Step of the simulated clock in milliseconds; the catch-up loop before each frame advances the
// effect by at most this much per update.
constexpr uint32_t kFrameTime = 16;

// Options of one effect-frames run; the defaults give six cells of 200x200, so a 1200x200 strip.
struct FramesRun {
  std::string archive, effect, out;
  std::string picture;     // drawn by every particle, as pieces' own pictures are
  std::string background;  // a picture of the archive behind every frame
  std::string script;      // the flight of an effect that travels
  int frames = 6;
  // When 0, the length comes from the effect: its lifetime if it has one, otherwise 2000 ms.
  int run = 0;  // ms; 0: the effect's lifetime, else 2000
  int width = 200, height = 200;
  std::optional<std::pair<int, int>> at;  // origin inside a frame; the centre by default
};

// The whole text must be a number, so "12ms", "" and "-3" are all rejected, and so is anything too
// large for an int.
int ParseInt(const std::string& text, const std::string& what) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < 0) {
    throw UsageError(what + " must be a whole number of at least 0");
  }
  return value;
}

// Splits at the first separator, so "640x480" gives 640 and 480, while "3x4x5" fails because "4x5"
// is not a number.
std::pair<int, int> ParsePair(const std::string& text, char separator, const std::string& what) {
  const size_t split = text.find(separator);
  if (split == std::string::npos) throw UsageError(what + " is two numbers");
  return {ParseInt(text.substr(0, split), what), ParseInt(text.substr(split + 1), what)};
}

// Every argument starting with "--" takes the next argument as its value, even when that value
// also starts with "--"; all other arguments are positional and may come in any order around the
// options. The ranges are checked after the loop, so the defaults are checked too.
FramesRun ParseArguments(const ToolArgs& args) {
  FramesRun run;
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!arg.starts_with("--")) {
      positional.push_back(arg);
      continue;
    }
    if (i + 1 == args.size()) throw UsageError("missing value for " + arg);
    const std::string& value = args[++i];
    if (arg == "--picture") {
      run.picture = value;
    } else if (arg == "--background") {
      run.background = value;
    } else if (arg == "--script") {
      run.script = value;
    } else if (arg == "--frames") {
      run.frames = ParseInt(value, "--frames");
    } else if (arg == "--run") {
      run.run = ParseInt(value, "--run");
    } else if (arg == "--size") {
      std::tie(run.width, run.height) = ParsePair(value, 'x', "--size");
    } else if (arg == "--at") {
      run.at = ParsePair(value, ',', "--at");
    } else {
      throw UsageError("unknown option " + arg);
    }
  }
  if (positional.size() != 3) throw UsageError("expects an archive, an effect and a PNG file");
  run.archive = positional[0];
  run.effect = positional[1];
  run.out = positional[2];
  if (run.frames < 1 || run.frames > 64) throw UsageError("--frames must be 1 to 64");
  if (run.width < 16 || run.height < 16 || run.width > 1600 || run.height > 1200) {
    throw UsageError("--size must lie between 16x16 and 1600x1200");
  }
  return run;
}

// Skips empty names and pictures already loaded, so a name given both as --picture and as a system
// resource loads only once. Names ending in "png" load as PNG and all others as JPG. A missing
// picture is only reported, and the frames are still drawn.
void LoadPicture(media::SurfaceEngine& surfaces, data::FileFolder& folder,
                 const std::string& name) {
  if (name.empty() || surfaces.IndexOfSurface(name) >= 0) return;
  const bool png = name.size() >= 3 && name.substr(name.size() - 3) == "png";
  const bool loaded = png ? surfaces.LoadPNGFromFolder(folder, name, name)
                          : surfaces.LoadJPGFromFolder(folder, name, name);
  if (!loaded) std::fprintf(stderr, "%s: not in the archive\n", name.c_str());
}

int EffectFrames(const ToolArgs& args) {
  const FramesRun run = ParseArguments(args);
  data::FileFolder folder = data::FileFolder::OpenFolder(run.archive);
  // A fixed seed makes every run with the same options give the same particles.
  core::RandomGenerator random(1);
  fx::ParticleEffect model(random);
  fx::LoadEffectFromFolder(model, folder, run.effect);

  // The surfaces span the whole strip, one cell per frame; for example 200 wide by 6 frames is
  // 1200 pixels.
  const int strip_width = run.width * run.frames;
  media::SurfaceEngine surfaces(platform::PixelFormat::kXrgb8888, strip_width, run.height,
                                [](const std::string& text, const std::string&) {
                                  std::fprintf(stderr, "%s\n", text.c_str());
                                });
  surfaces.CreateWorkSurfaces();
  surfaces.LoadAllShadersFromFolder(folder);
  LoadPicture(surfaces, folder, run.picture);
  LoadPicture(surfaces, folder, run.background);
  // Each system's own picture is loaded so that particles drawing with it find it on the surface
  // engine.
  for (int s = 0; s < model.SystemCount(); ++s) {
    LoadPicture(surfaces, folder, model.System(s)->settings.resource);
  }

  gameplay::ScreenEffects effects;
  gameplay::ScreenEffect& record =
      effects.CreateMoveEffect(run.effect, model, run.script, run.picture, 0);
  // With a script, the record keeps the effect CreateMoveEffect set up for the flight. Without
  // one, the record's effect is replaced by a copy of the model started at time 0.
  if (run.script.empty()) {
    // Not a flight: the effect as its file has it.
    record.effect = fx::CloneObject(model);
    record.effect->SetStartTime(0);
    record.effect->Init();
  }
  // For example, with --run 0 and an effect that has no lifetime, the frames span 2000 ms.
  const int length =
      run.run > 0 ? run.run : (model.HasLifetime() ? static_cast<int>(model.Lifetime()) : 2000);
  media::RedrawGrid grid;
  gameplay::FieldCanvas canvas(surfaces, grid, [](const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
  });
  uint32_t clock = 0;
  for (int i = 0; i < run.frames; ++i) {
    const int left = i * run.width;
    const core::Rect cell{left, 0, left + run.width, run.height};
    // Cells alternate between two dark opaque fills so that neighbouring frames can be told apart.
    surfaces.FillRectAlpha(media::kMemorySurface, cell, i % 2 == 0 ? 0x301808 : 0x381c0c, 255);
    if (!run.background.empty()) {
      // The background's top-left cell-sized region is copied into this cell.
      surfaces.DrawSurface(run.background, media::kMemorySurface,
                           core::Rect{0, 0, run.width, run.height}, left, 0);
    }
    // Frame times are spread evenly from 0 to length, so 2000 ms over 6 frames gives 0, 400, 800,
    // 1200, 1600 and 2000. With one frame, t is 0, which avoids dividing by zero. The 64-bit
    // product keeps length*i from overflowing.
    const uint32_t t =
        run.frames == 1 ? 0 : static_cast<uint32_t>(int64_t{length} * i / (run.frames - 1));
    // The game's clock: one update a frame of 16 ms, as emission needs.
    for (; clock < t; clock = std::min(t, clock + kFrameTime)) record.effect->Update(clock);
    record.effect->Update(t);
    // The origin is relative to the cell; the default for a 200x200 cell is 100,100.
    const auto [x, y] = run.at.value_or(std::pair{run.width / 2, run.height / 2});
    gameplay::ParticleLook look;
    look.surface = run.picture;
    // Clipping to the cell keeps particles from spilling into the neighbouring frames.
    look.clip = cell;
    gameplay::DrawParticleEffect(canvas, *record.effect, left + x, y, look);
    std::printf("%u ms: %d particles%s\n", t, record.effect->TotalParticles(),
                record.effect->Finished() ? ", finished" : "");
  }
  // The whole strip is written as a single PNG once every frame has been drawn.
  media::WriteFramePng(surfaces.View(media::kMemorySurface), run.out);
  return 0;
}

const ToolCommandRegistration kEffectFrames(
    {"effect-frames",
     "ARCHIVE EFFECT OUT.png [--picture NAME] [--background NAME] [--script PATH] [--frames N] "
     "[--run MS] [--size WxH] [--at X,Y]",
     EffectFrames});

}  // namespace

}  // namespace sw::tool
