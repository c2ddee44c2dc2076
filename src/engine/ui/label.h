// A text in a bitmap font, word-wrapped to the object's width, aligned and laid out, over a
// picture that changes while the pointer is over it or presses it. Every button is a label.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/interface_object.h"

namespace sw::ui {

struct LabelLine {
  std::u16string text;
  int32_t x = 0;  // inside the label, before the text shifts of a press
  int32_t y = 0;
  uint32_t colour = 0;
  uint32_t mouse_over_colour = 0;
  uint8_t alpha = 255;
  std::string font_name;
  int32_t width = 0;
  int32_t spaces = 0;     // blanks other than a last character
  bool indented = false;  // beside a floating picture
};

class Label : public InterfaceObject {
 public:
  Label();
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  const std::string& MouseOverPicture() const { return mouse_over_picture_; }
  void SetMouseOverPicture(std::string_view picture);
  const std::string& MouseDownPicture() const { return mouse_down_picture_; }
  void SetMouseDownPicture(std::string_view picture);
  const std::string& MouseDownBumpMapPicture() const { return mouse_down_bump_map_; }
  void SetMouseDownBumpMapPicture(std::string_view picture) { mouse_down_bump_map_ = picture; }
  const std::string& FontName() const { return font_name_; }
  void SetFontName(std::string_view name);
  // UTF-8 in and out; kept as 16-bit characters.
  std::string CaptionText() const;
  virtual void SetCaption(std::string_view text);
  const std::u16string& Caption() const { return caption_; }
  uint8_t Alpha() const { return alpha_; }
  void SetAlpha(uint8_t alpha);
  int32_t Color() const { return static_cast<int32_t>(color_); }
  void SetColor(int32_t color);
  int32_t MouseOverColor() const { return static_cast<int32_t>(mouse_over_color_); }
  void SetMouseOverColor(int32_t color);
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment);
  TextLayout Layout() const { return layout_; }
  void SetLayout(TextLayout layout);
  int32_t TextShiftLeft() const { return text_shift_left_; }
  void SetTextShiftLeft(int32_t shift);
  int32_t TextShiftTop() const { return text_shift_top_; }
  void SetTextShiftTop(int32_t shift);
  int32_t LineSpace() const { return line_space_; }
  void SetLineSpace(int32_t space);
  int32_t TextDownShiftLeft() const { return text_down_shift_left_; }
  void SetTextDownShiftLeft(int32_t shift) { text_down_shift_left_ = shift; }
  int32_t TextDownShiftTop() const { return text_down_shift_top_; }
  void SetTextDownShiftTop(int32_t shift) { text_down_shift_top_ = shift; }
  bool Floating() const { return floating_; }
  void SetFloating(bool floating);
  int32_t CharShiftAngle() const { return char_shift_angle_; }
  void SetCharShiftAngle(int32_t angle);

  const std::vector<LabelLine>& Lines() const { return lines_; }
  bool Pressed() const { return pressed_; }
  bool Hover() const { return hover_; }
  // The font of FontName, looked up again when the name or the font engine changed.
  const Font* TextFont();

  void SetPicture(std::string_view picture) override;
  void SetWidth(int32_t width) override;
  void SetHeight(int32_t height) override;
  void Refresh() override;
  void AppendPictureList(std::vector<std::string>& names) const override;
  void Draw() override;
  void MouseDown(int button, uint32_t shift, int x, int y) override;
  void MouseMove(uint32_t shift, int x, int y) override;
  void MouseUp(int button, uint32_t shift, int x, int y) override;

 protected:
  // The width the lines may fill; a box beside the text takes its share.
  virtual int32_t TextAreaWidth() const { return Width(); }
  // Breaks the caption into lines and places them.
  virtual void Relayout();
  // Places the lines again after a change of alignment, layout, shift or spacing.
  virtual void PositionLines();
  // Draws the lines at the label's place moved by (dx, dy), in the colour.
  void DrawLines(int dx, int dy, uint32_t colour);
  void SetPressed(bool pressed) { pressed_ = pressed; }

 private:
  void BreakLines();
  int32_t IndentOfLine(size_t index, const Size& picture) const;
  void CloseLine(std::u16string_view text, int32_t indent);
  void DrawJustified(const Font& font, const LabelLine& line, int x, int y, uint32_t colour) const;
  void DrawSlanted(const Font& font, const LabelLine& line, int x, int y, uint32_t colour) const;

  std::string mouse_over_picture_;
  std::string mouse_down_picture_;
  std::string mouse_down_bump_map_;
  std::string font_name_ = "KepUnicode";
  std::u16string caption_;
  uint8_t alpha_ = 255;
  uint32_t color_ = 0;
  uint32_t mouse_over_color_ = 0;
  TextAlignment alignment_ = TextAlignment::kLeft;
  TextLayout layout_ = TextLayout::kTop;
  int32_t text_shift_left_ = 0;
  int32_t text_shift_top_ = 0;
  int32_t line_space_ = 0;
  int32_t text_down_shift_left_ = 0;
  int32_t text_down_shift_top_ = 0;
  bool floating_ = false;
  int32_t char_shift_angle_ = 0;

  const Font* font_ = nullptr;
  std::string font_looked_up_;  // the name font_ was found by
  bool pressed_ = false;
  bool hover_ = false;
  std::vector<LabelLine> lines_;
};

}  // namespace sw::ui
