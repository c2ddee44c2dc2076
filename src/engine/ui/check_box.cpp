/*
 * The check box builds on the label. Its property table adds Checked and BoxPlace to the label's
 * and registers the class as "TKepCheckBox". Drawing places the box picture at one edge and the
 * label's lines beside it. A left-button press inside marks the box pressed, and a release inside
 * while pressed runs Click, which flips the tick and raises the mouse-up event.
 */
#include "engine/ui/check_box.h"

#include "engine/ui/graphic_host.h"

namespace sw::ui {

const ClassInfo& CheckBox::StaticClass() {
  using C = CheckBox;
  static const PropertyTable properties(
      &Label::StaticClass().properties,
      {
          BooleanProperty<C>("Checked", &C::Checked, &C::SetChecked),
          EnumerationProperty<C>("BoxPlace", kBoxPlaceNames, &C::BoxPlace, &C::SetBoxPlace),
      });
  static const ClassInfo info{"TKepCheckBox", &Label::StaticClass(), properties,
                              [] { return std::unique_ptr<NamedObject>(new CheckBox); }};
  return info;
}

void CheckBox::SetChecked(bool checked) {
  checked_ = checked;
  MarkDirty();
}

void CheckBox::SetBoxPlace(ui::BoxPlace place) {
  box_place_ = place;
  MarkDirty();
}

int32_t CheckBox::BoxWidth() const {
  const GraphicHost* host = Host();
  // Measured from the unticked picture, and used for the ticked one too; 0 with no host or no
  // picture, so the text then takes the whole width.
  return host != nullptr && !Picture().empty() ? host->PictureSize(Picture()).width : 0;
}

int32_t CheckBox::TextAreaWidth() const {
  // The box's width comes off the text area on either side; only the text's starting place depends
  // on the side.
  return Width() - BoxWidth();
}

uint32_t CheckBox::TextColour() const {
  // The hover colour while the mouse is over the box, the plain colour otherwise.
  return static_cast<uint32_t>(Hover() ? MouseOverColor() : Color());
}

void CheckBox::Draw() {
  GraphicHost* host = Host();
  if (host == nullptr) return;
  const int32_t box_width = BoxWidth();
  const std::string& box = checked_ ? MouseDownPicture() : Picture();
  if (!box.empty()) {
    // On the right the box is flush with the right edge: width 120 and box 16 give x 104.
    const int32_t box_x = box_place_ == ui::BoxPlace::kRight ? Width() - box_width : 0;
    host->Draw(box, BumpMapPicture(), Blending(), AbsLeft() + box_x, AbsTop(), PictureAlpha());
  }
  // Text starts after the box only when the box is on the left; on the right it starts at 0.
  DrawLines(box_place_ == ui::BoxPlace::kLeft ? box_width : 0, 0, TextColour());
}

// Unlike a plain label, a press outside forgets an earlier press that was never released.
void CheckBox::MouseDown(int button, uint32_t, int x, int y) {
  // Cleared before the checks, so a press of another button or outside the box also drops the
  // pressed state.
  SetPressed(false);
  if (button != kLeftButton || !Contains(x, y)) return;
  SetPressed(true);
  RaiseEvent(UiEvent::kMouseDown);
  MarkDirty();
}

void CheckBox::MouseUp(int button, uint32_t, int x, int y) {
  // A release without an earlier press inside the box is ignored.
  if (button != kLeftButton || !Pressed()) return;
  SetPressed(false);
  // A release outside only cancels the press.
  if (Contains(x, y)) Click();
}

void CheckBox::Click() {
  // Goes through the virtual setter, so a derived class sees the change before the event is
  // raised.
  SetChecked(!checked_);
  RaiseEvent(UiEvent::kMouseUp);
}

}  // namespace sw::ui
