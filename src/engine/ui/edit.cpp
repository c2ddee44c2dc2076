/*
 * The edit's properties and drawing. Text is held as UTF-16 in text_, with caret_ and anchor_ as
 * indices into it. Setters that change the text or its filters go through Refilter, and the rest
 * only store the value and mark the edit dirty. Drawing and measuring always use the shown text
 * (masked when there is a password mask), so selection and caret line up with what is on screen.
 * Animate flips the caret's visibility on a fixed half-period of the host's tick count.
 */
#include "engine/ui/edit.h"

#include <algorithm>

#include "engine/core/utf8.h"
#include "engine/ui/font_engine.h"
#include "engine/ui/graphic_host.h"
#include "engine/ui/interface_engine.h"

namespace sw::ui {
namespace {

// Half of one blink: tick 1250 gives 1250 / 500 = 2, even, so the caret is shown.
constexpr uint32_t kBlinkMs = 500;

}  // namespace

const ClassInfo& Edit::StaticClass() {
  using E = Edit;
  static const PropertyTable properties(
      &FocusedObject::StaticClass().properties,
      {
          StringProperty<E>("CursorPicture", &E::CursorPicture, &E::SetCursorPicture),
          StringProperty<E>("FontName", &E::FontName, &E::SetFontName),
          StringProperty<E>("CharSet", &E::CharSet, &E::SetCharSet),
          StringProperty<E>("Caption", &E::CaptionText, &E::SetCaption),
          ByteProperty<E>("Alpha", &E::Alpha, &E::SetAlpha),
          IntegerProperty<E>("Color", &E::Color, &E::SetColor),
          StringProperty<E>("PasswordChar", &E::PasswordChar, &E::SetPasswordChar),
          EnumerationProperty<E>("InputMode", kInputModeNames, &E::InputMode, &E::SetInputMode),
          StringProperty<E>("ForbiddenChars", &E::ForbiddenChars, &E::SetForbiddenChars),
          IntegerProperty<E>("SelectColor", &E::SelectColor, &E::SetSelectColor),
          CoordinateProperty<E>("TextShiftLeft", &E::TextShiftLeft, &E::SetTextShiftLeft),
          CoordinateProperty<E>("TextShiftTop", &E::TextShiftTop, &E::SetTextShiftTop),
          IntegerProperty<E>("MaxLength", &E::MaxLength, &E::SetMaxLength),
          CoordinateProperty<E>("MaxWidth", &E::MaxWidth, &E::SetMaxWidth),
          BooleanProperty<E>("ReadOnly", &E::ReadOnly, &E::SetReadOnly),
      });
  static const ClassInfo info{"TKepEdit", &FocusedObject::StaticClass(), properties,
                              [] { return std::unique_ptr<NamedObject>(new Edit); }};
  return info;
}

void Edit::SetCursorPicture(std::string_view picture) {
  cursor_picture_ = picture;
  MarkDirty();
}

void Edit::SetFontName(std::string_view name) {
  font_name_ = name;
  MarkDirty();
}

std::string Edit::CaptionText() const {
  return core::Utf8FromUtf16(text_);
}

void Edit::SetCaption(std::string_view text) {
  text_ = core::Utf16FromUtf8(text);
  // A caption from a file or from code is filtered too, and the caret moves to its end.
  Refilter();
}

void Edit::SetAlpha(uint8_t alpha) {
  alpha_ = alpha;
  MarkDirty();
}

void Edit::SetColor(int32_t color) {
  // Kept unsigned, and the getter casts back, so the bit pattern survives a round trip.
  color_ = static_cast<uint32_t>(color);
  MarkDirty();
}

std::string Edit::PasswordChar() const {
  return core::Utf8FromUtf16(password_char_);
}

void Edit::SetPasswordChar(std::string_view mask) {
  password_char_ = core::Utf16FromUtf8(mask);
  MarkDirty();
}

void Edit::SetInputMode(ui::InputMode mode) {
  input_mode_ = mode;
  Refilter();
}

std::string Edit::ForbiddenChars() const {
  return core::Utf8FromUtf16(forbidden_chars_);
}

void Edit::SetForbiddenChars(std::string_view chars) {
  forbidden_chars_ = core::Utf16FromUtf8(chars);
  Refilter();
}

void Edit::SetSelectColor(int32_t color) {
  select_color_ = static_cast<uint32_t>(color);
  MarkDirty();
}

void Edit::SetTextShiftLeft(int32_t shift) {
  text_shift_left_ = shift;
  MarkDirty();
}

void Edit::SetTextShiftTop(int32_t shift) {
  text_shift_top_ = shift;
  MarkDirty();
}

void Edit::Refilter() {
  // In numbers-only mode every character outside 0 to 9 goes, as does every forbidden one: "a1b2"
  // becomes "12".
  std::erase_if(text_, [this](char16_t c) {
    const bool digit = u'0' <= c && c <= u'9';
    return (input_mode_ == ui::InputMode::kNumbersOnly && !digit) ||
           forbidden_chars_.find(c) != std::u16string::npos;
  });
  // The old indices may lie past the shortened text, so the caret goes to the end and the
  // selection is emptied.
  caret_ = text_.size();
  anchor_ = caret_;
  MarkDirty();
}

const Font* Edit::TextFont() const {
  return FindFont(font_name_);
}

std::u16string Edit::Shown(std::u16string_view text) const {
  if (password_char_.empty()) return std::u16string(text);
  // One mask character for each character, and only the first character of the mask is used: "*#"
  // over three characters shows "***".
  return std::u16string(text.size(), password_char_.front());
}

int32_t Edit::ShownWidth(size_t characters) const {
  const Font* font = TextFont();
  // Width of the first `characters` shown characters; 0 without a font.
  return font != nullptr ? font->TextWidth(Shown(std::u16string_view(text_).substr(0, characters)))
                         : 0;
}

void Edit::SetFocused(bool focused) {
  // Taken before the base call, which changes what Focused() returns.
  const bool gained = focused && !Focused();
  FocusedObject::SetFocused(focused);
  if (gained) {
    // Gaining focus selects the whole text with the caret at its end.
    anchor_ = 0;
    caret_ = text_.size();
  } else if (!focused) {
    // Losing focus drops the selection and keeps the caret; a repeated SetFocused(true) changes
    // neither.
    anchor_ = caret_;
  }
}

void Edit::AppendPictureList(std::vector<std::string>& names) const {
  FocusedObject::AppendPictureList(names);
  // Lists the cursor picture with the base's pictures, so it is known alongside them.
  if (!cursor_picture_.empty()) names.push_back(cursor_picture_);
}

void Edit::Draw() {
  FocusedObject::Draw();
  GraphicHost* host = Host();
  const Font* font = TextFont();
  if (host == nullptr || font == nullptr) return;
  const int x = AbsLeft() + text_shift_left_;
  const int y = AbsTop() + text_shift_top_;
  const int height = font->Height();
  // The selection band runs from the lower end to the higher and is filled before the text, so it
  // lies beneath it.
  if (HasSelection()) {
    const int from = x + ShownWidth(std::min(anchor_, caret_));
    const int to = x + ShownWidth(std::max(anchor_, caret_));
    host->FillRect({from, y, to, y + height}, select_color_, alpha_);
  }
  font->DrawText(x, y, color_, alpha_, Shown(text_));
  // The caret shows only while focused and in the shown half of the blink.
  if (!Focused() || !caret_shown_) return;
  const int caret_x = x + ShownWidth(caret_);
  if (cursor_picture_.empty()) {
    // With no cursor picture the caret is a one-pixel bar in the text colour, as tall as the font.
    host->FillRect({caret_x, y, caret_x + 1, y + height}, color_, alpha_);
  } else {
    host->Draw(cursor_picture_, {}, BlendingMode::kNormal, caret_x, y, alpha_);
  }
}

void Edit::Animate() {
  const GraphicHost* host = Host();
  if (host == nullptr) return;
  const bool shown = host->TickCount() / kBlinkMs % 2 == 0;
  if (shown == caret_shown_) return;
  caret_shown_ = shown;
  // The phase is tracked even while unfocused, but the edit is repainted only when focused.
  if (Focused()) MarkDirty();
}

}  // namespace sw::ui
