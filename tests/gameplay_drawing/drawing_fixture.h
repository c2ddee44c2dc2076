// A level drawn the way the game draws it, with pictures and effects made in code: a surface
// engine in either pixel format, the rules on hand-built belts, and effect files in memory.
#pragma once

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/media/background_drawing.h"
#include "engine/media/picture.h"
#include "engine/media/surf_engine.h"
#include "gameplay/drawing/effect_drawing.h"
#include "gameplay/drawing/effect_starts.h"
#include "gameplay/drawing/field_drawing.h"
#include "gameplay/drawing/game_effect_templates.h"
#include "gameplay/effect_files.h"
#include "gameplay/gameplay_fixture.h"

namespace sw::gameplay::testing {

// The whole 800x600 screen that DrawnLevel's surface engine draws to.
inline constexpr core::Rect kScreen{0, 0, 800, 600};

// A round spot of colour `rgb` (red in the low byte) fading towards its rim.
inline media::Picture Spot(int size, uint32_t rgb, bool soft = true) {
  media::Picture picture{size, size, true,
                         std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
  // The centre sits between pixels for even sizes; for size 50 it is at 24.5.
  const double centre = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // d is the distance from the centre divided by the radius: 0 at the centre and 1 at the rim.
      // Pixels at or beyond the rim stay transparent.
      const double d = std::hypot(x - centre, y - centre) / (size / 2.0);
      uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = static_cast<uint8_t>(rgb & 0xFF);
      p[1] = static_cast<uint8_t>((rgb >> 8) & 0xFF);
      p[2] = static_cast<uint8_t>((rgb >> 16) & 0xFF);
      // A soft spot's alpha is 255 * (1 - d * d); at d = 0.5 that gives 191. A hard spot is fully
      // opaque out to the rim.
      p[3] = d >= 1 ? 0 : static_cast<uint8_t>(soft ? 255 * (1 - d * d) : 255);
    }
  }
  return picture;
}

// An opaque picture whose colour changes across it, so that any misplaced copy shows.
inline media::Picture Gradient(int width, int height, int seed) {
  media::Picture picture{width, height, false,
                         std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * width + x) * 4];
      // Each channel wraps through & 0xFF, and the seed shifts the three channels by 1, 3 and 7
      // times its value, so different seeds give different pictures.
      p[0] = static_cast<uint8_t>((x * 255 / width + seed) & 0xFF);
      p[1] = static_cast<uint8_t>((y * 255 / height + 3 * seed) & 0xFF);
      p[2] = static_cast<uint8_t>(((x + y) / 4 + 7 * seed) & 0xFF);
      p[3] = 255;
    }
  }
  return picture;
}

inline std::vector<uint8_t> EncodeRgbaPng(const media::Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // The libpng simplified API reports the needed size when the buffer is null. A row stride of 0
  // means tightly packed RGBA rows, so rgba must hold width * height * 4 bytes.
  png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba.data(), 0, nullptr);
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.rgba.data(), 0, nullptr)) {
    throw std::runtime_error(image.message);
  }
  // Shrinks the buffer to the size the second write reports.
  bytes.resize(size);
  return bytes;
}

