// The base of every element on a screen: a place relative to its parent form, a size, one
// picture, alignment inside the parent, a dirty mark for partial redraw, and the scripts and
// sounds of its events. It draws and sounds only through the engine's host.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/ui/named_object.h"
#include "engine/ui/ui_types.h"

namespace sw::ui {

class Font;
class Form;
class FocusedObject;
class InterfaceEngine;
class GraphicHost;

// The events whose scripts an object keeps; a double click has no sound.
enum class UiEvent {
  kDblClick,
  kKeyDown,
  kKeyPress,
  kKeyUp,
  kMouseDown,
  kMouseMove,
  kMouseUp,
  kMouseWheel
};
inline constexpr size_t kUiEventCount = 8;

class InterfaceObject : public NamedObject {
 public:
  InterfaceObject() = default;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
  InterfaceObject* AsInterfaceObject() override { return this; }
  const InterfaceObject* AsInterfaceObject() const override { return this; }
  virtual Form* AsForm() { return nullptr; }
  virtual const Form* AsForm() const { return nullptr; }
  virtual FocusedObject* AsFocused() { return nullptr; }

  // --- Published properties.
  const std::string& Style() const { return style_; }
  void SetStyle(std::string_view style) { style_ = style; }
  int32_t Left() const { return left_; }
  virtual void SetLeft(int32_t left);
  int32_t Top() const { return top_; }
  virtual void SetTop(int32_t top);
  int32_t Width() const { return width_; }
  virtual void SetWidth(int32_t width);
  int32_t Height() const { return height_; }
  virtual void SetHeight(int32_t height);
  const std::string& Picture() const { return picture_; }
  virtual void SetPicture(std::string_view picture);
  const std::string& BumpMapPicture() const { return bump_map_picture_; }
  void SetBumpMapPicture(std::string_view picture);
  // The bump map in force; pressed labels switch it.
  const std::string& CurrentBumpMap() const { return current_bump_map_; }
  void SetCurrentBumpMap(std::string_view bump_map) { current_bump_map_ = bump_map; }
  BlendingMode Blending() const { return blending_; }
  void SetBlending(BlendingMode mode) { blending_ = mode; }
  ui::AutoSize AutoSizing() const { return auto_size_; }
  void SetAutoSizing(ui::AutoSize auto_size);
  PictureHAlign PictureHorizontal() const { return picture_h_align_; }
  void SetPictureHorizontal(PictureHAlign align);
  PictureVAlign PictureVertical() const { return picture_v_align_; }
  void SetPictureVertical(PictureVAlign align);
  int32_t PictureShiftLeft() const { return picture_shift_left_; }
  void SetPictureShiftLeft(int32_t shift);
  int32_t PictureShiftTop() const { return picture_shift_top_; }
  void SetPictureShiftTop(int32_t shift);
  uint8_t PictureAlpha() const { return picture_alpha_; }
  void SetPictureAlpha(uint8_t alpha);
  HAlign Horizontal() const { return h_align_; }
  void SetHorizontal(HAlign align);
  VAlign Vertical() const { return v_align_; }
  void SetVertical(VAlign align);
  int32_t ShiftLeft() const { return shift_left_; }
  void SetShiftLeft(int32_t shift);
  int32_t ShiftTop() const { return shift_top_; }
  void SetShiftTop(int32_t shift);
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  const std::string& EventScript(UiEvent event) const { return scripts_[Index(event)]; }
  void SetEventScript(UiEvent event, std::string_view script) { scripts_[Index(event)] = script; }
  const std::string& EventSound(UiEvent event) const { return sounds_[Index(event)]; }
  void SetEventSound(UiEvent event, std::string_view sound) { sounds_[Index(event)] = sound; }

