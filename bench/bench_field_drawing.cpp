// One frame of a busy level drawn through the redraw grid (restore the changed cells, draw the
// belts, pieces, marks, effects and bars, turn the grid into rectangles), against a whole-screen
// redraw of the same frame and, as the floor of any frame, one plain copy of the whole screen.
// Measured side by side in the same run; a frame at 60 Hz has 16.7 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/data/file_folder.h"
#include "engine/fx/effect_folder.h"
#include "engine/media/background_drawing.h"
#include "engine/media/surf_engine.h"
#include "gameplay/drawing/effect_drawing.h"
#include "gameplay/drawing/effect_starts.h"
#include "gameplay/drawing/field_drawing.h"
#include "gameplay/effect_files.h"
#include "gameplay/game_play.h"

namespace {

using namespace sw::gameplay;
namespace media = sw::media;
namespace data = sw::data;

// Game milliseconds per pass, roughly one 60 Hz frame.
constexpr int32_t kStep = 16;

// A soft round spot of one colour (red in the low byte).
media::Picture Spot(int size, uint32_t rgb) {
  media::Picture picture{size, size, true,
                         std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Normalised distance from the centre. Alpha is 255 * (1 - d^3): broad and opaque inside,
      // dropping fast at the rim, so d = 0.5 gives 223.
      const double d = std::hypot(x - size / 2.0, y - size / 2.0) / (size / 2.0);
      uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * size + x) * 4];
      // Channels from the low byte up: red, green, blue.
      p[0] = rgb & 0xFF;
      p[1] = (rgb >> 8) & 0xFF;
      p[2] = (rgb >> 16) & 0xFF;
      p[3] = d >= 1 ? 0 : static_cast<uint8_t>(255 * (1 - d * d * d));
    }
  }
  return picture;
}

// Effects of a few particles, some additive, as the game's own are.
std::string Effect(int mode, bool endless) {
  // One system that starts with 6 particles and throws one every 0.1 s, each living at most 0.6 s.
  // Effects that are not endless also get a one-second lifetime. mode becomes the OutputMode.
  return std::string("<ParticleEffect Name=\"E\"") + (endless ? "" : " Lifetime=\"1\"") +
         "><Functions><Function Name=\"Fly\" Dim=\"2\" Type=\"parabolic\"><StartPosition>0,0"
         "</StartPosition><StartVelocity>40,0</StartVelocity><Acceleration>0,0</Acceleration>"
         "</Function></Functions><Morphs><Morph Name=\"Fly\" Dim=\"2\"><Functions><Function "
         "Name=\"Fly\" Clone=\"true\"/></Functions><Properties><Property Name=\"Rotation\">"
         "0.000..6.283</Property></Properties></Morph></Morphs><Particles><Particle Name=\"P\">"
         "<Parameter Name=\"Position\" Dim=\"2\" Morph=\"Fly\" ClonedMorph=\"true\"/></Particle>"
         "</Particles><ParticleSystems><ParticleSystem Name=\"S\" Template=\"P\"><InitParticles>6"
         "</InitParticles><MaxLifetime>0.6</MaxLifetime><ThrowInterval>0.1</ThrowInterval>"
         "<ParticlesPerThrow>1</ParticlesPerThrow><Resource>Spark.png</Resource><OutputMode>" +
         std::to_string(mode) + "</OutputMode></ParticleSystem></ParticleSystems></ParticleEffect>";
}

