// Particles on the frame: each output mode, opacity and colour, frames of a strip, the clip,
// the grid marks, pictures that are missing, and the reveal through a picture's alpha.
#include <gtest/gtest.h>

#include <cstring>

#include "drawing_fixture.h"

namespace sw::gameplay::testing {
namespace {

// One particle at the origin, still: the given parameters after its position.
std::string StillParticle(std::string_view resource, int mode,
                          std::string_view extra_functions = "",
                          std::string_view extra_parameters = "", int frames = 0) {
  // The extra functions follow the At function and the extra parameters follow Position, but their
  // morphs are not built here, which is why WithParameters inserts them afterwards. With
  // InitParticles of 1 the system holds a single particle at 0,0, and frames defaults to 0.
  return "<ParticleEffect Name=\"Still\"><Functions><Function Name=\"At\" Dim=\"2\" "
         "Type=\"constant\"><Value>0,0</Value></Function>" +
         std::string(extra_functions) +
         "</Functions><Morphs><Morph Name=\"At\" Dim=\"2\"><Functions><Function Name=\"At\"/>"
         "</Functions></Morph></Morphs><Particles><Particle Name=\"P\"><Parameter "
         "Name=\"Position\" Dim=\"2\" Morph=\"At\"/>" +
         std::string(extra_parameters) +
         "</Particle></Particles><ParticleSystems><ParticleSystem Name=\"S\" Template=\"P\">"
         "<InitParticles>1</InitParticles><Resource>" +
         std::string(resource) + "</Resource><OutputMode>" + std::to_string(mode) +
         "</OutputMode><FrameCount>" + std::to_string(frames) +
         "</FrameCount></ParticleSystem></ParticleSystems></ParticleEffect>";
}

// A constant parameter: a function and its morph, and the parameter that uses it.
struct Constant {
  // functions holds one Function element named "F" plus the parameter's name, and parameter holds
  // the Parameter element that points at morph "M" plus the same name.
  std::string functions, parameter;
};
// For example, ("Opacity", 1, "0.5") gives a constant function FOpacity of value 0.5 and a
// parameter Opacity using morph MOpacity. The morph itself is left to WithParameters.
Constant ConstantParameter(std::string_view name, int dim, std::string_view value) {
  const std::string n(name);
  return {
      "<Function Name=\"F" + n + "\" Dim=\"" + std::to_string(dim) +
          "\" Type=\"constant\"><Value>" + std::string(value) + "</Value></Function>",
      "<Parameter Name=\"" + n + "\" Dim=\"" + std::to_string(dim) + "\" Morph=\"M" + n + "\"/>"};
}

// Builds on StillParticle and then adds one morph per constant, so every parameter's morph exists
// when the text is loaded.
std::string WithParameters(std::string_view resource, int mode, const std::vector<Constant>& params,
                           int frames = 0) {
  std::string functions, morphs, parameters;
  for (const Constant& c : params) {
    functions += c.functions;
    parameters += c.parameter;
  }
  std::string text = StillParticle(resource, mode, functions, parameters, frames);
  // Each constant also needs its morph.
  std::string morph_tags;
  for (const Constant& c : params) {
    // `Name="F` is seven characters long, so name_at lands on the first letter of the parameter's
    // name. The name ends at the next quote.
    const size_t name_at = c.functions.find("Name=\"F") + 7;
    const std::string name = c.functions.substr(name_at, c.functions.find('"', name_at) - name_at);
    // `Dim="` is five characters long. Only one character of the dimension is copied next, so
    // dimensions must be single digits.
    const size_t dim_at = c.functions.find("Dim=\"") + 5;
    morph_tags += "<Morph Name=\"M" + name + "\" Dim=\"" + c.functions.substr(dim_at, 1) +
                  "\"><Functions><Function Name=\"F" + name + "\"/></Functions></Morph>";
  }
  // The new morphs go just before the closing Morphs tag, after the At morph that StillParticle
  // already wrote.
  text.insert(text.find("</Morphs>"), morph_tags);
  return text;
}

// Each test gets fresh 800 x 600 surfaces, a redraw grid, a canvas and the reports the canvas
// makes.
class EffectDrawingTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order, and surfaces_, grid_ and reports_ are declared before
  // canvas_. That order is what lets the canvas take references to them here. Reports from the
  // surface engine are dropped, while the canvas's reports are collected into reports_.
  EffectDrawingTest()
      : surfaces_(platform::PixelFormat::kXrgb8888, 800, 600,
                  [](const std::string&, const std::string&) {}),
        canvas_(surfaces_, grid_,
                [this](const std::string& message) { reports_.push_back(message); }) {
    surfaces_.CreateWorkSurfaces();
    // Every channel becomes 0x40, so 0x404040 is what the tests read as untouched background.
    surfaces_.ClearRect(media::kMemorySurface, kScreen, 0x40);
    // A 10 x 10 opaque red square, and a strip of four 10 x 10 frames of growing blue.
    surfaces_.AddPicture("Red.png", "", Spot(14, 0x0000FF, false), true);
    // Four frames of 10 x 10 laid side by side, each pixel four bytes in RGBA order.
    media::Picture strip{40, 10, true, std::vector<uint8_t>(40 * 10 * 4)};
    for (int x = 0; x < 40; ++x) {
      for (int y = 0; y < 10; ++y) {
        uint8_t* p = &strip.rgba[(static_cast<size_t>(y) * 40 + x) * 4];
        // Byte 2 is blue: frames 0 to 3 get 60, 120, 180 and 240, and red and green stay 0.
        p[2] = static_cast<uint8_t>(60 * (x / 10 + 1));
        p[3] = 255;
      }
    }
    surfaces_.AddPicture("Strip.png", "", strip, true);
  }

