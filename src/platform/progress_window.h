// The small window that shows how far a long start-up step has come.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace sw::platform {

// The font of the text line, in plain data: the window lives below the game's fonts. Coverage
// is one byte a pixel of the glyph atlas.
struct ProgressFont {
  struct Glyph {
    int x = 0;
    int y = 0;
    int before = 0;
    int width = 0;
    int after = 0;
  };
  int atlas_width = 0;
  int atlas_height = 0;
  std::vector<uint8_t> coverage;
  int height = 0;
  std::unordered_map<char16_t, Glyph> glyphs;
};

class ProgressWindow {
 public:
  virtual ~ProgressWindow() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetPosition(int percent) = 0;  // 0..100
  virtual void SetText(const std::string& text) = 0;
  // Without a font the text line stays empty; the bar and the caption still tell the progress.
  virtual void SetFont(ProgressFont font) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // Lets the window system handle what is waiting (moves, repaints) while the step runs.
  virtual void ProcessMessages() = 0;
};

}  // namespace sw::platform
