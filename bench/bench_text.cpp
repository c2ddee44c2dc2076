// Text drawing side by side with the blits it is made of. A full screen of text, 40 lines of 80
// characters in a KepUnicode-like font, drawn through the game's surface host onto an 800x600
// 32-bit surface engine, against blitting the same glyph areas one by one with
// DrawWithAlphaChannel, tinted the same way: the text should cost at most 1.5 times the blits.
// Both report the time per glyph. Then laying out a rich caption of 2,000 characters.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/media/surf_engine.h"
#include "engine/ui/font_engine.h"
#include "engine/ui/interface_engine.h"
#include "engine/ui/rich_label.h"
#include "engine/ui/silent_host.h"
#include "shell/surface_host.h"

namespace {

namespace media = sw::media;
namespace ui = sw::ui;

constexpr int kLines = 40;
constexpr int kColumns = 80;
constexpr int kGlyphHeight = 14;
// Lines are 15 pixels apart for 14-pixel glyphs, so 40 lines fill rows 0 to 599 of the 600-row
// surface with one clear row between lines.
constexpr int kLineStep = 15;
constexpr uint32_t kTint = 0xE0F0FF;

// Glyphs of printable ASCII side by side, 5 to 9 pixels wide, with soft edges as a rendered
// font has, and their metrics.
struct SyntheticFont {
  media::Picture picture;
  std::string file;
};

SyntheticFont MakeFont() {
  std::vector<int> widths;
  int total = 0;
  for (int c = 32; c < 127; ++c) {
    // Widths run 5 to 9 by character code: the space, code 32, is 5 + 2 = 7 wide; A, code 65, is
    // 5.
    widths.push_back(5 + c % 5);
    total += widths.back();
  }
  SyntheticFont font;
  // All 95 glyphs sit side by side in one strip as wide as their total and 14 rows tall, 4 bytes
  // per pixel.
  font.picture = {total, kGlyphHeight, true,
                  std::vector<uint8_t>(static_cast<size_t>(total) * kGlyphHeight * 4)};
  std::string metrics;
  int x = 0;
  for (int c = 32; c < 127; ++c) {
    const int width = widths[static_cast<size_t>(c - 32)];
    for (int gy = 0; gy < kGlyphHeight; ++gy) {
      for (int gx = 0; gx < width; ++gx) {
        uint8_t* p = font.picture.Pixel(x + gx, gy);
        p[0] = p[1] = p[2] = 255;
        // The first and last column and the top and bottom two rows get alpha 96; inside, pixels
        // where gx + gy + c is a multiple of 3 are clear and the rest opaque, and the space is
        // clear throughout.
        const bool edge = gx == 0 || gx == width - 1 || gy < 2 || gy > kGlyphHeight - 3;
        p[3] = c == ' ' ? 0 : static_cast<uint8_t>(edge ? 96 : (gx + gy + c) % 3 == 0 ? 0 : 255);
      }
    }
    if (!metrics.empty()) metrics.append(",");
    // Each glyph's entry is its five numbers, each followed by a colon, then 1, with commas
    // between glyphs: the space gives 32:0:0:0:7:1 and the next glyph 33:7:0:1:8:1.
    for (const int field : {c, x, 0, c % 2, width}) {
      metrics.append(std::to_string(field)).append(":");
    }
    metrics.append("1");
    x += width;
  }
  font.file = "<Font><Name>KepUnicode</Name><Height>" + std::to_string(kGlyphHeight) +
              "</Height><Picture>KepUnicode.png</Picture><Metrics>" + metrics + "</Metrics></Font>";
  return font;
}

std::u16string ScreenLine(int line) {
  static constexpr std::u16string_view kWords =
      u"The stars weave their threads across the night sky, and every puzzle solved "
      u"lights one more of them; match three, clear the board, and score 12,480 points! ";
  std::u16string text;
  // Line n starts 7 characters further into kWords than line n - 1 and wraps at its end, so the
  // lines differ but use only characters kWords holds.
  for (int i = 0; i < kColumns; ++i)
    text += kWords[static_cast<size_t>(line * 7 + i) % kWords.size()];
  return text;
}

class TextScene {
 public:
  TextScene()
      : surfaces_(
            std::make_unique<media::SurfaceEngine>(sw::platform::PixelFormat::kXrgb8888, 800, 600,
                                                   [](const std::string&, const std::string&) {})) {
    surfaces_->CreateWorkSurfaces();
    const SyntheticFont font = MakeFont();
    surfaces_->AddPicture("KepUnicode.png", "", font.picture, true);
    fonts_.LoadFont(font.file);
    font_ = fonts_.FindFont("KepUnicode");
    engine_.SetFonts(&fonts_);
    for (int i = 0; i < kLines; ++i) lines_.push_back(ScreenLine(i));
    // The glyph areas the text draws, where it draws them.
    for (int i = 0; i < kLines; ++i) {
      int x = 0;
      for (const char16_t c : lines_[static_cast<size_t>(i)]) {
        // Every character of kWords lies in 32 to 126, the codes MakeFont writes metrics for.
        const ui::GlyphRecord& record = *font_->Record(c);
        x += record.before;
        // The source is the glyph's cell in the strip, all 14 rows of it; the target row is the
        // line's top, i * 15.
        blits_.push_back({{record.x, record.y, record.x + record.width, record.y + kGlyphHeight},
                          x,
                          i * kLineStep});
        x += record.width + record.after;
      }
    }
  }

