/*
 * Draws a picture plus a caption wrapped to the font's glyph widths and placed by alignment and
 * layout, and swaps picture, colour and bump map as the mouse hovers and presses. Setters that
 * change the text, font or area call Relayout, which rebuilds the lines in BreakLines and then
 * gives each line its x and y in PositionLines. Setters that only move the text call PositionLines
 * alone. Draw hands each line to a slanted, justified or plain painter. The font is found by name
 * and cached in TextFont; CloseLine uses font_ directly, so it runs only after TextFont has found
 * the font.
 */
#include "engine/ui/label.h"

#include <cmath>

#include "engine/core/utf8.h"
#include "engine/ui/font_engine.h"
#include "engine/ui/graphic_host.h"
#include "engine/ui/interface_engine.h"

namespace sw::ui {
namespace {

constexpr char16_t kBlank = u' ';

bool IsBlankOrControl(char16_t c) {
  // Every code unit up to and including the blank counts, so trailing control characters are
  // stripped along with spaces.
  return c <= kBlank;
}

// The caption as lines are made of: without trailing blanks and control characters, with every
// line break and tab one blank.
std::u16string TextToBreak(const std::u16string& caption) {
  std::u16string text;
  text.reserve(caption.size());
  for (size_t i = 0; i < caption.size(); ++i) {
    const char16_t c = caption[i];
    // A CR followed by LF becomes one blank, not two: "a\r\nb" gives "a b".
    if (c == u'\r' && i + 1 < caption.size() && caption[i + 1] == u'\n') continue;
    text.push_back(c == u'\r' || c == u'\n' || c == u'\t' ? kBlank : c);
  }
  while (!text.empty() && IsBlankOrControl(text.back())) text.pop_back();
  return text;
}

int32_t CountSpaces(std::u16string_view text) {
  int32_t spaces = 0;
  // The last code unit is never counted, which matches DrawJustified: it never splits a line at
  // its final character.
  for (size_t i = 0; i + 1 < text.size(); ++i) spaces += text[i] == kBlank ? 1 : 0;
  return spaces;
}

}  // namespace

Label::Label() = default;

// Chains to InterfaceObject's table, and the class info's creator builds a new Label.
const ClassInfo& Label::StaticClass() {
  using L = Label;
  static const PropertyTable properties(
      &InterfaceObject::StaticClass().properties,
      {
          StringProperty<L>("MouseOverPicture", &L::MouseOverPicture, &L::SetMouseOverPicture),
          StringProperty<L>("MouseDownPicture", &L::MouseDownPicture, &L::SetMouseDownPicture),
          StringProperty<L>("MouseDownBumpMapPicture", &L::MouseDownBumpMapPicture,
                            &L::SetMouseDownBumpMapPicture),
          StringProperty<L>("FontName", &L::FontName, &L::SetFontName),
          StringProperty<L>("Caption", &L::CaptionText, &L::SetCaption),
          ByteProperty<L>("Alpha", &L::Alpha, &L::SetAlpha),
          IntegerProperty<L>("Color", &L::Color, &L::SetColor),
          IntegerProperty<L>("MouseOverColor", &L::MouseOverColor, &L::SetMouseOverColor),
          EnumerationProperty<L>("Alignment", kTextAlignmentNames, &L::Alignment, &L::SetAlignment),
          EnumerationProperty<L>("Layout", kTextLayoutNames, &L::Layout, &L::SetLayout),
          CoordinateProperty<L>("TextShiftLeft", &L::TextShiftLeft, &L::SetTextShiftLeft),
          CoordinateProperty<L>("TextShiftTop", &L::TextShiftTop, &L::SetTextShiftTop),
          CoordinateProperty<L>("LineSpace", &L::LineSpace, &L::SetLineSpace),
          CoordinateProperty<L>("TextDownShiftLeft", &L::TextDownShiftLeft,
                                &L::SetTextDownShiftLeft),
          CoordinateProperty<L>("TextDownShiftTop", &L::TextDownShiftTop, &L::SetTextDownShiftTop),
          BooleanProperty<L>("Floating", &L::Floating, &L::SetFloating),
          IntegerProperty<L>("CharShiftAngle", &L::CharShiftAngle, &L::SetCharShiftAngle),
      });
  static const ClassInfo info{"TKepLabel", &InterfaceObject::StaticClass(), properties,
                              [] { return std::unique_ptr<NamedObject>(new Label); }};
  return info;
}

void Label::SetMouseOverPicture(std::string_view picture) {
  mouse_over_picture_ = picture;
  MarkDirty();
}

void Label::SetMouseDownPicture(std::string_view picture) {
  mouse_down_picture_ = picture;
  MarkDirty();
}

void Label::SetFontName(std::string_view name) {
  font_name_ = name;
  Relayout();
}

std::string Label::CaptionText() const {
  return core::Utf8FromUtf16(caption_);
}

void Label::SetCaption(std::string_view text) {
  caption_ = core::Utf16FromUtf8(text);
  Relayout();
}

void Label::SetAlpha(uint8_t alpha) {
  alpha_ = alpha;
  MarkDirty();
}

// A colour changed while the label is shown must reach the screen.
void Label::SetColor(int32_t color) {
  // The bits are kept as they are, so -1 becomes 0xFFFFFFFF.
  color_ = static_cast<uint32_t>(color);
  MarkDirty();
}

void Label::SetMouseOverColor(int32_t color) {
  mouse_over_color_ = static_cast<uint32_t>(color);
  MarkDirty();
}

void Label::SetAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  PositionLines();
}

