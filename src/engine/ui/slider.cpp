/*
 * Wires the slider into the interface engine. A property table lets interface files set each
 * field, and the setters store a value and mark the slider for redrawing. SetPosition alone writes
 * the position: it clamps the value, queues the OnChange script and moves a linked grid. The two
 * step buttons are private labels in screen coordinates, and PlaceButtons sizes and places them
 * again whenever size, place, orientation or a button picture changes.
 */
#include "engine/ui/slider.h"

#include "engine/ui/grid.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/graphic_host.h"
#include "engine/ui/interface_engine.h"

namespace sw::ui {
namespace {

// The grid's properties as it publishes them.

Property ButtonPicture(std::string_view name, SliderButton which,
                       const std::string& (Label::*get)() const,
                       void (Label::*set)(std::string_view)) {
  // The getter reads the chosen button's picture through the label member pointer. The setter goes
  // through SetButtonPicture, so the buttons are sized and placed again.
  return StringProperty<Slider>(
      name, [which, get](const Slider& s) { return (s.Button(which).*get)(); },
      [which, set](Slider& s, std::string_view picture) {
        s.SetButtonPicture(which, set, picture);
      });
}

}  // namespace

// Both labels are created here and not replaced in this code, which ButtonLabel, TrackStart and
// Travel rely on when they dereference them.
Slider::Slider() : up_(std::make_unique<Label>()), down_(std::make_unique<Label>()) {
  up_->SetVisible(true);
  down_->SetVisible(true);
}

const ClassInfo& Slider::StaticClass() {
  using S = Slider;
  using B = SliderButton;
  // Built once on the first call and chained to InterfaceObject's table, so the slider also
  // answers to its base properties.
  static const PropertyTable properties(
      &InterfaceObject::StaticClass().properties,
      {
          StringProperty<S>("LinkedObjectName", &S::LinkedObjectName, &S::SetLinkedObjectName),
          StringProperty<S>("BarPicture", &S::BarPicture, &S::SetBarPicture),
          StringProperty<S>("MouseOverBarPicture", &S::MouseOverBarPicture,
                            &S::SetMouseOverBarPicture),
          CoordinateProperty<S>("BarShiftLeft", &S::BarShiftLeft, &S::SetBarShiftLeft),
          CoordinateProperty<S>("BarShiftTop", &S::BarShiftTop, &S::SetBarShiftTop),
          IntegerProperty<S>("Max", &S::Max, &S::SetMax),
          IntegerProperty<S>("Min", &S::Min, &S::SetMin),
          IntegerProperty<S>("Position", &S::Position, &S::SetPosition),
          IntegerProperty<S>("Step", &S::Step, &S::SetStep),
          IntegerProperty<S>("BigStep", &S::BigStep, &S::SetBigStep),
          EnumerationProperty<S>("Orientation", kOrientationNames, &S::Orientation,
                                 &S::SetOrientation),
          ButtonPicture("UpPicture", B::kUp, &Label::Picture, &Label::SetPicture),
          ButtonPicture("UpMouseOverPicture", B::kUp, &Label::MouseOverPicture,
                        &Label::SetMouseOverPicture),
          ButtonPicture("UpMouseDownPicture", B::kUp, &Label::MouseDownPicture,
                        &Label::SetMouseDownPicture),
          ButtonPicture("DownPicture", B::kDown, &Label::Picture, &Label::SetPicture),
          ButtonPicture("DownMouseOverPicture", B::kDown, &Label::MouseOverPicture,
                        &Label::SetMouseOverPicture),
          ButtonPicture("DownMouseDownPicture", B::kDown, &Label::MouseDownPicture,
                        &Label::SetMouseDownPicture),
          StringProperty<S>("ButtonsSound", &S::ButtonsSound, &S::SetButtonsSound),
          StringProperty<S>("OnChange", &S::OnChange, &S::SetOnChange),
      });
  static const ClassInfo info{"TKepSlider", &InterfaceObject::StaticClass(), properties,
                              [] { return std::unique_ptr<NamedObject>(new Slider); }};
  return info;
}

Grid* Slider::LinkedGrid() const {
  const InterfaceEngine* engine = UiEngine();
  // The grid is looked up by name on each call instead of being held. No engine, an empty name, or
  // an object that is not a Grid all give none.
  NamedObject* linked =
      engine != nullptr && !linked_name_.empty() ? engine->FindObject(linked_name_) : nullptr;
  return linked != nullptr && linked->Class().IsA(Grid::StaticClass()) ? static_cast<Grid*>(linked)
                                                                       : nullptr;
}

void Slider::FollowGrid(const Grid& grid) {
  // A grid without rows would leave Max below Min and the bar nowhere.
  max_ = std::max(min_, grid.BodyRowCount() - 1);
  SetPosition(grid.Position());
  // Marked here as well, because SetPosition returns early without repainting when the position
  // stays the same, even though Max may have changed.
  MarkDirty();
}

// Linked both ways: the grid names the slider too, and the slider follows it at once.
void Slider::SetLinkedObjectName(std::string_view name) {
  // Stored first, because LinkedGrid reads this name.
  linked_name_ = name;
  if (Grid* grid = LinkedGrid()) grid->SetLinkedObjectName(Name());
}

void Slider::SetBarPicture(std::string_view picture) {
  bar_picture_ = picture;
  MarkDirty();
}

void Slider::SetMouseOverBarPicture(std::string_view picture) {
  mouse_over_bar_picture_ = picture;
  MarkDirty();
}

void Slider::SetBarShiftLeft(int32_t shift) {
  bar_shift_left_ = shift;
  MarkDirty();
}

void Slider::SetBarShiftTop(int32_t shift) {
  bar_shift_top_ = shift;
  MarkDirty();
}

void Slider::SetMax(int32_t max) {
  // While linked, the grid's rows say where the range ends.
  if (const Grid* grid = LinkedGrid()) max = std::max(min_, grid->BodyRowCount() - 1);
  max_ = max;
  // Clamps the current position into the new range: position 50 after SetMax(20) becomes 20 and
  // runs OnChange.
  SetPosition(position_);
  MarkDirty();
}

void Slider::SetMin(int32_t min) {
  min_ = min;
  SetPosition(position_);
  MarkDirty();
}

void Slider::SetPosition(int32_t position) {
  // Max below Min leaves Min in force.
  position = std::max(std::min(position, max_), min_);
  // An unchanged value does nothing: no repaint, no script and no grid call. A call coming back
  // from the grid with the same position also stops here.
  if (position == position_) return;
  position_ = position;
  MarkDirty();
  InterfaceEngine* engine = UiEngine();
  if (engine == nullptr) return;
  // A position the file sets is no change the player made.
  if (!on_change_.empty() && !engine->ReadingFile()) engine->AddScript(Name(), on_change_);
  // The grid moves after OnChange is queued. The script itself runs later, when the engine
  // executes its queue.
  if (Grid* grid = LinkedGrid()) grid->SetPosition(position_);
}

void Slider::SetOrientation(ui::Orientation orientation) {
  orientation_ = orientation;
  PlaceButtons();
  MarkDirty();
}

void Slider::SetButtonsSound(std::string_view sound) {
  buttons_sound_ = sound;
  // The sound is attached to each button's press and is not played here.
  up_->SetEventSound(UiEvent::kMouseDown, sound);
  down_->SetEventSound(UiEvent::kMouseDown, sound);
}

void Slider::SetButtonPicture(SliderButton which, void (Label::*set)(std::string_view),
                              std::string_view picture) {
  (ButtonLabel(which)->*set)(picture);
  PlaceButtons();
  MarkDirty();
}

void Slider::SetWidth(int32_t width) {
  // The down button sits at the far edge, so a new width or height moves it.
  InterfaceObject::SetWidth(width);
  PlaceButtons();
}

void Slider::SetHeight(int32_t height) {
  InterfaceObject::SetHeight(height);
  PlaceButtons();
}

void Slider::UpdateAbsolutePosition() {
  InterfaceObject::UpdateAbsolutePosition();
  PlaceButtons();
}

// The buttons have no parent: their places are on screen. They take the slider's engine for
// its host, its fonts and the sounds of their presses.
void Slider::PlaceButtons() {
  const GraphicHost* host = Host();
  for (Label* button : {up_.get(), down_.get()}) {
    button->SetEngine(Engine());
    // With no host or no picture, a button is 0 by 0 and takes no room from the track.
    const Size size = host != nullptr && !button->Picture().empty()
                          ? host->PictureSize(button->Picture())
                          : Size{};
    button->SetWidth(size.width);
    button->SetHeight(size.height);
  }
  const bool horizontal = orientation_ == ui::Orientation::kHorizontal;
  up_->SetLeft(AbsLeft());
  up_->SetTop(AbsTop());
  // When horizontal, the down button sits at the right edge: AbsLeft 100, Width 200 and a 16-pixel
  // button give 284. When vertical, it sits at the bottom.
  down_->SetLeft(horizontal ? AbsLeft() + Width() - down_->Width() : AbsLeft());
  down_->SetTop(horizontal ? AbsTop() : AbsTop() + Height() - down_->Height());
  up_->Refresh();
  down_->Refresh();
}

void Slider::AppendPictureList(std::vector<std::string>& names) const {
  InterfaceObject::AppendPictureList(names);
  if (!bar_picture_.empty()) names.push_back(bar_picture_);
  if (!mouse_over_bar_picture_.empty()) names.push_back(mouse_over_bar_picture_);
  up_->AppendPictureList(names);
  down_->AppendPictureList(names);
}

void Slider::Draw() {
  InterfaceObject::Draw();
  GraphicHost* host = Host();
  if (host == nullptr) return;
  const std::string& bar =
      bar_hover_ && !mouse_over_bar_picture_.empty() ? mouse_over_bar_picture_ : bar_picture_;
  if (!bar.empty()) {
    const bool horizontal = orientation_ == ui::Orientation::kHorizontal;
    const int32_t offset = BarOffset();
    host->Draw(bar, {}, Blending(), AbsLeft() + (horizontal ? offset : 0) + bar_shift_left_,
               AbsTop() + (horizontal ? 0 : offset) + bar_shift_top_, PictureAlpha());
  }
  // The buttons are drawn after the bar, so they cover it where the two overlap.
  up_->Draw();
  down_->Draw();
}

}  // namespace sw::ui
