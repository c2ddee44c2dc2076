/*
 * Draws a rich label over a translucent box and hides it once ShowTime milliseconds have passed
 * since it was shown. Setters that move the hint or change its picture capture the dirty state
 * first, then use MarkChanged so the box's old and new areas are both repainted. SetCaption refits
 * the width to the text up to the width remembered from SetWidth. SetVisible records the host's
 * tick count, and Animate compares against it each frame to hide the hint and mark its box.
 */
#include "engine/ui/hint.h"

#include "engine/ui/graphic_host.h"

namespace sw::ui {
namespace {

// The box reaches this far beyond the bounds when there is no picture: bounds (100,50,200,80) give
// a box of (84,40,216,90).
constexpr int32_t kMarginX = 16;
constexpr int32_t kMarginY = 10;

}  // namespace

const ClassInfo& Hint::StaticClass() {
  static const PropertyTable properties(
      &RichLabel::StaticClass().properties,
      {
          IntegerProperty<Hint>("ShowTime", &Hint::ShowTime, &Hint::SetShowTime),
          IntegerProperty<Hint>("BackGroundColor", &Hint::BackGroundColor,
                                &Hint::SetBackGroundColor),
          ByteProperty<Hint>("BackGroundAlpha", &Hint::BackGroundAlpha, &Hint::SetBackGroundAlpha),
      });
  // The property table is built over RichLabel's, and the creator lambda lets the class be made
  // from its registered name.
  static const ClassInfo info{"TKepHint", &RichLabel::StaticClass(), properties,
                              [] { return std::unique_ptr<NamedObject>(new Hint); }};
  return info;
}

void Hint::SetBackGroundColor(int32_t color) {
  background_color_ = static_cast<uint32_t>(color);
  MarkDirty();
}

void Hint::SetBackGroundAlpha(uint8_t alpha) {
  background_alpha_ = alpha;
  MarkDirty();
}

core::Rect Hint::BackgroundRect() const {
  if (Picture().empty()) {
    const core::Rect bounds = Bounds();
    return {bounds.left - kMarginX, bounds.top - kMarginY, bounds.right + kMarginX,
            bounds.bottom + kMarginY};
  }
  // With a picture the box is centred vertically on the hint: AbsTop 100, Height 40 and a picture
  // 20 high give top 110 and bottom 130.
  const int32_t top = AbsTop() + Height() / 2 - PictureSize().height / 2;
  return {AbsLeft(), top, AbsLeft() + Width(), top + PictureSize().height};
}

void Hint::MarkChanged(const core::Rect& area, bool was_dirty) {
  // A hint that was clean before the change drops any marks the base setter left, so only this
  // area is reported.
  if (!was_dirty) ClearDirty();
  MarkDirtyArea(area);
}

// The box reaches beyond the bounds: the old one and the new one must both be repainted.
void Hint::SetLeft(int32_t left) {
  // The old box is marked before the move, while BackgroundRect still gives the old place.
  MarkChanged(BackgroundRect(), Dirty());
  RichLabel::SetLeft(left);
  MarkDirtyArea(BackgroundRect());
}

void Hint::SetTop(int32_t top) {
  MarkChanged(BackgroundRect(), Dirty());
  RichLabel::SetTop(top);
  MarkDirtyArea(BackgroundRect());
}

void Hint::SetWidth(int32_t width) {
  RichLabel::SetWidth(width);
  // Remembered for SetCaption, which shrinks the width and needs the full one back.
  max_width_ = width;
}

void Hint::SetPicture(std::string_view picture) {
  const bool was_dirty = Dirty();
  RichLabel::SetPicture(picture);
  if (Picture().empty()) return;
  const Size size = PictureSize();
  MarkChanged({AbsLeft() + PictureX(), AbsTop() + PictureY(), AbsLeft() + PictureX() + size.width,
               AbsTop() + PictureY() + size.height},
              was_dirty);
}

// The hint shrinks to a short caption and grows back to MaxWidth for a long one.
void Hint::SetCaption(std::string_view text) {
  // Restoring the full width first makes the caption lay out against MaxWidth, not against a width
  // shrunk by an earlier short caption.
  RichLabel::SetWidth(max_width_);
  RichLabel::SetCaption(text);
  const Font* font = TextFont();
  if (RichLines().empty() || font == nullptr || !Picture().empty()) return;
  const int32_t width = font->TextWidth(PlainText());
  // With MaxWidth 300, a 120-pixel text narrows the hint to 120, while a 400-pixel or zero-width
  // text leaves it at 300.
  if (width >= 1 && width < max_width_) RichLabel::SetWidth(width);
  const RichLine& last = RichLines().back();
  RichLabel::SetHeight(last.y + TextShiftTop() + font->Height());
}

void Hint::SetVisible(bool visible) {
  if (visible) {
    const GraphicHost* host = Host();
    // Without a host the time is 0, so Animate, which needs a host, hides the hint on its first
    // run.
    shown_at_ = host != nullptr ? host->TickCount() : 0;
  }
  RichLabel::SetVisible(visible);
}

void Hint::Draw() {
  GraphicHost* host = Host();
  if (host != nullptr && Picture().empty()) {
    host->FillRect(BackgroundRect(), background_color_, background_alpha_);
  }
  RichLabel::Draw();
}

void Hint::Animate() {
  const GraphicHost* host = Host();
  if (!Visible() || host == nullptr) return;
  // Widened to 64 bits so the sum cannot overflow: shown at 1000 with ShowTime 3000, the hint
  // hides from tick 4000 on.
  if (int64_t{host->TickCount()} < int64_t{shown_at_} + show_time_) return;
  const bool was_dirty = Dirty();
  SetVisible(false);
  // was_dirty is taken before SetVisible, so the box area replaces or joins marks according to the
  // state before hiding.
  MarkChanged(BackgroundRect(), was_dirty);
}

}  // namespace sw::ui