void Label::SetLayout(TextLayout layout) {
  layout_ = layout;
  PositionLines();
}

void Label::SetTextShiftLeft(int32_t shift) {
  text_shift_left_ = shift;
  PositionLines();
}

void Label::SetTextShiftTop(int32_t shift) {
  text_shift_top_ = shift;
  PositionLines();
}

void Label::SetLineSpace(int32_t space) {
  line_space_ = space;
  PositionLines();
}

void Label::SetFloating(bool floating) {
  floating_ = floating;
  Refresh();
}

void Label::SetCharShiftAngle(int32_t angle) {
  char_shift_angle_ = angle;
  MarkDirty();
}

const Font* Label::TextFont() {
  // A new lookup runs when the name has changed since the last one or the last one found nothing,
  // so a font that appears later is picked up.
  if (font_ != nullptr && font_looked_up_ == font_name_) return font_;
  font_ = FindFont(font_name_);
  font_looked_up_ = font_name_;
  return font_;
}

void Label::SetPicture(std::string_view picture) {
  // A new picture can change the size and the floating indent, so the lines are rebuilt.
  InterfaceObject::SetPicture(picture);
  Relayout();
}

void Label::SetWidth(int32_t width) {
  InterfaceObject::SetWidth(width);
  Relayout();
}

// Not in the original's list; without it a caption set before the height never shows.
void Label::SetHeight(int32_t height) {
  InterfaceObject::SetHeight(height);
  Relayout();
}

void Label::Refresh() {
  InterfaceObject::Refresh();
  // The base refresh may resize the label, so the lines are broken again for the new area.
  Relayout();
}

void Label::Relayout() {
  BreakLines();
  PositionLines();
}

int32_t Label::IndentOfLine(size_t index, const Size& picture) const {
  // Only a floating label with a font and a picture at least one pixel wide indents lines. A
  // line's top is its index times the font height; line spacing is ignored.
  if (!floating_ || font_ == nullptr || picture.width < 1) return 0;
  const int32_t height = font_->Height();
  const int64_t top = static_cast<int64_t>(index) * height;
  const bool beside = PictureY() - 2 * height <= top && top < PictureY() + picture.height - height;
  return beside ? picture.width : 0;
}

void Label::CloseLine(std::u16string_view text, int32_t indent) {
  // Colours, alpha and font name are copies of the values in force when the line is made; changing
  // them later leaves the copies unchanged until the next BreakLines.
  LabelLine& line = lines_.emplace_back();
  line.text = text;
  line.width = font_->TextWidth(text);
  line.spaces = CountSpaces(text);
  line.indented = indent != 0;
  line.colour = color_;
  line.mouse_over_colour = mouse_over_color_;
  line.alpha = alpha_;
  line.font_name = font_name_;
}