  // --- Place on screen.
  int32_t AbsLeft() const { return abs_left_; }
  int32_t AbsTop() const { return abs_top_; }
  int32_t PictureX() const { return picture_x_; }
  int32_t PictureY() const { return picture_y_; }
  // The picture's size as the host last reported it.
  Size PictureSize() const { return picture_size_; }
  core::Rect Bounds() const {
    return {abs_left_, abs_top_, abs_left_ + width_, abs_top_ + height_};
  }
  // Left and top edges inside, right and bottom edges outside.
  bool Contains(int x, int y) const;
  // The interface parent, when the parent is one.
  InterfaceObject* ParentObject() const;
  // The parent's size, or the engine's screen size without a parent.
  Size ParentSize() const;
  // Moves a dragged object; only an object aligned by neither edge moves.
  bool SetLeftTop(int32_t left, int32_t top);

  // --- Redraw marks.
  bool Dirty() const { return dirty_; }
  const core::Rect& DirtyRect() const { return dirty_rect_; }
  // Keeps the bounds from before the first change of the frame.
  void MarkDirty();
  // Marks with a given area to repaint, joined to the one already marked.
  void MarkDirtyArea(const core::Rect& area);
  void ClearDirty();

  virtual void Refresh();
  virtual void UpdateAbsolutePosition();
  void UpdatePicturePos();
  void AutoSizeToPicture();
  // The names of the pictures the object uses, appended.
  virtual void AppendPictureList(std::vector<std::string>& names) const;
  virtual void Draw();
  // One step of an animation, for the classes that move by themselves.
  virtual void Animate() {}

  // --- Input, as the window system delivers it.
  virtual void KeyDown(int& /*key*/, uint32_t /*shift*/) {}
  virtual void KeyPress(char16_t& /*character*/) {}
  virtual void KeyUp(int& /*key*/, uint32_t /*shift*/) {}
  virtual void MouseDown(int /*button*/, uint32_t /*shift*/, int /*x*/, int /*y*/) {}
  virtual void MouseMove(uint32_t shift, int x, int y);
  virtual void MouseUp(int /*button*/, uint32_t /*shift*/, int /*x*/, int /*y*/) {}
  virtual void MouseWheel(uint32_t /*shift*/, int /*delta*/, core::Point /*point*/,
                          bool& /*handled*/) {}
  bool MouseOver() const { return mouse_over_; }

  // Queues the event's script, with its sound played first.
  void RaiseEvent(UiEvent event);

 protected:
  InterfaceEngine* UiEngine() const;
  GraphicHost* Host() const;
  // The engine's font of that name; none without fonts or without such a font.
  const Font* FindFont(std::string_view name) const;
  void Realign();
  // The size the picture sizes and places the object by: the host's size of the picture, or
  // one frame's for an animation.
  virtual Size LaidOutPictureSize() const;
  // Realigned in the parent, then placed on screen.
  void Reposition();

 private:
  static constexpr size_t Index(UiEvent event) { return static_cast<size_t>(event); }

  std::string style_;
  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::string picture_;
  std::string bump_map_picture_;
  std::string current_bump_map_;
  BlendingMode blending_ = BlendingMode::kNormal;
  ui::AutoSize auto_size_ = ui::AutoSize::kNone;
  PictureHAlign picture_h_align_ = PictureHAlign::kLeft;
  PictureVAlign picture_v_align_ = PictureVAlign::kTop;
  int32_t picture_shift_left_ = 0;
  int32_t picture_shift_top_ = 0;
  uint8_t picture_alpha_ = 255;
  HAlign h_align_ = HAlign::kNone;
  VAlign v_align_ = VAlign::kNone;
  int32_t shift_left_ = 0;
  int32_t shift_top_ = 0;
  bool visible_ = false;
  std::array<std::string, kUiEventCount> scripts_;
  std::array<std::string, kUiEventCount> sounds_;

  int32_t abs_left_ = 0;
  int32_t abs_top_ = 0;
  int32_t picture_x_ = 0;
  int32_t picture_y_ = 0;
  Size picture_size_;
  bool mouse_over_ = false;
  bool dirty_ = false;
  core::Rect dirty_rect_;
};

}  // namespace sw::ui