  // Replaces any earlier effect. The returned reference and *effect_ stay valid until the next
  // Load. Update(0) after Init places the particle, so a draw straight after finds it at its
  // position.
  fx::ParticleEffect& Load(const std::string& text) {
    effect_ = std::make_unique<fx::ParticleEffect>(random_);
    effect_->LoadFromText(text);
    effect_->SetStartTime(0);
    effect_->Init();
    effect_->Update(0);
    return *effect_;
  }

  // Reads four bytes, which fits the fixture's 32-bit format, and masks off the top byte so the
  // result reads 0xRRGGBB.
  uint32_t Pixel(int x, int y) const {
    const platform::FrameView frame = surfaces_.View(media::kMemorySurface);
    uint32_t pixel = 0;
    std::memcpy(&pixel, frame.pixels + y * frame.pitch + x * 4, 4);
    return pixel & 0xFFFFFF;
  }

  // A fixed seed keeps each loaded effect the same from run to run.
  core::RandomGenerator random_{3};
  media::SurfaceEngine surfaces_;
  media::RedrawGrid grid_;
  std::vector<std::string> reports_;
  FieldCanvas canvas_;
  std::unique_ptr<fx::ParticleEffect> effect_;
};

TEST_F(EffectDrawingTest, NormalParticlesAreCentredOpaqueAndMarked) {
  const core::Rect drawn =
      DrawParticleEffect(canvas_, Load(StillParticle("Red.png", 0)), 100, 200, {});
  // The rectangle is 14 wide and centred, 100 - 7 to 100 + 7, so column 92 just outside it keeps
  // the grey.
  EXPECT_EQ(drawn, (core::Rect{93, 193, 107, 207}));
  EXPECT_EQ(Pixel(100, 200), 0xFF0000u);  // red in the frame's own layout
  EXPECT_EQ(Pixel(92, 200), 0x404040u);
  // Cells are indexed x / 20 + 1: (100, 200) falls in cell (6, 11), and cell (1, 1) far from the
  // particle stays unmarked.
  EXPECT_EQ(grid_.Cell(100 / 20 + 1, 200 / 20 + 1), media::RedrawGrid::kChanged);
  EXPECT_EQ(grid_.Cell(1, 1), 0);
}

TEST_F(EffectDrawingTest, OpacityColourAndTheFaintestParticle) {
  // Frame pixels read as 0xRRGGBB.
  struct Case {
    const char* opacity;
    const char* colour;
    const char* strength;
    uint32_t expected;
  };
  const Case cases[] = {
      // Half opacity over the grey, the colour's strength 1 (no tint): a = 127, so red is
      // (127 x 255 + 128 x 64) >> 8 and the grey keeps half.
      {"0.5", "0,0,255", "1", 0x9E2020},
      // Green pulled all the way: a tint weight of 1 gives nearly the plain colour.
      {"1", "0,255,0", "0.9961", 0x00FC00},
      // An opacity that rounds to nothing still counts as 1 of 255, which blends to nothing.
      {"0.001", "0,0,0", "1", 0x404040},
      {"0", "0,0,0", "1", 0x404040},
  };
  // Each case starts from plain grey, so one case's blend does not carry into the next.
  for (const Case& c : cases) {
    surfaces_.ClearRect(media::kMemorySurface, kScreen, 0x40);
    const std::string text = WithParameters(
        "Red.png", 0,
        {ConstantParameter("Opacity", 1, c.opacity), ConstantParameter("Colour", 3, c.colour),
         ConstantParameter("Strength", 1, c.strength)});
    const core::Rect drawn = DrawParticleEffect(canvas_, Load(text), 50, 50, {});
    // Only an opacity of exactly 0 gives an empty rectangle; 0.001 still draws, as the case's
    // comment explains.
    EXPECT_EQ(drawn.Empty(), std::string(c.opacity) == "0") << c.opacity;
    // Shifts 0, 8 and 16 check blue, green and red one at a time, each within 2 to allow for
    // rounding in the blend.
    for (const int shift : {0, 8, 16}) {
      EXPECT_NEAR(static_cast<double>((Pixel(50, 50) >> shift) & 0xFF),
                  (c.expected >> shift) & 0xFF, 2)
          << c.opacity << " " << shift;
    }
  }
}

TEST_F(EffectDrawingTest, AdditiveParticlesBrightenWhatLiesBelow) {
  DrawParticleEffect(canvas_, Load(StillParticle("Red.png", 1)), 300, 300, {});
  // Red added onto grey saturates red and keeps green and blue.
  EXPECT_EQ(Pixel(300, 300), 0xFF4040u);
  // The additive buffer's rectangle was cleared before use: a second draw adds the same again.
  surfaces_.ClearRect(media::kMemorySurface, kScreen, 0x10);
  // Redraws the effect already loaded, with no new Load.
  DrawParticleEffect(canvas_, *effect_, 300, 300, {});
  EXPECT_EQ(Pixel(300, 300), 0xFF1010u);
}

TEST_F(EffectDrawingTest, FramesOfAStripInOneRowOrInLines) {
  const std::string frame_two =
      WithParameters("Strip.png", 0,
                     {ConstantParameter("Opacity", 1, "1"), ConstantParameter("Colour", 3, "0,0,0"),
                      ConstantParameter("Strength", 1, "1"), ConstantParameter("Frame", 1, "2")},
                     4);
  const core::Rect drawn = DrawParticleEffect(canvas_, Load(frame_two), 400, 100, {});
  // One 10 x 10 frame centred on (400, 100) spans 395 to 405 and 95 to 105.
  EXPECT_EQ(drawn, (core::Rect{395, 95, 405, 105}));
  // Green and red are 0 in the strip, so the whole pixel equals the blue, 60 x 3.
  EXPECT_EQ(Pixel(400, 100), 180u);  // the third frame's blue
  // Frame indexes wrap round the strip.
  const std::string frame_five =
      WithParameters("Strip.png", 0,
                     {ConstantParameter("Opacity", 1, "1"), ConstantParameter("Colour", 3, "0,0,0"),
                      ConstantParameter("Strength", 1, "1"), ConstantParameter("Frame", 1, "5")},
                     4);
  DrawParticleEffect(canvas_, Load(frame_five), 400, 100, {});
  // Frame 5 over four frames wraps to frame 1, whose blue is 60 x 2.
  EXPECT_EQ(Pixel(400, 100), 120u);
  // With two frames a line, the strip is two rows of 20 x 5: frame 3 is bottom right.
  const std::string in_lines =
      WithParameters("Strip.png", 0,
                     {ConstantParameter("Opacity", 1, "1"), ConstantParameter("Colour", 3, "0,0,0"),
                      ConstantParameter("Strength", 1, "1"), ConstantParameter("Frame", 1, "3"),
                      ConstantParameter("FramePerLine", 1, "2")},
                     4);
  // A 20 x 5 frame centred on (400, 100) spans 390 to 410 across and 98 to 103 down, the five rows
  // taken as 2 above the centre and 3 below.
  EXPECT_EQ(DrawParticleEffect(canvas_, Load(in_lines), 400, 100, {}),
            (core::Rect{390, 98, 410, 103}));
}

TEST_F(EffectDrawingTest, ClipAndScreenEdgesCutTheParticle) {
  ParticleLook look;
  look.clip = {0, 0, 102, 600};
  // The clip's right edge of 102 cuts the rectangle that would otherwise reach 107.
  EXPECT_EQ(DrawParticleEffect(canvas_, Load(StillParticle("Red.png", 0)), 100, 200, look),
            (core::Rect{93, 193, 102, 207}));
  EXPECT_EQ(Pixel(103, 200), 0x404040u);
  // Near the corner, the 14 x 14 rectangle would run from -4 to 10 and from 590 to 604. The screen
  // cuts it to 0..10 and 590..600.
  EXPECT_EQ(DrawParticleEffect(canvas_, *effect_, 3, 597, {}), (core::Rect{0, 590, 10, 600}));
  // Centred at x -20, the whole rectangle lies left of the screen.
  EXPECT_TRUE(DrawParticleEffect(canvas_, *effect_, -20, 300, {}).Empty());
}

// A shader of one frame is applied only where it ends short of the clip's last column and row.
TEST_F(EffectDrawingTest, AStillShaderStaysOffTheClipsLastColumnAndRow) {
  media::Picture kernels{10, 10, false, {}};
  // Each of the 100 pixels gets the same four bytes.
  for (int i = 0; i < 100; ++i) kernels.rgba.insert(kernels.rgba.end(), {128, 128, 0, 255});
  surfaces_.AddShader("ShaderStill.png", kernels);
  fx::ParticleEffect& effect = Load(StillParticle("ShaderStill.png", 2));
  // Centred on (100, 200), the 10 x 10 shader covers columns 95 to 104 and rows 195 to 204.
  const struct {
    core::Rect clip;
    bool applied;
  } cases[] = {
      {{0, 0, 106, 600}, true},
      {{0, 0, 105, 600}, false},
      {{0, 0, 800, 206}, true},
      {{0, 0, 800, 205}, false},
  };
  // With a right edge of 106, the clip's last column is 105, past the shader's last column 104, so
  // the shader is applied. With 105, the last columns meet and it is not. Bottom edges of 206 and
  // 205 work the same way for the last row, 204.
  for (const auto& [clip, applied] : cases) {
    ParticleLook look;
    look.clip = clip;
    const core::Rect drawn = DrawParticleEffect(canvas_, effect, 100, 200, look);
    // When the shader is applied, the rectangle is its full 10 x 10 around (100, 200); otherwise
    // it is empty.
    EXPECT_EQ(drawn, applied ? (core::Rect{95, 195, 105, 205}) : core::Rect{})
        << clip.right << "," << clip.bottom;
  }
}

TEST_F(EffectDrawingTest, OtherModesAndMissingPicturesDrawNothingAndAreReportedOnce) {
  // Output mode 3 draws nothing even with a loaded picture.
  EXPECT_TRUE(DrawParticleEffect(canvas_, Load(StillParticle("Red.png", 3)), 100, 100, {}).Empty());
  fx::ParticleEffect& missing = Load(StillParticle("Gone.png", 0));
  // Five draws of the missing picture still leave a single report, checked below.
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_TRUE(DrawParticleEffect(canvas_, missing, 100, 100, {}).Empty());
  }
  EXPECT_EQ(reports_,
            (std::vector<std::string>{"Can not draw picture Gone.png: it is not loaded"}));
  // A shader that is not loaded is reported the same way.
  DrawParticleEffect(canvas_, Load(StillParticle("ShaderNone.png", 2)), 100, 100, {});
  // The missing shader adds one report to the earlier one.
  EXPECT_EQ(reports_.size(), 2u);
  EXPECT_EQ(Pixel(100, 100), 0x404040u);
}

