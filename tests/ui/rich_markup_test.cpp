#include "engine/ui/rich_markup.h"

#include <gtest/gtest.h>

namespace sw::ui {
namespace {

MarkupPiece T(std::u16string text) {
  return {false, std::move(text)};
}
MarkupPiece Tag(std::u16string text) {
  return {true, std::move(text)};
}

TEST(RichMarkup, SplitsTextFromTagsAndReadsTheirEscapesAndFaults) {
  const std::pair<std::u16string, std::vector<MarkupPiece>> cases[] = {
      {u"ab{$FF}cd{/$}", {T(u"ab"), Tag(u"$FF"), T(u"cd"), Tag(u"/$")}},
      {u"a{{b{{", {T(u"a{b{")}},
      {u"x{{$1}y", {T(u"x{$1}y")}},
      {u"}a}", {T(u"}a}")}},
      // An unclosed tag is shown as written, to the end and no further.
      {u"ab{$FF", {T(u"ab{$FF")}},
      {u"{", {T(u"{")}},
      {u"a{}b", {T(u"a"), Tag(u""), T(u"b")}},
      // Blanks between tags only are dropped; before text or an escape they stay.
      {u"{Center}  {$1} {BR/}x", {Tag(u"Center"), Tag(u"$1"), Tag(u"BR/"), T(u"x")}},
      {u"{$1} x {$2}", {Tag(u"$1"), T(u" x "), Tag(u"$2")}},
      {u"{$1} {{", {Tag(u"$1"), T(u" {")}},
      {u"{$1} ", {Tag(u"$1"), T(u" ")}},
      {u"a\r\nb\tc\rd\ne", {T(u"a b c d e")}},
      {u"{Link Action A=\"1\";}", {Tag(u"Link Action A=\"1\";")}},
  };
  for (const auto& [caption, pieces] : cases) {
    EXPECT_EQ(SplitMarkup(caption), pieces) << std::string(caption.begin(), caption.end());
  }
}

}  // namespace
}  // namespace sw::ui
