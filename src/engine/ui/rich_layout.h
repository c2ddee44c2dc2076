// Rich captions laid out into lines of segments: runs of text in one colour and one font.
//
// Tags: "$hex" (or a decimal number) pushes a colour, "/$" pops it; "Font NAME [COLOUR]"
// pushes a font of the engine, with a colour when one follows the name, and "/F" pops both;
// "Link Action SCRIPT" ... "/Link" marks a link, set in the label's own font; "BR/" breaks the
// line, "BR N" too with N pixels more below; "HR N" is a rule N pixels thick across the line in
// the colour in force; "Left", "Center", "Right", "Justify" push an alignment and "/Left" (and
// the others) pop it. A line takes the alignment in force when its first character went in.
// Justified lines are those broken by the wrap; a line ended by a break or by the caption stays
// at the left, as in a plain label.
// "Table" starts a block of rows, "/Table" ends it and "BR/" (or "BR N") starts the next row;
// "TLeft N", "TCenter N", "TRight N" start a cell N pixels wide after the row's cells before it,
// its text aligned in it. Rows do not wrap: text wider than its cell runs on to the right, and
// text before a row's first cell starts at the left edge.
// A pop of an empty stack, a tag that does not fit and an unknown tag change nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/font_engine.h"
#include "engine/ui/label.h"

namespace sw::ui {

struct RichSegment {
  int32_t x = 0;  // inside the text area: before the label's text shifts
  int32_t y = 0;
  std::u16string text;
  std::optional<uint32_t> colour;  // none: the label's own colour, as it is when drawn
  std::string font_name;
  const Font* font = nullptr;  // the font of font_name, as long as its engine keeps it
  int32_t width = 0;
  int32_t blanks = 0;
  int link = -1;  // the index of its link's action, or none
};

struct RichLine {
  std::vector<RichSegment> segments;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t rule = 0;  // the thickness of a rule, which has no segments
  std::optional<uint32_t> rule_colour;

  std::u16string Text() const;
};

struct RichText {
  std::vector<RichLine> lines;
  std::vector<std::string> link_actions;
  std::u16string plain;  // the caption as shown, without its tags
};

struct RichTextStyle {
  const FontEngine* fonts = nullptr;
  std::string font_name;  // the label's font: the bottom of the font stack
  int32_t available = 0;  // the width the lines may fill
  TextAlignment alignment = TextAlignment::kLeft;
  int32_t line_space = 0;
};

// No lines when the label's font is missing or there is no room.
RichText LayOutRichText(std::u16string_view caption, const RichTextStyle& style);

}  // namespace sw::ui
