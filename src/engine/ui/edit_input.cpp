// What the keyboard and the clipboard do to an edit.
#include <algorithm>

#include "engine/core/utf8.h"
#include "engine/ui/edit.h"
#include "engine/ui/graphic_host.h"

namespace sw::ui {
namespace {

constexpr int kBackspaceKey = 8;
constexpr int kEndKey = 35;
constexpr int kHomeKey = 36;
constexpr int kLeftKey = 37;
constexpr int kRightKey = 39;
constexpr int kDeleteKey = 46;

constexpr char16_t kSelectAll = 1;  // Ctrl+A
constexpr char16_t kCopy = 3;       // Ctrl+C
constexpr char16_t kPaste = 22;     // Ctrl+V
constexpr char16_t kCut = 24;       // Ctrl+X
// Codes below the blank are control characters and are never typed in as text.
constexpr char16_t kFirstPrintable = 32;

}  // namespace

// A character is taken only if it is printable, the font has it, the input mode allows it and it
// is not forbidden; with no font nothing is taken.
bool Edit::Takes(char16_t character) const {
  const Font* font = TextFont();
  const bool digit = u'0' <= character && character <= u'9';
  return character >= kFirstPrintable && font != nullptr && font->HasChar(character) &&
         (input_mode_ != ui::InputMode::kNumbersOnly || digit) &&
         forbidden_chars_.find(character) == std::u16string::npos;
}

bool Edit::Fits(std::u16string_view text) const {
  // A maximum length of 0 or less sets no limit.
  if (max_length_ > 0 && text.size() > static_cast<size_t>(max_length_)) return false;
  if (max_width_ <= 0) return true;
  const Font* font = TextFont();
  // The width must stay strictly below the maximum less the left shift: max 100 and shift 4 allow
  // widths up to 95. A width limit with no font lets nothing fit.
  return font != nullptr && font->TextWidth(Shown(text)) < max_width_ - text_shift_left_;
}

std::u16string Edit::SelectedText() const {
  const size_t from = std::min(anchor_, caret_);
  return text_.substr(from, std::max(anchor_, caret_) - from);
}

void Edit::DeleteSelection() {
  if (!HasSelection()) return;
  const size_t from = std::min(anchor_, caret_);
  text_.erase(from, std::max(anchor_, caret_) - from);
  // Both ends meet where the deleted text began.
  caret_ = from;
  anchor_ = from;
  MarkDirty();
}

void Edit::MoveCaret(size_t place, bool extend) {
  // Clamped to the text's end, so Right at the end stays put.
  caret_ = std::min(place, text_.size());
  // With extend the anchor stays, so Shift plus a move grows or shrinks the selection.
  if (!extend) anchor_ = caret_;
  MarkDirty();
}

void Edit::InsertText(std::u16string_view text) {
  DeleteSelection();
  for (const char16_t c : text) {
    if (!Takes(c)) continue;
    // Each character is tried on a copy. The first one that no longer fits ends the insert, even
    // if a narrower character after it would fit.
    std::u16string longer = text_;
    longer.insert(caret_, 1, c);
    if (!Fits(longer)) break;
    text_ = std::move(longer);
    ++caret_;
  }
  anchor_ = caret_;
  MarkDirty();
}

// A masked text never leaves the edit.
void Edit::CopySelection() {
  GraphicHost* host = Host();
  // Nothing is copied with no host, with a password mask or with an empty selection.
  if (host == nullptr || !password_char_.empty() || !HasSelection()) return;
  host->SetClipboardText(core::Utf8FromUtf16(SelectedText()));
}

void Edit::KeyDown(int& key, uint32_t shift) {
  // A read-only or unfocused edit ignores every key, caret moves included.
  if (read_only_ || !Focused()) return;
  const bool extend = (shift & kShiftKey) != 0;
  switch (key) {
    case kLeftKey:
      MoveCaret(caret_ > 0 ? caret_ - 1 : 0, extend);
      break;
    case kRightKey:
      MoveCaret(caret_ + 1, extend);
      break;
    case kHomeKey:
      MoveCaret(0, extend);
      break;
    case kEndKey:
      MoveCaret(text_.size(), extend);
      break;
    case kBackspaceKey:
      // Without a selection, the character before the caret becomes a one-character selection, so
      // one delete path serves both cases; at 0 nothing goes.
      if (!HasSelection() && caret_ > 0) anchor_ = caret_ - 1;
      DeleteSelection();
      break;
    case kDeleteKey:
      // Likewise the character after the caret; at the end nothing goes.
      if (!HasSelection() && caret_ < text_.size()) anchor_ = caret_ + 1;
      DeleteSelection();
      break;
    default:
      break;
  }
}

void Edit::KeyPress(char16_t& character) {
  if (read_only_ || !Focused()) return;
  switch (character) {
    case kSelectAll:
      // The anchor goes to 0 first; the extending move then takes the caret to the end.
      anchor_ = 0;
      MoveCaret(text_.size(), true);
      break;
    case kCopy:
      CopySelection();
      break;
    case kCut:
      // With a mask, cut does nothing: no copy and no delete.
      if (!password_char_.empty()) break;
      CopySelection();
      DeleteSelection();
      break;
    case kPaste:
      if (const GraphicHost* host = Host()) {
        // Pasted text goes through InsertText, so the filters and the limits cut it as they would
        // typing.
        InsertText(core::Utf16FromUtf8(host->ClipboardText()));
      }
      break;
    default:
      if (Takes(character)) InsertText(std::u16string_view(&character, 1));
      break;
  }
}

}  // namespace sw::ui