// An effect file: `count` particles drifting from the origin in a spread, each with an
// opacity that fades over the lifetime, drawn with `resource` in output mode `mode`.
inline std::string DriftEffect(std::string_view lifetime, std::string_view resource, int mode,
                               int count = 3) {
  // An empty lifetime leaves out the Lifetime attribute; AddEffectFiles uses this for endless
  // effects.
  const std::string life(lifetime);
  return "<ParticleEffect Name=\"Drift\"" +
         (life.empty() ? std::string() : " Lifetime=\"" + life + "\"") +
         ">\n<Functions>"
         "<Function Name=\"Fly\" Dim=\"2\" Type=\"parabolic\"><StartPosition>0,0</StartPosition>"
         "<StartVelocity>30,10</StartVelocity><Acceleration>0,0</Acceleration></Function>"
         "<Function Name=\"Fade\" Dim=\"1\" Type=\"piecewise\"><Script>Set Linear; Path (1,0)\"2\" "
         "(0.2,0); Ending Stop;</Script></Function>"
         "<Function Name=\"Path\" Dim=\"2\" Type=\"piecewise\"><Script>Set Linear; Set Timing 1; "
         "Path (0,0) (0,0); Ending Stop;</Script></Function></Functions>\n"
         "<Morphs><Morph Name=\"Fly\" Dim=\"2\"><Functions><Function Name=\"Fly\" Clone=\"true\"/>"
         "</Functions><Properties><Property Name=\"Rotation\">0.000..6.283</Property></Properties>"
         "</Morph><Morph Name=\"Fade\" Dim=\"1\"><Functions><Function Name=\"Fade\"/></Functions>"
         "</Morph><Morph Name=\"FPath\" Dim=\"2\"><Functions><Function Name=\"Path\"/></Functions>"
         "</Morph></Morphs>\n"
         "<Particles><Particle Name=\"Dot\"><Parameter Name=\"Position\" Dim=\"2\" Morph=\"Fly\" "
         "ClonedMorph=\"true\"/><Parameter Name=\"Opacity\" Dim=\"1\" Morph=\"Fade\"/></Particle>"
         "</Particles>\n<ParticleSystems><ParticleSystem Name=\"Dots\" Template=\"Dot\">"
         "<InitParticles>" +
         std::to_string(count) + "</InitParticles><Resource>" + std::string(resource) +
         "</Resource><OutputMode>" + std::to_string(mode) +
         "</OutputMode></ParticleSystem></ParticleSystems>\n</ParticleEffect>\n";
}

// Effects the rules start go into a game effect list, as in the game.
class StartingEvents : public RecordingEvents {
 public:
  // Keeps references to the level's effect list, sources, templates and clock, so these must
  // outlive the object. now is read at each start, so an effect starts at the time the latest Pass
  // set.
  StartingEvents(ScreenEffects& effects, EffectSources& sources,
                 const GameEffectTemplates& templates, const int32_t& now)
      : effects_(effects), sources_(sources), templates_(templates), now_(now) {}
  void StartGameEffect(const EffectStart& effect) override {
    // Still records the start so tests can check it, then starts the effect for real.
    RecordingEvents::StartGameEffect(effect);
    gameplay::StartGameEffect(effects_, effect, sources_, templates_, now_, {});
  }

 private:
  ScreenEffects& effects_;
  EffectSources& sources_;
  const GameEffectTemplates& templates_;
  const int32_t& now_;
};

// One level on two belts, played by clicks and drawn frame by frame through the redraw grid.
class DrawnLevel {
 public:
  // Members are built in declaration order, so events_ binds to game_effects_, sources_,
  // templates_ and now_ after they exist. play_ and drawing_ are made in the body. Effect files
  // and pictures are added before the templates load, because loading reads them from sources_.
  explicit DrawnLevel(platform::PixelFormat format, uint32_t seed = 7)
      : random_(seed),
        surfaces_(format, 800, 600, [](const std::string&, const std::string&) {}),
        events_(game_effects_, sources_, templates_, now_) {
    types_.push_back(MakeType("Ring", 3));
    params_.born_period = 20;
    params_.plus_tile = 5;
    params_.down_combo_time = 300;
    // The effect sources use their own generator with the same seed as the rules.
    sources_.random = core::RandomGenerator(seed);
    AddEffectFiles();
    AddPictures();
    templates_.LoadGameEffects(sources_, now_);
    play_ = std::make_unique<GamePlay>(types_, params_, random_, pictures_, events_);
    LevelRecord& level = play_->Level();
    level.complete_piece_count = 8;
    level.level_pieces = {{0, 0}, {0, 1}, {0, 2}};
    level.bonus_weights = {70, 15, 15};
    level.ghost_prob = 0.15;
    level.back_picture = "Back.jpg";
    level.defence_rings = {{760, 300}};
    level.belts.push_back(
        MakeBelt("Set Linear; Set Timing +0.1; Path (-30,300) (830,300); Ending Stop;", 2.0));
    level.belts.push_back(MakeBelt(
        "Set Linear; Set Timing +0.1; Path (700,-30) (700,420) (100,420); Ending Stop;", 2.0));
    drawing_ = std::make_unique<FieldDrawing>(surfaces_, grid_, sources_, templates_);
    // The background is drawn once here, before any Pass.
    drawing_->DrawPlayBackground(play_->State(), false);
  }

