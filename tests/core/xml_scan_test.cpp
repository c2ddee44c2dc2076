// The first pass of the reader: raw text into typified lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/xml_parser.h"

namespace sw::core {
namespace {

// One scan case: the name that labels the test and its failure output, the raw text, and the
// expected typified lines.
struct ScanCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;

  // Lets gtest print just the case name instead of dumping the struct's bytes.
  friend void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.name; }
};

class ScanTest : public testing::TestWithParam<ScanCase> {};

// Each typified line is a kind digit plus content. From the cases: 0 text, 1 closing tag, 2 empty
// element, 3 opening tag, 4 head. For example "<a/>" gives "2a".
TEST_P(ScanTest, GivesTypifiedLines) {
  XmlParser parser;
  parser.LoadFromText(GetParam().text);
  EXPECT_EQ(parser.Lines(), GetParam().lines);
}

// Text is trimmed, and CR LF pairs, lone CR or LF and tabs each become one blank. Entities decode
// in one step only, and numeric references stay. Head and closing tags keep their blanks while
// opening tags are trimmed. A '>' inside a quoted value still ends the tag, and a '<' with no '>'
// is dropped and splits the text around it.
INSTANTIATE_TEST_SUITE_P(
    Items, ScanTest,
    testing::Values(
        ScanCase{"EmptyElementKeepsBlankInValue",
                 "<a b=\"1\" c=\"two words\"/>",
                 {"2a b=\"1\" c=\"two words\""}},
        ScanCase{"TextTrimmedBreaksAndTabsBlank", "<a>  x\r\n\ty  </a>", {"3a", "0x  y", "1a"}},
        ScanCase{"LoneLineFeedIsABreak", "<a>x\ny</a>", {"3a", "0x y", "1a"}},
        ScanCase{"LoneCarriageReturnIsABreak", "<a>x\ry</a>", {"3a", "0x y", "1a"}},
        ScanCase{"LineFeedThenCarriageReturnAreTwoBreaks", "<a>x\n\ry</a>", {"3a", "0x  y", "1a"}},
        ScanCase{"OneDecodingStepOnly", "<a>&amp;lt;</a>", {"3a", "0&lt;", "1a"}},
        ScanCase{
            "FiveEntitiesDecoded", "<a>&lt;&gt;&amp;&apos;&quot;</a>", {"3a", "0<>&'\"", "1a"}},
        ScanCase{"NumericReferenceStays", "<a>&#65;</a>", {"3a", "0&#65;", "1a"}},
        ScanCase{"CommentGivesNothing", "<a><!-- <b> -> --></a>", {"3a", "1a"}},
        ScanCase{"CommentNeedsItsOwnEnd", "<!-->x-->y", {"0y"}},
        ScanCase{
            "HeadNotTrimmed", "<?xml\r\n version=\"1.0\" ?><r/>", {"4xml  version=\"1.0\" ", "2r"}},
        ScanCase{"ClosingNotTrimmed", "<a></a\n>", {"3a", "1a "}},
        ScanCase{"OpeningTrimmed", "< a\tb=\"1\"\n>", {"3a b=\"1\""}},
        ScanCase{"EmptyElementTrimmed", "< a />", {"2a"}},
        ScanCase{"UnclosedOpenBracketDropped", "x < y", {"0x", "0y"}},
        ScanCase{"CloseBracketInValueCutsTag", "<a b=\"x>y\">", {"3a b=\"x", "0y\">"}},
        ScanCase{"DocumentTypeIsATag", "<!DOCTYPE html><html/>", {"3!DOCTYPE html", "2html"}},
        ScanCase{"TextAfterLastTag", "<a/> tail ", {"2a", "0tail"}},
        ScanCase{"EmptyDocument", "", {}},
        ScanCase{"OnlyBlanksAndComments", " \r\n<!-- x -->\t", {}}),
    [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

// An unclosed comment or head, and the exact single fault it must record.
struct UnendedCase {
  std::string text;
  std::string fault;

  friend void PrintTo(const UnendedCase& c, std::ostream* out) { *out << c.text; }
};

class UnendedMarkupTest : public testing::TestWithParam<UnendedCase> {};

// One unended comment or head discards the whole document, even the well-formed tags before it.
// The root keeps the name "root". In "<?>" the '?' of "<?" cannot also begin the closing "?>".
TEST_P(UnendedMarkupTest, YieldsAnEmptyTree) {
  XmlParser parser;
  parser.LoadFromText(GetParam().text);
  EXPECT_TRUE(parser.Lines().empty());
  EXPECT_TRUE(parser.Tags().empty());
  EXPECT_TRUE(parser.Attributes().empty());
  EXPECT_EQ(parser.Name(), "root");
  EXPECT_EQ(parser.Faults(), std::vector<std::string>{GetParam().fault});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UnendedMarkupTest,
    testing::Values(
        UnendedCase{"<?xml version=\"1.0\"?><a><b/></a><!-- never ends",
                    "[TKepXMLTag.MakeTypifiedLines] Comments started, but never ended!"},
        UnendedCase{"<a><b/></a><?xml version=\"1.0\">",
                    "[TKepXMLTag.MakeTypifiedLines] XML Head started, but never ended!"},
        UnendedCase{"<a>x</a><?>",
                    "[TKepXMLTag.MakeTypifiedLines] XML Head started, but never "
                    "ended!"}));

// MakeTypifiedLines works on whatever Lines() holds and joins raw lines with a break. So
// "one"/"two" becomes "one two", and the break before ">" leaves the closing tag as "1a ".
TEST(ScanTest, MakeTypifiedLinesJoinsRawLinesWithBreaks) {
  XmlParser parser;
  parser.Lines() = {"<a>one", "two</a", ">"};
  parser.MakeTypifiedLines();
  EXPECT_EQ(parser.Lines(), (std::vector<std::string>{"3a", "0one two", "1a "}));
}

// A long run of '<' with no '>' adds no line after "3a". The still-open a is closed at the end and
// is the only tag.
TEST(ScanTest, ManyUnclosedOpenBracketsStayText) {
  XmlParser parser;
  parser.LoadFromText("<a>" + std::string(100000, '<'));
  EXPECT_EQ(parser.Lines(), std::vector<std::string>{"3a"});
  ASSERT_EQ(parser.Tags().size(), 1u);
}

}  // namespace
}  // namespace sw::core