void Label::BreakLines() {
  lines_.clear();
  // The size comes from the host directly, not from the size recorded by UpdatePicturePos.
  const Size picture =
      Picture().empty() || Host() == nullptr ? Size{} : Host()->PictureSize(Picture());
  // Any of these leaves the label with no lines, so no text is drawn.
  if (caption_.empty() || font_name_.empty() || Width() <= 0 || Height() <= 0) return;
  if (TextFont() == nullptr) return;
  const std::u16string text = TextToBreak(caption_);
  size_t line_start = 0;
  size_t last_blank = std::u16string::npos;
  int32_t line_width = 0;
  int32_t indent = IndentOfLine(0, picture);
  size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    // Each glyph's own width is added; a line breaks at the first glyph that pushes it past the
    // text area minus this line's indent.
    line_width += font_->TextWidth(std::u16string_view(&text[i], 1));
    if (c == kBlank) last_blank = i;
    if (line_width <= TextAreaWidth() - indent) {
      ++i;
      continue;
    }
    size_t end = 0;
    size_t next = 0;
    if (last_blank == std::u16string::npos) {
      // A word wider than the line is cut inside; a glyph wider than the line stands alone,
      // or the break would never move on.
      end = i > line_start ? i : i + 1;
      next = end;
    } else {
      // Breaking at the last blank: blanks before it are dropped from the line's end and blanks
      // after it are skipped, so the next line starts on a glyph; the glyphs between that start
      // and the overflowing one are measured again.
      end = last_blank;
      while (end > line_start && text[end - 1] == kBlank) --end;
      next = last_blank;
      while (next < text.size() && text[next] == kBlank) ++next;
    }
    CloseLine(std::u16string_view(text).substr(line_start, end - line_start), indent);
    line_start = next;
    i = next;
    line_width = 0;
    last_blank = std::u16string::npos;
    // The indent is decided from the number of lines already closed, so the next line may start or
    // stop wrapping round the picture.
    indent = IndentOfLine(lines_.size(), picture);
  }
  // Whatever is left after the last break becomes the final line; a caption that fits on one line
  // ends up here.
  if (line_start < text.size()) {
    CloseLine(std::u16string_view(text).substr(line_start), indent);
  }
}

void Label::PositionLines() {
  // The mark comes first so that even a label with no lines repaints its old area.
  MarkDirty();
  if (lines_.empty() || TextFont() == nullptr) return;
  const int32_t height = font_->Height();
  const int32_t count = static_cast<int32_t>(lines_.size());
  // Three lines of height 10 with a line space of 2 make a block of 34. Centred in a height of
  // 100, the first line's y is (100 - 34) / 2 = 33 and each next line is 12 lower, plus the top
  // shift.
  const int32_t block = count * height + (count - 1) * line_space_;
  const int32_t picture_width =
      Picture().empty() || Host() == nullptr ? 0 : Host()->PictureSize(Picture()).width;
  for (int32_t i = 0; i < count; ++i) {
    LabelLine& line = lines_[static_cast<size_t>(i)];
    switch (alignment_) {
      case TextAlignment::kLeft:
      case TextAlignment::kJustify:
        line.x = text_shift_left_;
        // Only left-aligned or justified lines beside a picture on the left are pushed right by
        // the picture's width; centred and right-aligned lines ignore the indent.
        if (floating_ && PictureHorizontal() == PictureHAlign::kLeft && line.indented) {
          line.x += picture_width;
        }
        break;
      case TextAlignment::kCenter:
        line.x = (TextAreaWidth() - line.width) / 2 + text_shift_left_;
        break;
      case TextAlignment::kRight:
        line.x = TextAreaWidth() - line.width + text_shift_left_;
        break;
    }
    const int32_t step = (height + line_space_) * i + text_shift_top_;
    switch (layout_) {
      case TextLayout::kTop:
        line.y = step;
        break;
      case TextLayout::kCenter:
        line.y = (Height() - block) / 2 + step;
        break;
      case TextLayout::kBottom:
        line.y = Height() - block + step;
        break;
    }
  }
}

void Label::AppendPictureList(std::vector<std::string>& names) const {
  InterfaceObject::AppendPictureList(names);
  if (!mouse_over_picture_.empty()) names.push_back(mouse_over_picture_);
  if (!mouse_down_picture_.empty()) names.push_back(mouse_down_picture_);
}

void Label::Draw() {
  const std::string* picture = &Picture();
  uint32_t colour = color_;
  int dx = 0;
  int dy = 0;
  // The pressed look shows only while hovering, so a press dragged outside shows the normal
  // picture and colour with no text shift. An empty hover or press picture means no picture is
  // drawn, not the normal one.
  if (hover_) {
    picture = pressed_ ? &mouse_down_picture_ : &mouse_over_picture_;
    colour = mouse_over_color_;
    if (pressed_) {
      dx = text_down_shift_left_;
      dy = text_down_shift_top_;
    }
  }
  GraphicHost* host = Host();
  if (host == nullptr) return;
  if (!picture->empty()) {
    // The base picture's offset, bump map name and alpha are used whichever picture is shown.
    host->Draw(*picture, BumpMapPicture(), Blending(), AbsLeft() + PictureX(),
               AbsTop() + PictureY(), PictureAlpha());
  }
  DrawLines(dx, dy, colour);
}