  GamePlay& Play() { return *play_; }
  media::SurfaceEngine& Surfaces() { return surfaces_; }
  media::RedrawGrid& Grid() { return grid_; }
  FakeEffectSources& Sources() { return sources_; }
  ScreenEffects& GameEffects() { return game_effects_; }
  int32_t Now() const { return now_; }
  // The pointer position is passed to each tick and frame.
  int32_t mouse_x = 0;
  int32_t mouse_y = 0;
  int32_t help_elements = 2;

  // One pass of the loop: the rules' tick, then the frame through the grid.
  void Pass(int32_t elapsed = 16) {
    now_ += elapsed;
    game_effects_.TickEffectsTimer(now_);
    TickInput input;
    input.now = now_;
    input.elapsed = elapsed;
    input.mouse_x = mouse_x;
    input.mouse_y = mouse_y;
    // The rules' tick runs after the effect timer and before the frame is drawn.
    play_->TickGamePlayTimer(input);
    Draw();
    std::vector<core::Rect> presented;
    // Turns this frame's marks in the grid into rectangles; the rectangles themselves are not
    // used.
    grid_.MakeRedrawRects(presented);
  }

  // The same state drawn again over a frame restored whole from the background.
  void FullRedraw() {
    // Marking the whole screen as changed makes Draw rebuild every area from the background,
    // giving a reference frame to compare with incremental ones.
    grid_.MarkWholeScreen(media::RedrawGrid::kChanged);
    Draw();
  }

  void Click(int x, int y) { play_->LeftMouseDownInGamePlay(x, y, now_); }

  std::vector<uint8_t> Frame() const {
    const platform::FrameView view = surfaces_.View(media::kMemorySurface);
    // Copies pitch * height bytes, so any row padding is part of the frame.
    return {view.pixels, view.pixels + static_cast<size_t>(view.pitch) * view.height};
  }

 private:
  // Later steps paint over earlier ones. Areas are restored and the background is drawn by the
  // grid first, then belts and pieces, flying pieces, bars, the help button and screen effects.
  // EndFrame closes the frame.
  void Draw() {
    const FieldFrame frame{play_->State(), now_, mouse_x, mouse_y, false, help_elements, false};
    drawing_->RestorePlayAreas(frame);
    media::DrawBackgroundByGrid(grid_, surfaces_);
    drawing_->DrawBeltsAndPieces(frame);
    drawing_->DrawFlyingPieces(frame);
    drawing_->DrawComboAndFinishBar(play_->Level(), now_, media::kMemorySurface);
    drawing_->DrawHelpElementButton(frame);
    DrawScreenEffects(drawing_->Canvas(), game_effects_, now_);
    drawing_->EndFrame();
  }

  void AddEffectFiles() {
    // Every effect a piece or the rules may show; the marks and bonus kinds last, the others
    // end. Some glow through the additive buffer; pieces' own pictures break and settle.
    std::map<std::string, std::string> files;
    // Effects that end get a 0.8 s lifetime of three sparks in output mode 0.
    for (const std::string_view file : kPlayEffects) {
      files[std::string(file)] = DriftEffect("0.8", "Spark.png", 0, 3);
    }
    for (const PreloadedEffect& effect : kPreloadedEffects) {
      const bool endless = std::find(std::begin(kEndlessEffects), std::end(kEndlessEffects),
                                     effect.file) != std::end(kEndlessEffects);
      // Preloaded effects use output mode 1. Those listed in kEndlessEffects get no lifetime; the
      // rest last 1 s.
      files[std::string(effect.file)] = DriftEffect(endless ? "" : "1", "Spark.png", 1);
    }
    for (const char* file :
         {"efInsert.xml", "efInsert12.xml", "efInsert13.xml", "efInsert23.xml"}) {
      files[file] = DriftEffect("0.3", "", 0, 2);
    }
    files["efBreakFishka.xml"] = DriftEffect("1", "", 1, 4);
    files["efBonusColorBomb.xml"] = DriftEffect("", "Glow.png", 1, 2);
    files["efBonusBall.xml"] = DriftEffect("", "Glow.png", 0, 1);
    files["efFinishBarLight.xml"] = DriftEffect("1", "Glow.png", 1, 5);
    // The map is keyed by file name, so the later assignments above replace any entry an earlier
    // loop made under the same name.
    for (const auto& [file, text] : files) sources_.AddFile(file, text);
  }