TEST_F(EffectDrawingTest, ScreenEffectsDrawWhenStartedAndRunning) {
  FakeEffectSources sources;
  sources.AddFile("efRed.xml", StillParticle("Red.png", 0));
  // Red.png is listed among the sources' surfaces so the effect file's picture counts as present.
  sources.surfaces.insert("Red.png");
  ScreenEffects effects;
  EffectFileOptions later;
  later.name = "later";
  later.file = "efRed.xml";
  later.x = 100;
  later.y = 100;
  // Starts at 500, so the timer at 100 leaves it unstarted and the timer at 600 lets it draw.
  later.start_time = 500;
  effects.CreateEffectFromFile(sources, later, 0);
  EffectFileOptions paused = later;
  // The copy keeps y 100. With start time -1 and running false, this effect stays undrawn.
  paused.start_time = -1;
  paused.x = 200;
  paused.running = false;
  effects.CreateEffectFromFile(sources, paused, 0);
  EffectFileOptions now = paused;
  // Same start time as the paused one, but running: this is the effect the test expects to draw at
  // the first tick.
  now.running = true;
  now.x = 300;
  effects.CreateEffectFromFile(sources, now, 0);
  effects.TickEffectsTimer(100);

  DrawScreenEffects(canvas_, effects, 100);
  EXPECT_EQ(Pixel(100, 100), 0x404040u);  // not started yet
  EXPECT_EQ(Pixel(200, 100), 0x404040u);  // paused
  EXPECT_EQ(Pixel(300, 100), 0xFF0000u);
  effects.TickEffectsTimer(600);
  DrawScreenEffects(canvas_, effects, 600);
  EXPECT_EQ(Pixel(100, 100), 0xFF0000u);
}

