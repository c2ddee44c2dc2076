// A tip that shows for a while: a rich label over a translucent box, as wide as its caption up
// to the widest it was made, that hides itself ShowTime milliseconds after it was shown.
#pragma once

#include "engine/ui/rich_label.h"

namespace sw::ui {

class Hint : public RichLabel {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t ShowTime() const { return show_time_; }
  void SetShowTime(int32_t milliseconds) { show_time_ = milliseconds; }
  int32_t BackGroundColor() const { return static_cast<int32_t>(background_color_); }
  void SetBackGroundColor(int32_t color);
  uint8_t BackGroundAlpha() const { return background_alpha_; }
  void SetBackGroundAlpha(uint8_t alpha);
  // The last width set through Width: the widest the caption may make the hint.
  int32_t MaxWidth() const { return max_width_; }
  uint32_t ShownAt() const { return shown_at_; }

  // Without a picture, the bounds with a margin all round; with one, the hint's width and the
  // picture's height, centred on the hint.
  core::Rect BackgroundRect() const;

  void SetLeft(int32_t left) override;
  void SetTop(int32_t top) override;
  void SetWidth(int32_t width) override;
  void SetPicture(std::string_view picture) override;
  void SetCaption(std::string_view text) override;
  void SetVisible(bool visible) override;
  void Draw() override;
  void Animate() override;

 private:
  // The area becomes the dirty rectangle, or joins it when it was dirty before the change.
  void MarkChanged(const core::Rect& area, bool was_dirty);

  int32_t show_time_ = 0;
  uint32_t background_color_ = 0;
  uint8_t background_alpha_ = 255;
  int32_t max_width_ = 0;
  uint32_t shown_at_ = 0;
};

}  // namespace sw::ui
