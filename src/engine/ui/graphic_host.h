// What the interface objects draw, measure and sound through: the game implements it on the
// surface engine and the sound front end; tools and tests bring their own.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"
#include "engine/ui/ui_types.h"

namespace sw::ui {

// One character of a text: where its glyph lies in the font picture and where it goes, tinted
// with the colour at the alpha.
struct Glyph {
  core::Rect source;
  int x = 0;
  int y = 0;
  uint32_t colour = 0;
  uint8_t alpha = 255;
};

class GraphicHost {
 public:
  virtual ~GraphicHost() = default;

  // The picture, or the `source` part of it (a frame of a strip), with its top-left corner at
  // (x, y).
  virtual void Draw(std::string_view picture, std::string_view bump_map, BlendingMode mode, int x,
                    int y, uint8_t alpha, std::optional<core::Rect> source = std::nullopt) = 0;
  // A filled rectangle of the colour at the alpha.
  virtual void FillRect(const core::Rect& rect, uint32_t colour, uint8_t alpha) = 0;
  // The picture pulled towards the colour, at the alpha.
  virtual void DrawColoredAlpha(std::string_view picture, int x, int y, uint32_t colour,
                                uint8_t alpha) = 0;
  // Glyphs of one font picture, in one call.
  virtual void DrawGlyphs(std::string_view picture, std::span<const Glyph> glyphs) = 0;
  // Puts the bump map into the bump layer at (x, y); an empty bump map clears the area the
  // picture covers.
  virtual void DrawBumpMap(std::string_view picture, std::string_view bump_map, int x, int y) = 0;
  virtual Size PictureSize(std::string_view picture) const = 0;
  virtual Size ScreenSize() const = 0;
  // The game's clock in milliseconds: animations and hints follow it.
  virtual uint32_t TickCount() const = 0;
  virtual void PlaySound(std::string_view sound) = 0;
  // After each window is drawn, so the game can draw its own layers above it.
  virtual void PostFormDraw(std::string_view form) = 0;
  // The system clipboard's text, in UTF-8: edits copy, cut and paste through it.
  virtual std::string ClipboardText() const = 0;
  virtual void SetClipboardText(std::string_view text) = 0;
};

// The owner of the interface: the methods scripts call by name, and the windows that join or
// leave the stack of shown windows.
class InterfaceOwner {
 public:
  virtual ~InterfaceOwner() = default;
  // False when the owner has no method of that name; `sender` names the object whose script
  // called it.
  virtual bool CallMethod(std::string_view method, std::string_view sender) = 0;
  virtual void WindowShown(std::string_view) {}
  virtual void WindowHidden(std::string_view) {}
};

}  // namespace sw::ui