// Each text written, as "font text x,y colour alpha".
struct RecordingPainter : TextPainter {
  // Records the call and returns a 20 x 10 rectangle centred on the point, which the canvas can
  // then mark.
  core::Rect DrawCentred(int font, std::string_view text, int x, int y, uint32_t colour,
                         uint8_t alpha) override {
    calls.push_back(std::to_string(font) + " " + std::string(text) + " " + std::to_string(x) +
                    "," + std::to_string(y) + " " + std::to_string(colour) + " " +
                    std::to_string(alpha));
    return {x - 10, y - 5, x + 10, y + 5};
  }
  std::vector<std::string> calls;
};

TEST_F(EffectDrawingTest, TextEffectsWriteTheirTextAtEachParticleInTheirFont) {
  FakeEffectSources sources;
  // The font name maps to number 2, which leads every recorded call.
  sources.fonts["ArtistikDigits"] = 2;
  // The picture name is empty because this effect writes text instead of drawing a picture.
  sources.AddFile("efText.xml", WithParameters("", 0,
                                               {ConstantParameter("Opacity", 1, "0.5"),
                                                ConstantParameter("Colour", 3, "0,0,255"),
                                                ConstantParameter("Strength", 1, "1")}));
  ScreenEffects effects;
  EffectFileOptions text;
  text.name = "Points";
  text.file = "efText.xml";
  text.x = 400;
  text.y = 300;
  text.is_text = true;
  text.font_name = "ArtistikDigits";
  // For a text effect, the surface string "+50" is the text that gets written.
  text.surface = "+50";
  effects.CreateEffectFromFile(sources, text, 0);
  // The second effect differs only in text_colour, which shows up as the colour of the second
  // recorded call.
  text.text_colour = 65535;
  effects.CreateEffectFromFile(sources, text, 0);
  effects.TickEffectsTimer(16);

  // Without the game's fonts nothing is written.
  DrawScreenEffects(canvas_, effects, 16);
  RecordingPainter painter;
  canvas_.SetTextPainter(&painter);
  // Clears the grid marks to 0 so the cell checked below reflects only the text's rectangle, 390
  // to 410 by 295 to 305.
  grid_.MarkWholeScreen(0);
  DrawScreenEffects(canvas_, effects, 16);
  EXPECT_EQ(painter.calls, (std::vector<std::string>{"2 +50 400,300 16711680 128",
                                                     "2 +50 400,300 65535 128"}));
  EXPECT_EQ(grid_.Cell(20, 15), 2);
  // The painter is a local of this test, so the canvas must not keep pointing at it once the test
  // ends.
  canvas_.SetTextPainter(nullptr);
}

