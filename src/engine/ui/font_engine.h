// The fonts of the game, by name, and the one glyph buffer every text is drawn through.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/graphic_host.h"
#include "engine/ui/named_engine.h"

namespace sw::ui {

class FontEngine final : public NamedEngine {
 public:
  // Characters one host call draws at the most; a longer text is drawn in several calls.
  static constexpr size_t kGlyphBufferSize = 3000;

  explicit FontEngine(GraphicHost& host) : host_(host), glyphs_(kGlyphBufferSize) {}

  FontEngine* AsFontEngine() override { return this; }
  GraphicHost& Host() const { return host_; }

  // A font file: its first top-level element's children set the font's properties by name
  // (Name, Height, Picture, Metrics). Throws UiError for a fault; a font with a name already
  // taken stays out.
  void LoadFont(std::string_view text);
  Font* FindFont(std::string_view name) const;
  // The picture of every font that has one.
  std::vector<std::string> GetPictureList() const;
  // The buffer a font fills before it calls the host; allocated once.
  std::span<Glyph> GlyphBuffer() { return glyphs_; }

 private:
  GraphicHost& host_;
  std::vector<Glyph> glyphs_;
};

}  // namespace sw::ui