// Stands in for all three interfaces. Effect files come from an in-memory folder of generated
// effects, every picture exists at 50 x 50, and sound and save calls do nothing. Game effects
// start into the public effects list.
class Sources : public EffectSources, public GamePictures, public GameplayEvents {
 public:
  Sources() : folder_(data::FileFolder::CreateEmptyFolder("bench.zxc")) {
    int n = 0;
    for (const PreloadedEffect& effect : kPreloadedEffects) {
      // Output mode alternates 0 and 1 across all effect files in turn.
      folder_.AddFile(effect.file, 0, data::AsBytes(Effect(n++ % 2, effect.kept_running)));
    }
    for (const std::string_view file : kPlayEffects) {
      folder_.AddFile(file, 0, data::AsBytes(Effect(n++ % 2, false)));
    }
  }
  // IndexOfFile is negative when the file is absent.
  bool HasFile(std::string_view file) const override { return folder_.IndexOfFile(file) >= 0; }
  void LoadEffect(sw::fx::ParticleEffect& effect, std::string_view file) override {
    sw::fx::LoadEffectFromFolder(effect, folder_, file);
  }
  bool HasSurface(std::string_view) const override { return true; }
  std::optional<int> FontIndex(std::string_view) const override { return std::nullopt; }
  void Report(std::string_view) override {}
  sw::core::RandomGenerator& Random() override { return random_; }
  PictureSize SizeOf(std::string_view) const override { return {50, 50}; }
  bool Holds(std::string_view) const override { return true; }
  void LoadPicture(std::string_view, bool) override {}
  void ReleasePicture(std::string_view) override {}
  void PlaySoundEvent(std::string_view) override {}
  void ScheduleSoundEvent(std::string_view, int32_t) override {}
  void AddLevelSound(std::string_view, int32_t, int32_t, int32_t) override {}
  void RemoveSoundEvents() override {}
  void StopAllSounds() override {}
  void StartGameEffect(const EffectStart& start) override {
    // Uses the shared effects and templates, so effects started by game play are the ones
    // DrawScreenEffects draws.
    sw::gameplay::StartGameEffect(effects, start, *this, templates, start.start, {});
  }
  void ClearGameEffects() override { effects.Clear(); }
  void SetProperty(std::string_view, std::string_view, std::string_view) override {}
  void Redraw(const sw::core::Rect&) override {}
  void SavePlayer() override {}
  void WriteLevelStatistics(const LevelStatistics&) override {}
  void WriteLastDefenceRing(int32_t, double) override {}
  void ShowLevelScreen(LevelScreen) override {}

  ScreenEffects effects;
  GameEffectTemplates templates;

 private:
  data::FileFolder folder_;
  sw::core::RandomGenerator random_{7};
};

// Three winding belts full of pieces, the pointer on one of them, one piece selected, played
// until the chains fill the screen.
class Scene {
 public:
  // One ring piece type with three pieces and three colours; pictures, effect templates, game play
  // and three belts are made in that order. 700 passes (11.2 s of game time) then fill the belts
  // before the pointer is placed.
  Scene()
      : surfaces_(sw::platform::PixelFormat::kXrgb8888, 800, 600,
                  [](const std::string&, const std::string&) {}) {
    PieceType ring;
    ring.name = "Ring";
    ring.piece_count = 3;
    ring.color_count = 3;
    types_.push_back(ring);
    params_.born_period = 20;
    params_.plus_tile = 5;
    params_.down_combo_time = 300;
    surfaces_.CreateWorkSurfaces();
    const uint32_t colours[] = {0x3070F0, 0x30D070, 0xE09030};
    for (int colour = 1; colour <= 3; ++colour) {
      for (int mask = 1; mask <= 7; ++mask) {
        surfaces_.AddPicture("Ring" + std::to_string(mask) + "c" + std::to_string(colour), "",
                             Spot(50, colours[colour - 1]), true);
      }
    }
    for (const char* name : {"Spark.png", "FinishBarFunSpot.png", "ComboFunSpot.png"}) {
      surfaces_.AddPicture(name, "", Spot(24, 0xFFFFFF), true);
    }
    for (int k = 1; k <= 3; ++k) {
      surfaces_.AddPicture("Select" + std::to_string(k) + ".png", "", Spot(44, 0x40FFFF), true);
    }
    surfaces_.AddPicture("FinishBar.png", "", Spot(567, 0x604020), true);
    surfaces_.AddPicture("FinishBarOn.png", "", Spot(564, 0x20F0F0), true);
    surfaces_.AddPicture("ComboMeter.png", "", Spot(38, 0x604020), true);
    surfaces_.AddPicture("ComboMeterOn.png", "", Spot(228, 0x8020F0), true);
    // Templates are loaded before GamePlay exists, from the generated effect folder.
    sources_.templates.LoadGameEffects(sources_, now_);
    play_ = std::make_unique<GamePlay>(types_, params_, random_, sources_, sources_);
    LevelRecord& level = play_->Level();
    level.complete_piece_count = 1000;
    level.level_pieces = {{0, 0}, {0, 1}, {0, 2}};
    level.bonus_weights = {80, 10, 10};
    for (int b = 0; b < 3; ++b) {
      // Each belt runs three horizontal rows 60 px apart, alternating direction, and the belts are
      // 190 px apart. Belt 0 uses rows 90, 150 and 210; belt 2 uses 470, 530 and 590.
      std::string script = "Set Linear; Set Timing +0.1; Path";
      for (int row = 0; row < 3; ++row) {
        const std::string y = std::to_string(90 + 190 * b + 60 * row);
        script +=
            row % 2 == 0 ? " (40," + y + ") (760," + y + ")" : " (760," + y + ") (40," + y + ")";
      }
      Belt belt;
      belt.SetPath(script + "; Ending Stop;");
      belt.speed = belt.base_speed = 0.3;
      belt.born_period = params_.born_period;
      level.belts.push_back(std::move(belt));
    }
    drawing_ = std::make_unique<FieldDrawing>(surfaces_, grid_, sources_, sources_.templates);
    // The background surface is filled once; the restore steps copy from it.
    surfaces_.FillRectAlpha(media::kBackground, {0, 0, 800, 600}, 0x402010, 255);
    for (int i = 0; i < 700; ++i) Pass(false);
    // The pointer rests on the centre of piece 5 of the middle belt, which needs at least six
    // pieces there after the warm-up.
    const Piece& piece = level.belts[1].pieces[5];
    mouse_x_ = RoundToInt(piece.CentreX());
    mouse_y_ = RoundToInt(piece.CentreY());
    play_->State().selected_piece = {0, 4};
  }