  void DrawText() {
    for (int i = 0; i < kLines; ++i) {
      font_->DrawText(0, i * kLineStep, kTint, 255, lines_[static_cast<size_t>(i)]);
    }
  }
  void BlitGlyphs() {
    for (const Blit& blit : blits_) {
      surfaces_->DrawWithAlphaChannel("KepUnicode.png", media::kMemorySurface, blit.x, blit.y, 255,
                                      blit.source, kTint, 1);
    }
  }
  // 40 lines of 80 characters give 3,200 blits, the glyph count both drawing benchmarks report.
  size_t Glyphs() const { return blits_.size(); }
  ui::InterfaceEngine& Engine() { return engine_; }

 private:
  struct Blit {
    sw::core::Rect source;
    int x;
    int y;
  };

  std::unique_ptr<media::SurfaceEngine> surfaces_;
  sw::platform::VirtualTickSource clock_{0, 0};
  // host_ is built from surfaces_, declared above it, and fonts_ from host_; this declaration
  // order is what makes both exist first.
  sw::shell::SurfaceHost host_{surfaces_, [](std::string_view) {}, clock_};
  ui::SilentHost owner_;
  ui::InterfaceEngine engine_{host_, owner_};
  ui::FontEngine fonts_{host_};
  const ui::Font* font_ = nullptr;
  std::vector<std::u16string> lines_;
  std::vector<Blit> blits_;
};

TextScene& Scene() {
  static TextScene scene;
  return scene;
}

void CountGlyphs(benchmark::State& state, size_t glyphs) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * glyphs));
  // The rate counter, inverted, reports seconds per glyph: total time divided by iterations times
  // glyphs.
  state.counters["per_glyph"] = benchmark::Counter(
      static_cast<double>(glyphs),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DrawScreenOfText(benchmark::State& state) {
  TextScene& scene = Scene();
  for (auto _ : state) scene.DrawText();
  CountGlyphs(state, scene.Glyphs());
}
BENCHMARK(BM_DrawScreenOfText)->Unit(benchmark::kMicrosecond);

void BM_BlitGlyphsOneByOne(benchmark::State& state) {
  TextScene& scene = Scene();
  for (auto _ : state) scene.BlitGlyphs();
  CountGlyphs(state, scene.Glyphs());
}
BENCHMARK(BM_BlitGlyphsOneByOne)->Unit(benchmark::kMicrosecond);

// About 2,000 characters: words with a tag every few, a link and breaks among them.
std::string RichCaption() {
  const std::string pieces[] = {"{$0000FF}stars{/$} ",
                                "weave ",
                                "{Center}their{/Center} ",
                                "threads ",
                                "{Link Action ShowModal Form=\"WHelp\";}help{/Link} ",
                                "across ",
                                "the ",
                                "night{BR/}",
                                "{Justify}sky ",
                                "and{/Justify} "};
  std::string caption;
  // Whole pieces are appended until the length reaches 2000, so the caption can run past it by up
  // to one piece.
  for (size_t i = 0; caption.size() < 2000; ++i) caption += pieces[i % std::size(pieces)];
  return caption;
}

void BM_LayOutRichLabel(benchmark::State& state) {
  TextScene& scene = Scene();
  ui::InterfaceEngine& engine = scene.Engine();
  // Created on the shared engine each call and deleted at the end, so the next call of this
  // function, which the library makes while choosing an iteration count, creates it anew.
  engine.CreateObject("Rich", "", "TKepRichLabel");
  auto& label = static_cast<ui::RichLabel&>(*engine.FindObject("Rich"));
  label.SetWidth(400);
  label.SetHeight(600);
  const std::string caption = RichCaption();
  for (auto _ : state) {
    // Each pass sets the same caption on the 400-wide label; RichLines then holds its laid-out
    // lines.
    label.SetCaption(caption);
    benchmark::DoNotOptimize(label.RichLines().data());
  }
  // Checked after the loop: an empty result marks the run failed.
  if (label.RichLines().empty()) state.SkipWithError("no lines laid out");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * caption.size()));
  engine.DeleteObject("Rich");
}
BENCHMARK(BM_LayOutRichLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
