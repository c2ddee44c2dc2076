// A one-line text field: typed into while focused, with a caret that blinks, a selection, the
// clipboard, a password mask and filters on what it takes.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/ui/focused_object.h"
#include "engine/ui/font.h"

namespace sw::ui {

enum class InputMode { kNormal, kNumbersOnly };
inline constexpr std::array<std::string_view, 2> kInputModeNames = {"imNormal", "imNumbersOnly"};

class Edit : public FocusedObject {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  const std::string& CursorPicture() const { return cursor_picture_; }
  void SetCursorPicture(std::string_view picture);
  const std::string& FontName() const { return font_name_; }
  void SetFontName(std::string_view name);
  const std::string& CharSet() const { return char_set_; }
  void SetCharSet(std::string_view char_set) { char_set_ = char_set; }
  // UTF-8 in and out; kept as 16-bit characters.
  std::string CaptionText() const;
  void SetCaption(std::string_view text);
  const std::u16string& Caption() const { return text_; }
  uint8_t Alpha() const { return alpha_; }
  void SetAlpha(uint8_t alpha);
  int32_t Color() const { return static_cast<int32_t>(color_); }
  void SetColor(int32_t color);
  std::string PasswordChar() const;
  void SetPasswordChar(std::string_view mask);
  ui::InputMode InputMode() const { return input_mode_; }
  void SetInputMode(ui::InputMode mode);
  std::string ForbiddenChars() const;
  void SetForbiddenChars(std::string_view chars);
  int32_t SelectColor() const { return static_cast<int32_t>(select_color_); }
  void SetSelectColor(int32_t color);
  int32_t TextShiftLeft() const { return text_shift_left_; }
  void SetTextShiftLeft(int32_t shift);
  int32_t TextShiftTop() const { return text_shift_top_; }
  void SetTextShiftTop(int32_t shift);
  int32_t MaxLength() const { return max_length_; }
  void SetMaxLength(int32_t length) { max_length_ = length; }
  int32_t MaxWidth() const { return max_width_; }
  void SetMaxWidth(int32_t width) { max_width_ = width; }
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only) { read_only_ = read_only; }

  // Places count from 1: the caret before the first character is at 1.
  int32_t CaretPos() const { return static_cast<int32_t>(caret_) + 1; }
  int32_t SelStart() const { return static_cast<int32_t>(std::min(anchor_, caret_)) + 1; }
  int32_t SelEnd() const { return static_cast<int32_t>(std::max(anchor_, caret_)) + 1; }
  bool CaretShown() const { return caret_shown_; }

  void SetFocused(bool focused) override;
  void AppendPictureList(std::vector<std::string>& names) const override;
  void Draw() override;
  void Animate() override;
  void KeyDown(int& key, uint32_t shift) override;
  void KeyPress(char16_t& character) override;

 private:
  const Font* TextFont() const;
  // The text as it is drawn and measured: masked when there is a password mask.
  std::u16string Shown(std::u16string_view text) const;
  int32_t ShownWidth(size_t characters) const;
  // The caption without the characters the filters forbid; the caret goes to the end.
  void Refilter();
  bool Takes(char16_t character) const;
  bool Fits(std::u16string_view text) const;
  bool HasSelection() const { return anchor_ != caret_; }
  std::u16string SelectedText() const;
  void DeleteSelection();
  void MoveCaret(size_t place, bool extend);
  // Characters the filters forbid are left out; the rest go in up to the first that no longer
  // fits.
  void InsertText(std::u16string_view text);
  void CopySelection();

  std::string cursor_picture_;
  std::string font_name_ = "KepUnicode";
  std::string char_set_;
  std::u16string text_;
  uint8_t alpha_ = 255;
  uint32_t color_ = 0;
  std::u16string password_char_;
  ui::InputMode input_mode_ = ui::InputMode::kNormal;
  std::u16string forbidden_chars_;
  uint32_t select_color_ = 0;
  int32_t text_shift_left_ = 0;
  int32_t text_shift_top_ = 0;
  int32_t max_length_ = 0;
  int32_t max_width_ = 0;
  bool read_only_ = false;

  size_t caret_ = 0;   // characters before the caret
  size_t anchor_ = 0;  // the other end of the selection
  bool caret_shown_ = true;
};

}  // namespace sw::ui
