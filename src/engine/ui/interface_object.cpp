/*
 * Gives every screen element its place, size, one picture and per-event scripts and sounds. It
 * keeps three derived values in step with the published ones: the left and top set by alignment,
 * the absolute screen position built from the parent's, and the picture's offset inside the
 * object. Setters push changes through Reposition (Realign, then UpdateAbsolutePosition) and
 * UpdatePicturePos, and most call MarkDirty before changing bounds, so the dirty rectangle holds
 * where the object was. A parent's absolute position is read, not recomputed, so it must be
 * current before a child is placed.
 */
#include "engine/ui/interface_object.h"

#include <algorithm>

#include "engine/ui/interface_engine.h"

namespace sw::ui {
namespace {

// Builds the published property for one event's script. The getter and setter capture the event
// and index the script array by it, casting the NamedObject they receive, so the table must only
// hand them InterfaceObject instances.
Property ScriptProperty(std::string_view name, UiEvent event) {
  return {name,
          [event](const NamedObject& o) {
            return static_cast<const InterfaceObject&>(o).EventScript(event);
          },
          [event](NamedObject& o, std::string_view text) {
            static_cast<InterfaceObject&>(o).SetEventScript(event, text);
          },
          nullptr};
}

// Same pattern for an event's sound; no sound property is built for the double click, so that
// sound slot is reached only through SetEventSound.
Property SoundProperty(std::string_view name, UiEvent event) {
  return {name,
          [event](const NamedObject& o) {
            return static_cast<const InterfaceObject&>(o).EventSound(event);
          },
          [event](NamedObject& o, std::string_view text) {
            static_cast<InterfaceObject&>(o).SetEventSound(event, text);
          },
          nullptr};
}

}  // namespace

// Both tables are function-local statics built once, on the first call. The property table is
// given NamedObject's table as its base; eight script entries and seven sound entries map UiEvent
// values to names.
const ClassInfo& InterfaceObject::StaticClass() {
  using O = InterfaceObject;
  static const PropertyTable properties(
      &NamedObject::StaticClass().properties,
      {
          StringProperty<O>("Style", &O::Style, &O::SetStyle),
          CoordinateProperty<O>("Left", &O::Left, &O::SetLeft),
          CoordinateProperty<O>("Top", &O::Top, &O::SetTop),
          StringProperty<O>("BumpMapPicture", &O::BumpMapPicture, &O::SetBumpMapPicture),
          EnumerationProperty<O>("BlendingMode", kBlendingModeNames, &O::Blending, &O::SetBlending),
          EnumerationProperty<O>("AutoSize", kAutoSizeNames, &O::AutoSizing, &O::SetAutoSizing),
          StringProperty<O>("Picture", &O::Picture, &O::SetPicture),
          EnumerationProperty<O>("PictureHAlign", kPictureHAlignNames, &O::PictureHorizontal,
                                 &O::SetPictureHorizontal),
          EnumerationProperty<O>("PictureVAlign", kPictureVAlignNames, &O::PictureVertical,
                                 &O::SetPictureVertical),
          CoordinateProperty<O>("PictureShiftLeft", &O::PictureShiftLeft, &O::SetPictureShiftLeft),
          CoordinateProperty<O>("PictureShiftTop", &O::PictureShiftTop, &O::SetPictureShiftTop),
          ByteProperty<O>("PictureAlpha", &O::PictureAlpha, &O::SetPictureAlpha),
          CoordinateProperty<O>("Width", &O::Width, &O::SetWidth),
          CoordinateProperty<O>("Height", &O::Height, &O::SetHeight),
          EnumerationProperty<O>("HAlign", kHAlignNames, &O::Horizontal, &O::SetHorizontal),
          EnumerationProperty<O>("VAlign", kVAlignNames, &O::Vertical, &O::SetVertical),
          CoordinateProperty<O>("ShiftLeft", &O::ShiftLeft, &O::SetShiftLeft),
          CoordinateProperty<O>("ShiftTop", &O::ShiftTop, &O::SetShiftTop),
          BooleanProperty<O>("Visible", &O::Visible, &O::SetVisible),
          ScriptProperty("OnDblClick", UiEvent::kDblClick),
          ScriptProperty("OnKeyDown", UiEvent::kKeyDown),
          ScriptProperty("OnKeyPress", UiEvent::kKeyPress),
          ScriptProperty("OnKeyUp", UiEvent::kKeyUp),
          ScriptProperty("OnMouseDown", UiEvent::kMouseDown),
          ScriptProperty("OnMouseMove", UiEvent::kMouseMove),
          ScriptProperty("OnMouseUp", UiEvent::kMouseUp),
          ScriptProperty("OnMouseWheel", UiEvent::kMouseWheel),
          SoundProperty("SoundKeyDown", UiEvent::kKeyDown),
          SoundProperty("SoundKeyPress", UiEvent::kKeyPress),
          SoundProperty("SoundKeyUp", UiEvent::kKeyUp),
          SoundProperty("SoundMouseDown", UiEvent::kMouseDown),
          SoundProperty("SoundMouseMove", UiEvent::kMouseMove),
          SoundProperty("SoundMouseUp", UiEvent::kMouseUp),
          SoundProperty("SoundMouseWheel", UiEvent::kMouseWheel),
      });
  // The fourth field, which Label fills with a function making a new Label, is left null here.
  static const ClassInfo info{"TKepInterfaceObject", &NamedObject::StaticClass(), properties,
                              nullptr};
  return info;
}

InterfaceEngine* InterfaceObject::UiEngine() const {
  // Null without an engine; otherwise whatever the engine's AsInterfaceEngine returns.
  return Engine() != nullptr ? Engine()->AsInterfaceEngine() : nullptr;
}

GraphicHost* InterfaceObject::Host() const {
  InterfaceEngine* engine = UiEngine();
  return engine != nullptr ? &engine->Host() : nullptr;
}

const Font* InterfaceObject::FindFont(std::string_view name) const {
  const InterfaceEngine* engine = UiEngine();
  // Any missing link among engine, font engine and font gives null instead of a lookup.
  const FontEngine* fonts = engine != nullptr ? engine->Fonts() : nullptr;
  return fonts != nullptr ? fonts->FindFont(name) : nullptr;
}

InterfaceObject* InterfaceObject::ParentObject() const {
  return Parent() != nullptr ? Parent()->AsInterfaceObject() : nullptr;
}

Size InterfaceObject::ParentSize() const {
  if (const InterfaceObject* parent = ParentObject()) return {parent->width_, parent->height_};
  const InterfaceEngine* engine = UiEngine();
  // A top-level object is sized against the screen, and 800 by 600 stands in when there is no
  // interface engine to ask.
  return engine != nullptr ? engine->ScreenSize() : Size{800, 600};
}

void InterfaceObject::SetLeft(int32_t left) {
  // On an aligned axis Realign computes the left and would overwrite a direct value, so the value
  // is ignored. MarkDirty runs before the change so the dirty rectangle keeps the old bounds.
  if (h_align_ != HAlign::kNone) return;
  MarkDirty();
  left_ = left;
  UpdateAbsolutePosition();
}

void InterfaceObject::SetTop(int32_t top) {
  if (v_align_ != VAlign::kNone) return;
  MarkDirty();
  top_ = top;
  UpdateAbsolutePosition();
}

void InterfaceObject::SetWidth(int32_t width) {
  // Under auto sizing the size comes from elsewhere, so the value is dropped. A kept width re-runs
  // alignment, because centre and right placement depend on it, and then re-places the picture.
  if (auto_size_ != ui::AutoSize::kNone) return;
  MarkDirty();
  width_ = width;
  Reposition();
  UpdatePicturePos();
}

void InterfaceObject::SetHeight(int32_t height) {
  if (auto_size_ != ui::AutoSize::kNone) return;
  MarkDirty();
  height_ = height;
  Reposition();
  UpdatePicturePos();
}

void InterfaceObject::SetPicture(std::string_view picture) {
  picture_ = picture;
  // In caption mode the name is stored, but nothing is marked, resized or placed.
  if (auto_size_ == ui::AutoSize::kCaption) return;
  MarkDirty();
  // The resize comes first so that Realign and UpdatePicturePos see the picture's size.
  AutoSizeToPicture();
  Reposition();
  UpdatePicturePos();
}

void InterfaceObject::SetBumpMapPicture(std::string_view picture) {
  // Both are set, so the in-force bump map that a pressed Label swaps out returns to this one on
  // release.
  bump_map_picture_ = picture;
  current_bump_map_ = picture;
}

void InterfaceObject::SetAutoSizing(ui::AutoSize auto_size) {
  // The picture size is applied before marking; caption mode then stops without realigning or
  // placing the picture.
  auto_size_ = auto_size;
  AutoSizeToPicture();
  MarkDirty();
  if (auto_size_ == ui::AutoSize::kCaption) return;
  Reposition();
  UpdatePicturePos();
}

void InterfaceObject::SetPictureHorizontal(PictureHAlign align) {
  picture_h_align_ = align;
  UpdatePicturePos();
}

void InterfaceObject::SetPictureVertical(PictureVAlign align) {
  picture_v_align_ = align;
  UpdatePicturePos();
}

void InterfaceObject::SetPictureShiftLeft(int32_t shift) {
  picture_shift_left_ = shift;
  UpdatePicturePos();
}

void InterfaceObject::SetPictureShiftTop(int32_t shift) {
  picture_shift_top_ = shift;
  UpdatePicturePos();
}

void InterfaceObject::SetPictureAlpha(uint8_t alpha) {
  picture_alpha_ = alpha;
  MarkDirty();
}

// Switching to an aligned mode places the object at once; switching to kNone keeps the last
// computed left.
void InterfaceObject::SetHorizontal(HAlign align) {
  h_align_ = align;
  MarkDirty();
  Reposition();
}

void InterfaceObject::SetVertical(VAlign align) {
  v_align_ = align;
  MarkDirty();
  Reposition();
}

void InterfaceObject::SetShiftLeft(int32_t shift) {
  shift_left_ = shift;
  MarkDirty();
  Reposition();
}

void InterfaceObject::SetShiftTop(int32_t shift) {
  shift_top_ = shift;
  MarkDirty();
  Reposition();
}

void InterfaceObject::SetVisible(bool visible) {
  visible_ = visible;
  MarkDirty();
}

// Half-open on both axes: with AbsLeft 10 and width 20, x from 10 to 29 is inside and 30 is not,
// so two touching objects never both claim a pixel.
bool InterfaceObject::Contains(int x, int y) const {
  return abs_left_ <= x && x < abs_left_ + width_ && abs_top_ <= y && y < abs_top_ + height_;
}

// Alignment comes first because the absolute position is built from the left and top that Realign
// may just have changed.
void InterfaceObject::Reposition() {
  Realign();
  UpdateAbsolutePosition();
}

// Only axes with an alignment are touched; kNone keeps the stored left or top.
void InterfaceObject::Realign() {
  const Size parent = ParentSize();
  switch (h_align_) {
    case HAlign::kNone:
      break;
    case HAlign::kLeft:
      left_ = shift_left_;
      break;
    case HAlign::kCenter:
      // Integer halves: parent width 800, width 201 and shift 5 give 400 - 100 + 5 = 305.
      left_ = parent.width / 2 - width_ / 2 + shift_left_;
      break;
    case HAlign::kRight:
      // Parent width 800, width 200 and shift -10 give 590, which puts the right edge 10 pixels
      // inside the parent.
      left_ = parent.width - width_ + shift_left_;
      break;
    case HAlign::kJustify:
      // Justify fills the parent edge to edge and ignores the shift, but only when sizing is not
      // automatic; an auto-sized object keeps both its left and its width.
      if (auto_size_ == ui::AutoSize::kNone) {
        left_ = 0;
        width_ = parent.width;
      }
      break;
  }
  switch (v_align_) {
    case VAlign::kNone:
      break;
    case VAlign::kTop:
      top_ = shift_top_;
      break;
    case VAlign::kCenter:
      top_ = parent.height / 2 - height_ / 2 + shift_top_;
      break;
    case VAlign::kBottom:
      top_ = parent.height - height_ + shift_top_;
      break;
    case VAlign::kJustify:
      if (auto_size_ == ui::AutoSize::kNone) {
        top_ = 0;
        height_ = parent.height;
      }
      break;
  }
}

// Only this object's absolute place is set, from the parent's stored place; children keep theirs
// until their own update runs. A top-level object's absolute place is its left and top as they
// stand, unclamped.
void InterfaceObject::UpdateAbsolutePosition() {
  const InterfaceObject* parent = ParentObject();
  // Places nest as deep as a file likes; however deep, the sum stays an integer.
  static constexpr int64_t kFarthest = 1'000'000'000;
  const auto add = [](int32_t base, int32_t offset) {
    // The sum is taken in 64 bits and clamped before narrowing: a parent at 900,000,000 plus a
    // left of 500,000,000 gives 1,000,000,000, not a wrapped negative.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{base} + offset, -kFarthest, kFarthest));
  };
  abs_left_ = parent != nullptr ? add(parent->abs_left_, left_) : left_;
  abs_top_ = parent != nullptr ? add(parent->abs_top_, top_) : top_;
}

// The recorded size is refreshed even when it is then rejected, so PictureSize reports what the
// host last said; for a picture under one pixel the offsets keep their old values.
void InterfaceObject::UpdatePicturePos() {
  if (picture_.empty()) return;
  picture_size_ = LaidOutPictureSize();
  const Size size = picture_size_;
  if (size.width < 1 || size.height < 1) return;
  switch (picture_h_align_) {
    case PictureHAlign::kLeft:
      picture_x_ = picture_shift_left_;
      break;
    case PictureHAlign::kCenter:
      // Width 100, picture width 30 and shift 0 give 50 - 15 = 35, which leaves 35 pixels on
      // either side.
      picture_x_ = width_ / 2 - size.width / 2 + picture_shift_left_;
      break;
    case PictureHAlign::kRight:
      picture_x_ = width_ - size.width + picture_shift_left_;
      break;
  }
  switch (picture_v_align_) {
    case PictureVAlign::kTop:
      picture_y_ = picture_shift_top_;
      break;
    case PictureVAlign::kCenter:
      picture_y_ = height_ / 2 - size.height / 2 + picture_shift_top_;
      break;
    case PictureVAlign::kBottom:
      picture_y_ = height_ - size.height + picture_shift_top_;
      break;
  }
}

// The object takes the picture's size only in kPicture mode, with a named picture and a positive
// size from the host; otherwise width and height stay as they were.
void InterfaceObject::AutoSizeToPicture() {
  if (auto_size_ != ui::AutoSize::kPicture || picture_.empty()) return;
  const Size size = LaidOutPictureSize();
  if (size.width < 1 || size.height < 1) return;
  width_ = size.width;
  height_ = size.height;
}

Size InterfaceObject::LaidOutPictureSize() const {
  const GraphicHost* host = Host();
  return host != nullptr ? host->PictureSize(picture_) : Size{};
}

// Order matters: the size from the picture feeds alignment, and the new width and height feed the
// picture's offsets.
void InterfaceObject::Refresh() {
  AutoSizeToPicture();
  Reposition();
  UpdatePicturePos();
}

bool InterfaceObject::SetLeftTop(int32_t left, int32_t top) {
  // Refuses when either axis is aligned, so a half-aligned object moves on neither axis; the false
  // result tells the caller.
  if (h_align_ != HAlign::kNone || v_align_ != VAlign::kNone) return false;
  MarkDirty();
  left_ = left;
  top_ = top;
  UpdateAbsolutePosition();
  return true;
}

void InterfaceObject::MarkDirty() {
  // Later calls before ClearDirty keep the first bounds, so the rectangle covers where the object
  // was before the frame's first change.
  if (dirty_) return;
  dirty_rect_ = Bounds();
  dirty_ = true;
}

void InterfaceObject::MarkDirtyArea(const core::Rect& area) {
  // When the object is not yet dirty, the area replaces any rectangle left over instead of joining
  // it.
  dirty_rect_ = dirty_ ? core::Union(dirty_rect_, area) : area;
  dirty_ = true;
}

void InterfaceObject::ClearDirty() {
  dirty_ = false;
  dirty_rect_ = {};
}

void InterfaceObject::AppendPictureList(std::vector<std::string>& names) const {
  if (!picture_.empty()) names.push_back(picture_);
}

void InterfaceObject::Draw() {
  GraphicHost* host = Host();
  if (host == nullptr || picture_.empty()) return;
  // The picture lands at the absolute place plus the offset from UpdatePicturePos, and is drawn
  // with the base bump map name, not CurrentBumpMap.
  host->Draw(picture_, bump_map_picture_, blending_, abs_left_ + picture_x_, abs_top_ + picture_y_,
             picture_alpha_);
}

void InterfaceObject::MouseMove(uint32_t, int x, int y) {
  // Only the hit test is recorded; the shift state is ignored.
  mouse_over_ = Contains(x, y);
}

void InterfaceObject::RaiseEvent(UiEvent event) {
  // Without an interface engine the event is dropped; otherwise the name, sound and script are
  // queued, empty strings included.
  if (InterfaceEngine* engine = UiEngine()) {
    engine->QueueEvent(Name(), sounds_[Index(event)], scripts_[Index(event)]);
  }
}

}  // namespace sw::ui