TEST_F(EffectDrawingTest, EffectsOnAlphaRevealThroughThePicturesMask) {
  FakeEffectSources sources;
  sources.AddFile("efShow.xml", StillParticle("Red.png", 0));
  sources.surfaces.insert("Red.png");
  ScreenEffects effects;
  EffectFileOptions show;
  show.name = "Show";
  show.file = "efShow.xml";
  show.x = 400;
  show.y = 300;
  effects.CreateEffectFromFile(sources, show, 0);
  effects.TickEffectsTimer(0);
  // Every mask value of the background starts at 0.
  surfaces_.SetAlphaChannel(media::kBackground, 0);
  const core::Rect revealed = DrawScreenEffectsOnAlpha(canvas_, effects, 0, media::kBackground);
  // The revealed rectangle is the red picture's own 14 x 14 around (400, 300).
  EXPECT_EQ(revealed, (core::Rect{393, 293, 407, 307}));
  const media::Surface* background = surfaces_.FindSurface(media::kBackground);
  // Inside the particle the mask reads 255, while column 380, left of 393, keeps its 0.
  EXPECT_EQ(background->MaskRow(300)[400], 255);
  EXPECT_EQ(background->MaskRow(300)[380], 0);
}

}  // namespace
}  // namespace sw::gameplay::testing
