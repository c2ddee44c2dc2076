// The windows' drawing on the surface engine, as the game draws them: each picture with its
// alpha onto "MemorySurface". Shared by the game and the tools that draw its windows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/surf_engine.h"
#include "engine/ui/graphic_host.h"
#include "platform/tick_source.h"

namespace sw::shell {

class SurfaceHost final : public ui::GraphicHost {
 public:
  using SoundPlayer = std::function<void(std::string_view)>;
  // The system clipboard, once the game wires SDL's to it; until then the host keeps the text
  // itself, so copy and paste work between the game's own edits.
  struct Clipboard {
    std::function<std::string()> read;
    std::function<void(std::string_view)> write;
  };

  // `surfaces` may hold none yet: then pictures have no size and nothing is drawn.
  SurfaceHost(const std::unique_ptr<media::SurfaceEngine>& surfaces, SoundPlayer play_sound,
              const platform::TickSource& clock)
      : surfaces_(surfaces), play_sound_(std::move(play_sound)), clock_(clock) {}

  void Draw(std::string_view picture, std::string_view bump_map, ui::BlendingMode mode, int x,
            int y, uint8_t alpha, std::optional<core::Rect> source) override;
  void FillRect(const core::Rect& rect, uint32_t colour, uint8_t alpha) override;
  void DrawColoredAlpha(std::string_view picture, int x, int y, uint32_t colour,
                        uint8_t alpha) override;
  void DrawGlyphs(std::string_view picture, std::span<const ui::Glyph> glyphs) override;
  void DrawBumpMap(std::string_view picture, std::string_view bump_map, int x, int y) override;
  ui::Size PictureSize(std::string_view picture) const override;
  ui::Size ScreenSize() const override;
  uint32_t TickCount() const override { return clock_.Now(); }
  void PlaySound(std::string_view sound) override { play_sound_(sound); }
  // The game's own layers over some windows join with the screens that need them.
  void PostFormDraw(std::string_view) override {}
  // Both callables, or neither.
  void SetClipboard(Clipboard clipboard) { clipboard_ = std::move(clipboard); }
  std::string ClipboardText() const override;
  void SetClipboardText(std::string_view text) override;

 private:
  const std::unique_ptr<media::SurfaceEngine>& surfaces_;
  SoundPlayer play_sound_;
  const platform::TickSource& clock_;
  std::vector<media::DrawItem> items_;  // kept for its memory: text allocates nothing
  Clipboard clipboard_;
  std::string kept_text_;  // the clipboard while none is wired
};

}  // namespace sw::shell