  // Advances the clock by kStep, then ticks effects and game play. It draws in a fixed order:
  // restore, background by grid, belts, flying pieces, bars, effects, end of frame. Finally the
  // grid is turned into rectangles.
  void Pass(bool whole_screen) {
    now_ += kStep;
    sources_.effects.TickEffectsTimer(now_);
    TickInput input;
    input.now = now_;
    input.elapsed = kStep;
    input.mouse_x = mouse_x_;
    input.mouse_y = mouse_y_;
    play_->TickGamePlayTimer(input);
    // Marking every cell changed makes each later step redraw the whole screen.
    if (whole_screen) grid_.MarkWholeScreen(media::RedrawGrid::kChanged);
    const FieldFrame frame{play_->State(), now_, mouse_x_, mouse_y_, false, 0, false};
    drawing_->RestorePlayAreas(frame);
    DrawBackgroundByGrid(grid_, surfaces_);
    drawing_->DrawBeltsAndPieces(frame);
    drawing_->DrawFlyingPieces(frame);
    drawing_->DrawComboAndFinishBar(play_->Level(), now_, media::kMemorySurface);
    DrawScreenEffects(drawing_->Canvas(), sources_.effects, now_);
    drawing_->EndFrame();
    // The rectangle list is reused each pass, so it must be cleared before the grid appends to it.
    rects_.clear();
    grid_.MakeRedrawRects(rects_);
  }

  // One copy of the background onto the memory surface, the floor of any frame.
  void CopyScreen() {
    surfaces_.DrawSurface(media::kBackground, media::kMemorySurface, std::nullopt, 0, 0);
  }

  int PieceCount() const {
    int count = 0;
    for (const Belt& belt : play_->Level().belts) count += belt.Count();
    return count;
  }

 private:
  PieceTypes types_;
  GamePlayParams params_;
  sw::core::RandomGenerator random_{11};
  // Declared before play_ and drawing_, which receive them in their constructors, so these are
  // built first and destroyed last.
  Sources sources_;
  media::SurfaceEngine surfaces_;
  media::RedrawGrid grid_;
  std::unique_ptr<GamePlay> play_;
  std::unique_ptr<FieldDrawing> drawing_;
  std::vector<sw::core::Rect> rects_;
  // Game clock start, in milliseconds.
  int32_t now_ = 100000;
  int32_t mouse_x_ = 0;
  int32_t mouse_y_ = 0;
};

void BM_FrameThroughTheGrid(benchmark::State& state) {
  // Each benchmark builds its own scene with its own warm-up. Iterations then continue the game
  // from the state the previous one left.
  Scene scene;
  for (auto _ : state) scene.Pass(false);
  // The piece count at the end of the run.
  state.counters["pieces"] = scene.PieceCount();
}
BENCHMARK(BM_FrameThroughTheGrid)->Unit(benchmark::kMicrosecond);

void BM_WholeScreenFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.Pass(true);
  state.counters["pieces"] = scene.PieceCount();
}
BENCHMARK(BM_WholeScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_CopyWholeScreen(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.CopyScreen();
}
BENCHMARK(BM_CopyWholeScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
