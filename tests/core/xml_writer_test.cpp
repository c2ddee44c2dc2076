// Writing the tag tree back as indented text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/xml_parser.h"

namespace sw::core {
namespace {

// Writes the whole document through SaveToStream and returns the text.
std::string Saved(XmlParser& parser) {
  std::ostringstream out;
  parser.SaveToStream(out);
  return out.str();
}

// Loads text and writes it back, so each case checks a round trip.
std::string Saved(std::string_view text) {
  XmlParser parser;
  parser.LoadFromText(text);
  return Saved(parser);
}

// A named document and the exact text it must be written back as.
struct WriteCase {
  const char* name;
  std::string text;
  std::string written;

  friend void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }
};

class WriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteTest, WritesBack) {
  EXPECT_EQ(Saved(GetParam().text), GetParam().written);
}

// Each line ends in CR LF, and each level adds one tab. Empty elements end in " />", and short
// text sits inline. Text is escaped, but attribute values are written as read. A head is written
// only when the root is named "xml", and the root's own value never is.
INSTANTIATE_TEST_SUITE_P(
    Documents, WriteTest,
    testing::Values(WriteCase{"EmptyElement", "<a b=\"1\" c=\"two words\"/>",
                              "<a b=\"1\" c=\"two words\" />\r\n"},
                    WriteCase{"ShortTextInline", "<a k=\"v\">\r\n  some text\r\n</a>",
                              "<a k=\"v\">some text</a>\r\n"},
                    WriteCase{"ChildrenOneTabDeeper", "<a><b><c/></b><d>x</d></a>",
                              "<a>\r\n\t<b>\r\n\t\t<c />\r\n\t</b>\r\n\t<d>x</d>\r\n</a>\r\n"},
                    WriteCase{"ShortTextBeforeChildren", "<a><b/>x</a>", "<a>x\t<b />\r\n</a>\r\n"},
                    WriteCase{"TextGetsEntities", "<a>&lt;&amp;lt;'\"&gt;</a>",
                              "<a>&lt;&amp;lt;&apos;&quot;&gt;</a>\r\n"},
                    WriteCase{"AttributeValueStaysRaw", "<a v=\"&amp;&lt;'\"/>",
                              "<a v=\"&amp;&lt;'\" />\r\n"},
                    WriteCase{"HeadWrittenFirst", "<a/><?xml version=\"1.0\" ?><b/>",
                              "<?xml version=\"1.0\"?>\r\n<b />\r\n"},
                    WriteCase{"HeadWithoutAttributes", "<?xml?>", "<?xml?>\r\n"},
                    WriteCase{"OtherHeadNotWritten", "<?php x=\"1\"?><a/>", "<a />\r\n"},
                    WriteCase{"RootNeverWritten", "stray<a/>text", "<a />\r\n"},
                    WriteCase{"Utf8PassesThrough", "<a n=\"\xC3\xA9\">\xE2\x98\x85</a>",
                              "<a n=\"\xC3\xA9\">\xE2\x98\x85</a>\r\n"},
                    WriteCase{"EmptyTreeWritesNothing", "<!-- nothing -->", ""}),
    [](const testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

// The limit is 79 characters inline; from 80 the text gets its own line at the tag's indent, not
// one deeper.
TEST(WriteTest, TextBelowEightyCharactersIsInline) {
  const std::string short_text(79, 'x');
  const std::string long_text(80, 'x');
  EXPECT_EQ(Saved("<r><a>" + short_text + "</a></r>"),
            "<r>\r\n\t<a>" + short_text + "</a>\r\n</r>\r\n");
  EXPECT_EQ(Saved("<r><a>" + long_text + "</a></r>"),
            "<r>\r\n\t<a>\r\n\t" + long_text + "\r\n\t</a>\r\n</r>\r\n");
}

// Long text before children stays at the tag's indent while the children go one tab deeper.
TEST(WriteTest, LongTextBeforeChildrenIsIndentedLikeTheTag) {
  const std::string long_text(90, 'y');
  EXPECT_EQ(Saved("<r><a>" + long_text + "<b/></a></r>"),
            "<r>\r\n\t<a>\r\n\t" + long_text + "\r\n\t\t<b />\r\n\t</a>\r\n</r>\r\n");
}

// SaveToLines keeps the tab indentation but stores lines without CR LF endings.
TEST(WriteTest, SaveToLinesFillsLines) {
  XmlParser parser;
  parser.AddTag("a", "x").AddAttribute("k", "1");
  parser.AddTag("b").AddTag("c");
  parser.SaveToLines();
  EXPECT_EQ(parser.Lines(),
            (std::vector<std::string>{"<a k=\"1\">x</a>", "<b>", "\t<c />", "</b>"}));
}

// In a tree built in code, naming the root "xml" makes it the head with its attributes, and the
// "&" in text is escaped.
TEST(WriteTest, BuiltTreeWithHead) {
  XmlParser parser;
  parser.SetName("xml");
  parser.AddAttribute("version", "1.0");
  parser.AddTag("Players").AddTag("Player", "Ann & Bob");
  EXPECT_EQ(Saved(parser),
            "<?xml version=\"1.0\"?>\r\n<Players>\r\n\t<Player>Ann &amp; Bob</Player>\r\n"
            "</Players>\r\n");
}

// The first write drops the comment, trims text and re-escapes entities; writing that output again
// must change nothing.
TEST(WriteTest, WrittenTextReadsBackToTheSameText) {
  const std::string text =
      "<?xml version=\"1.0\"?>\r\n<!-- c --><KepInterface Version=\"1\">\n<o c=\"TKepLabel\">"
      "<p n=\"Caption\">  a &amp; b\t&lt;c&gt; &amp;amp;apos; </p><p n=\"Long\">" +
      std::string(100, 'z') + "</p></o>tail</KepInterface>";
  const std::string first = Saved(text);
  EXPECT_EQ(Saved(first), first);
}

}  // namespace
}  // namespace sw::core