  void AddPictures() {
    // Work surfaces are created before any picture is added.
    surfaces_.CreateWorkSurfaces();
    surfaces_.AddPicture("Back.jpg", "Back.jpg", Gradient(800, 600, 11), false);
    const uint32_t colours[] = {0x3050F0, 0x30D060, 0xE08030};
    for (int colour = 1; colour <= 3; ++colour) {
      for (int mask = 1; mask <= 7; ++mask) {
        const std::string name = "Ring" + std::to_string(mask) + "c" + std::to_string(colour);
        // Each mask offsets its colour by 0x101010 * mask, carries included. For example, mask 7
        // on colour 1 gives 0x3050F0 + 0x707070 = 0xA0C160.
        surfaces_.AddPicture(name, "", Spot(50, colours[colour - 1] + 0x101010 * mask), true);
      }
    }
    for (int mask = 1; mask <= 7; ++mask) {
      // Ghost pictures use the cG suffix, with one grey for every mask.
      surfaces_.AddPicture("Ring" + std::to_string(mask) + "cG", "", Spot(50, 0xE0E0E0), true);
    }
    for (int k = 1; k <= 3; ++k) {
      // The selection marks are hard-edged spots 48, 56 and 64 pixels wide.
      surfaces_.AddPicture("Select" + std::to_string(k) + ".png", "",
                           Spot(40 + 8 * k, 0x40FFFF, false), true);
    }
    surfaces_.AddPicture("Spark.png", "", Spot(9, 0xA0FFFF), true);
    surfaces_.AddPicture("Glow.png", "", Spot(31, 0x80A0FF), true);
    surfaces_.AddPicture("FinishBar.png", "", Gradient(567, 30, 90), false);
    surfaces_.AddPicture("FinishBarOn.png", "", Spot(564, 0x20F0F0, false), true);
    surfaces_.AddPicture("FinishBarFunSpot.png", "", Spot(46, 0xFFFFFF), true);
    surfaces_.AddPicture("ComboMeter.png", "", Gradient(38, 262, 40), false);
    surfaces_.AddPicture("ComboMeterOn.png", "", Gradient(27, 228, 200), false);
    surfaces_.AddPicture("ComboFunSpot.png", "", Spot(20, 0xFFFF80), true);
    surfaces_.AddPicture("ComboLabels.png", "", Spot(38, 0x0000FF), true);
    surfaces_.AddPicture("GPButtonLeft.png", "", Spot(110, 0x806040), true);
    surfaces_.AddPicture("GPButtonRight.png", "", Spot(110, 0x406080), true);
    surfaces_.AddPicture("DefenceRings1.png", "", Spot(60, 0xC0C0FF), true);
    media::Picture strip = Gradient(24 * 30, 30, 5);
    // Gradient makes an opaque picture, so the strip is marked as having alpha before it is added.
    strip.has_alpha = true;
    surfaces_.AddPicture(std::string(kHelpElementPicture), "", strip, true);
    // Copies every surface name into sources_.surfaces; the constructor runs this before
    // LoadGameEffects.
    for (const auto& surface : surfaces_.Surfaces()) sources_.surfaces.insert(surface.name);
  }

  PieceTypes types_;
  GamePlayParams params_;
  core::RandomGenerator random_;
  media::SurfaceEngine surfaces_;
  media::RedrawGrid grid_;
  FakePictures pictures_;
  FakeEffectSources sources_;
  ScreenEffects game_effects_;
  // The clock starts at 100000 and is read by reference through events_.
  int32_t now_ = 100000;
  GameEffectTemplates templates_;
  StartingEvents events_;
  std::unique_ptr<GamePlay> play_;
  std::unique_ptr<FieldDrawing> drawing_;
};

}  // namespace sw::gameplay::testing
