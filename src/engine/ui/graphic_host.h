// What the interface objects draw, measure and sound through: the game implements it on the
// surface engine and the sound front end; tools and tests bring their own.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/ui/ui_types.h"

namespace sw::ui {

class GraphicHost {
 public:
  virtual ~GraphicHost() = default;

  // The picture with its top-left corner at (x, y).
  virtual void Draw(std::string_view picture, std::string_view bump_map, BlendingMode mode, int x,
                    int y, uint8_t alpha) = 0;
  // Puts the bump map into the bump layer at (x, y); an empty bump map clears the area the
  // picture covers.
  virtual void DrawBumpMap(std::string_view picture, std::string_view bump_map, int x, int y) = 0;
  virtual Size PictureSize(std::string_view picture) const = 0;
  virtual Size ScreenSize() const = 0;
  virtual void PlaySound(std::string_view sound) = 0;
  // After each window is drawn, so the game can draw its own layers above it.
  virtual void PostFormDraw(std::string_view form) = 0;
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