void Label::DrawLines(int dx, int dy, uint32_t colour) {
  const Font* font = TextFont();
  if (font == nullptr) return;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const LabelLine& line = lines_[i];
    const int x = AbsLeft() + line.x + dx;
    const int y = AbsTop() + line.y + dy;
    // A slant takes precedence over justification, and the last line of a justified block is drawn
    // plain.
    if (char_shift_angle_ != 0) {
      DrawSlanted(*font, line, x, y, colour);
    } else if (alignment_ == TextAlignment::kJustify && i + 1 < lines_.size()) {
      DrawJustified(*font, line, x, y, colour);
    } else {
      font->DrawText(x, y, colour, alpha_, line.text);
    }
  }
}

void Label::DrawJustified(const Font& font, const LabelLine& line, int x, int y,
                          uint32_t colour) const {
  const int32_t extra = TextAreaWidth() - line.width;
  // Lines with no inner blank, or already as wide as the area, are drawn as they are.
  if (line.spaces <= 0 || extra <= 0) {
    font.DrawText(x, y, colour, alpha_, line.text);
    return;
  }
  // An extra of 10 over 3 blanks gives 3 each with 1 left over; the spread test gives that pixel
  // to the third blank, so the blanks widen by 3, 3 and 4.
  const int32_t each = extra / line.spaces;
  const int32_t left_over = extra % line.spaces;
  const std::u16string_view text = line.text;
  int32_t blank = 0;
  size_t word_start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    // Every blank except one in the last position ends a word, so a run of blanks yields empty
    // words, and each blank gets its own share.
    if (i < text.size() && (text[i] != kBlank || i + 1 == text.size())) continue;
    const std::u16string_view word = text.substr(word_start, i - word_start);
    font.DrawText(x, y, colour, alpha_, word);
    x += font.TextWidth(word);
    if (i == text.size()) break;
    // The pixels left over go one each to blanks spread evenly along the line.
    const bool gets_one = (blank + 1) * left_over / line.spaces > blank * left_over / line.spaces;
    x += font.TextWidth(text.substr(i, 1)) + each + (gets_one ? 1 : 0);
    ++blank;
    word_start = i + 1;
  }
}

void Label::DrawSlanted(const Font& font, const LabelLine& line, int x, int y,
                        uint32_t colour) const {
  // Degrees become radians, and each glyph is moved in y by the slope times its x offset from the
  // line start: at 45 degrees, a glyph 20 pixels along is drawn 20 pixels off the line.
  const double slope = std::tan(char_shift_angle_ * 3.14159265358979323846 / 180.0);
  int32_t before = 0;
  for (size_t i = 0; i < line.text.size(); ++i) {
    const std::u16string_view c = std::u16string_view(line.text).substr(i, 1);
    const int shift = static_cast<int>(std::lround(slope * before));
    font.DrawText(x + before, y + shift, colour, alpha_, c);
    before += font.TextWidth(c);
  }
}

void Label::MouseDown(int button, uint32_t, int x, int y) {
  // Only a left-button press inside the label counts, and the event is raised before the pressed
  // state is set.
  if (button != kLeftButton || !Contains(x, y)) return;
  RaiseEvent(UiEvent::kMouseDown);
  pressed_ = true;
  MarkDirty();
  SetCurrentBumpMap(mouse_down_bump_map_);
  // The in-force bump map becomes the pressed one, and the engine is asked for a bump redraw.
  if (InterfaceEngine* engine = UiEngine()) engine->RequestBumpRedraw();
}

void Label::MouseMove(uint32_t shift, int x, int y) {
  InterfaceObject::MouseMove(shift, x, y);
  // Hover is dropped and set again on every move, so each move inside raises kMouseMove again; the
  // second MarkDirty of a frame changes nothing.
  if (hover_) {
    hover_ = false;
    MarkDirty();
  }
  if (Contains(x, y)) {
    RaiseEvent(UiEvent::kMouseMove);
    hover_ = true;
    MarkDirty();
  }
}

void Label::MouseUp(int button, uint32_t, int x, int y) {
  // A release with no press before it is ignored; a release outside ends the press but raises no
  // event.
  if (button != kLeftButton || !pressed_) return;
  pressed_ = false;
  if (!Contains(x, y)) return;
  RaiseEvent(UiEvent::kMouseUp);
  MarkDirty();
  // The in-force bump map returns to the base one set through SetBumpMapPicture.
  SetCurrentBumpMap(BumpMapPicture());
  if (InterfaceEngine* engine = UiEngine()) engine->RequestBumpRedraw();
}

}  // namespace sw::ui
