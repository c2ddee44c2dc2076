// Building the tag tree from typified lines, and the tag's own operations.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/xml_error.h"
#include "engine/core/xml_parser.h"

namespace sw::core {
namespace {

// Names of the direct children in order, to check the tree's shape without comparing whole tags.
std::vector<std::string> ChildNames(const XmlTag& tag) {
  std::vector<std::string> names;
  for (const auto& child : tag.Tags()) names.push_back(child->Name());
  return names;
}

// A top-level element becomes a child of the parser itself, which acts as the root tag. Its
// attributes keep source order, and blanks inside quoted values are kept.
TEST(BuildTreeTest, EmptyElementWithAttributes) {
  XmlParser parser;
  parser.LoadFromText("<a b=\"1\" c=\"two words\"/>");
  ASSERT_EQ(parser.Tags().size(), 1u);
  const XmlTag& a = *parser.GetTag(0);
  EXPECT_EQ(a.Name(), "a");
  EXPECT_EQ(a.Value(), "");
  EXPECT_TRUE(a.Tags().empty());
  EXPECT_EQ(a.Parent(), &parser);
  ASSERT_EQ(a.Attributes().size(), 2u);
  EXPECT_EQ(a.GetAttribute(0)->Name(), "b");
  EXPECT_EQ(a.GetAttribute(0)->Value(), "1");
  EXPECT_EQ(a.GetAttribute(1)->Name(), "c");
  EXPECT_EQ(a.GetAttribute(1)->Value(), "two words");
}

// Text "x", then child b, then text "y" inside a shows how text and children interleave.
TEST(BuildTreeTest, NestingTextAndParents) {
  XmlParser parser;
  parser.LoadFromText("<a>x<b><c/></b>y<d k = x\"v\"/></a><e/>");
  EXPECT_EQ(ChildNames(parser), (std::vector<std::string>{"a", "e"}));
  const XmlTag& a = *parser.FindTag("a");
  // A later text in the same element replaces the earlier one.
  EXPECT_EQ(a.Value(), "y");
  EXPECT_EQ(ChildNames(a), (std::vector<std::string>{"b", "d"}));
  // Parent pointers chain back from c through b to a.
  EXPECT_EQ(a.FindTag("b")->FindTag("c")->Parent()->Parent(), &a);
  // Anything between "=" and the opening quote is skipped.
  ASSERT_NE(a.FindTag("d")->FindAttribute("k"), nullptr);
  EXPECT_EQ(a.FindTag("d")->FindAttribute("k")->Value(), "v");
}

// A closing line ends the innermost open tag whatever its name. So "</a>" closes b, "</b>" closes
// a, and c lands at the root.
TEST(BuildTreeTest, ClosingNamesAreNotCompared) {
  XmlParser parser;
  parser.LoadFromText("<a><b></a></b><c/>");
  EXPECT_EQ(ChildNames(parser), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(ChildNames(*parser.FindTag("a")), std::vector<std::string>{"b"});
}

// Closing lines with nothing open are ignored, and text outside every element becomes the root's
// value.
TEST(BuildTreeTest, ExtraClosingAndStrayTextGoToTheRoot) {
  XmlParser parser;
  parser.LoadFromText("</x></y><a/>tail</a>");
  EXPECT_EQ(ChildNames(parser), std::vector<std::string>{"a"});
  EXPECT_EQ(parser.Value(), "tail");
}

// Tags still open at the end are closed implicitly and keep their text.
TEST(BuildTreeTest, TagsLeftOpenAreClosed) {
  XmlParser parser;
  parser.LoadFromText("<a><b>text");
  EXPECT_EQ(parser.FindTag("a")->FindTag("b")->Value(), "text");
}

// The head is not a child: it renames the root to "xml" and gives the root its attributes. The
// "\r\n" after it yields no text and no fault.
TEST(BuildTreeTest, HeadNamesTheRoot) {
  XmlParser parser;
  parser.LoadFromText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a/>");
  EXPECT_EQ(parser.Name(), "xml");
  ASSERT_EQ(parser.Attributes().size(), 2u);
  EXPECT_EQ(parser.FindAttribute("version")->Value(), "1.0");
  EXPECT_EQ(parser.FindAttribute("encoding")->Value(), "UTF-8");
  EXPECT_EQ(ChildNames(parser), std::vector<std::string>{"a"});
  EXPECT_TRUE(parser.Faults().empty());
}

// The untrimmed blank before "?>" leaves an empty attribute slot, which records a fault. The
// attribute read before it is kept.
TEST(BuildTreeTest, HeadEndingInABlankKeepsItsAttributes) {
  XmlParser parser;
  parser.LoadFromText("<?xml version=\"1.0\" ?><a/>");
  EXPECT_EQ(parser.FindAttribute("version")->Value(), "1.0");
  EXPECT_EQ(parser.Faults(),
            std::vector<std::string>{"[TKepXMLTag.AddTagByString] Expected Attribute name but "
                                     "found nothing! Tag name: \"xml\"."});
}

// A head after tags clears the children built so far, so only b, which follows it, remains.
TEST(BuildTreeTest, LateHeadWipesEarlierTags) {
  XmlParser parser;
  parser.LoadFromText("<a/><?xml v=\"1\"?><b/>");
  EXPECT_EQ(parser.Name(), "xml");
  EXPECT_EQ(ChildNames(parser), std::vector<std::string>{"b"});
}

// A head while a and b are open drops both and resumes at the root. So c becomes a root child, the
// stray "</b></a>" are ignored, and d follows.
TEST(BuildTreeTest, HeadInsideAnOpenTagGoesOnAtTheRoot) {
  XmlParser parser;
  parser.LoadFromText("<a><b><?xml?><c>x</c></b></a><d/>");
  EXPECT_EQ(parser.Name(), "xml");
  EXPECT_EQ(ChildNames(parser), (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(parser.FindTag("c")->Value(), "x");
}

// The text of a first tag a that faults, the attributes expected to survive, and the one fault
// message.
struct FaultCase {
  const char* name;
  std::string text;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string fault;

  friend void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }
};

class StartTagFaultTest : public testing::TestWithParam<FaultCase> {};

// Appending "<next/>" shows that parsing continues after the faulted tag.
TEST_P(StartTagFaultTest, KeepsTagAndAttributesReadBefore) {
  XmlParser parser;
  parser.LoadFromText(GetParam().text + "<next/>");
  // Loading goes on after the fault.
  EXPECT_EQ(ChildNames(parser), (std::vector<std::string>{"a", "next"}));
  std::vector<std::pair<std::string, std::string>> attributes;
  for (const XmlAttribute& attribute : parser.GetTag(0)->Attributes()) {
    attributes.emplace_back(attribute.Name(), attribute.Value());
  }
  EXPECT_EQ(attributes, GetParam().attributes);
  EXPECT_EQ(parser.Faults(), std::vector<std::string>{GetParam().fault});
}

// Only double quotes delimit values. A name with no '=', an unquoted value or an unclosed quote
// stops reading at that attribute and keeps the earlier ones. In "ValueNeverClosed" the '>' ends
// the tag before any closing quote.
INSTANTIATE_TEST_SUITE_P(
    Faults, StartTagFaultTest,
    testing::Values(
        FaultCase{"NoEquals",
                  "<a b=\"1\" c/>",
                  {{"b", "1"}},
                  "[TKepXMLTag.AddTagByString] Expected Attribute name but found nothing! Tag "
                  "name: \"a\"."},
        FaultCase{"ValueWithoutQuotes",
                  "<a x=1></a>",
                  {},
                  "[TKepXMLTag.AddTagByString] Expected open \" in Attribute value but found "
                  "nothing! Tag name: \"a\", Attribute name: \"x\"."},
        FaultCase{"ValueNeverClosed",
                  "<a b=\"1\" c=\"2></a>",
                  {{"b", "1"}},
                  "[TKepXMLTag.AddTagByString] Expected closed \" in Attribute value but found "
                  "nothing! Tag name: \"a\", Attribute name: \"c\"."},
        FaultCase{"SingleQuotesDoNotDelimit",
                  "<a b='1'/>",
                  {},
                  "[TKepXMLTag.AddTagByString] Expected open \" in Attribute value but found "
                  "nothing! Tag name: \"a\", Attribute name: \"b\"."}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// Tags whose names the writer could not give back as the same tag are skipped; so is "<>".
class UnwritableNameTest : public testing::TestWithParam<std::string> {};

// The bad tag is dropped with one fault, and r still gets its child k. The fault is checked by
// prefix because the message ends with the offending name.
TEST_P(UnwritableNameTest, IsSkipped) {
  XmlParser parser;
  parser.LoadFromText("<r>" + GetParam() + "<k/></r>");
  EXPECT_EQ(ChildNames(parser), std::vector<std::string>{"r"});
  EXPECT_EQ(ChildNames(*parser.GetTag(0)), std::vector<std::string>{"k"});
  ASSERT_EQ(parser.Faults().size(), 1u);
  EXPECT_TRUE(parser.Faults()[0].starts_with(
      "[TKepParser.BuildTree] Tag skipped, its name cannot be written back: \""));
}

// Names here are empty or blank, start with "/", "?" or "!--", contain "/", or contain a control
// byte.
INSTANTIATE_TEST_SUITE_P(Names, UnwritableNameTest,
                         testing::Values("<>", "< >", "< />", "< /a/>", "< ?a/>", "< !--a/>",
                                         "<a/ />", "<a\x01 =\"1\"/>"));

// "<!DOCTYPE ...>" is an opening tag named "!DOCTYPE" that stays open, so a nests inside it.
TEST(BuildTreeTest, DocumentTypeStaysAnOrdinaryTag) {
  XmlParser parser;
  parser.LoadFromText("<!DOCTYPE x=\"1\"><a/>");
  EXPECT_EQ(ChildNames(parser), std::vector<std::string>{"!DOCTYPE"});
  EXPECT_EQ(ChildNames(*parser.GetTag(0)), std::vector<std::string>{"a"});
}

// BuildTree on lines already built replaces the tree rather than adding to it: the root value
// stays "stray" and saving gives the same lines.
TEST(BuildTreeTest, SecondBuildGivesTheSameTree) {
  XmlParser parser;
  parser.LoadFromText("<?xml version=\"1.0\"?><a b=\"1\">x<c/></a>stray");
  parser.SaveToLines();
  const std::vector<std::string> first = parser.Lines();
  parser.LoadFromText("<?xml version=\"1.0\"?><a b=\"1\">x<c/></a>stray");
  parser.BuildTree();
  EXPECT_EQ(parser.Value(), "stray");
  parser.SaveToLines();
  EXPECT_EQ(parser.Lines(), first);
}

// BuildTree reads Lines() as edited. "0changed" replaces a's text, and the appended "2b ..." line
// adds b at the root after a has closed.
TEST(BuildTreeTest, BuildsFromLinesAsTheCallerLeftThem) {
  XmlParser parser;
  parser.LoadFromText("<a>x</a>");
  parser.Lines()[1] = "0changed";
  parser.Lines().push_back("2b k=\"1\"");
  parser.BuildTree();
  EXPECT_EQ(parser.FindTag("a")->Value(), "changed");
  EXPECT_EQ(parser.FindTag("b")->FindAttribute("k")->Value(), "1");
}

// Each load resets the root to "root" with no attributes, so no head is written afterwards.
TEST(BuildTreeTest, ReloadForgetsAnEarlierHead) {
  XmlParser parser;
  parser.LoadFromText("<?xml version=\"1.0\"?><a/>");
  parser.LoadFromText("<b/>");
  EXPECT_EQ(parser.Name(), "root");
  EXPECT_TRUE(parser.Attributes().empty());
  parser.SaveToLines();
  EXPECT_EQ(parser.Lines(), std::vector<std::string>{"<b />"});
}

// Builds depth unclosed a tags with an empty b innermost, so b is at level depth + 1, counting a
// top-level tag as 1.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a>";
  return text + "<b/>";
}

// Here b sits at level kMaxTagDepth, the deepest nesting accepted.
TEST(BuildTreeTest, NestingUpToTheLimitLoads) {
  XmlParser parser;
  parser.LoadFromText(Nested(XmlParser::kMaxTagDepth - 1));
  EXPECT_NE(parser.FindTagDeep("b"), nullptr);
}

// One level more throws XmlError naming the 1000-level limit. The parser is left empty with the
// root named "root", not holding the earlier "<?xml?><old/>" document.
TEST(BuildTreeTest, NestingBeyondTheLimitIsRefused) {
  XmlParser parser;
  parser.LoadFromText("<?xml?><old/>");
  EXPECT_THROW(
      {
        try {
          parser.LoadFromText(Nested(XmlParser::kMaxTagDepth));
        } catch (const XmlError& error) {
          EXPECT_STREQ(error.what(),
                       "[TKepParser.BuildTree] Tags nested deeper than 1000 levels, document "
                       "refused!");
          // Rethrown so EXPECT_THROW still sees the XmlError after its message is checked.
          throw;
        }
      },
      XmlError);
  EXPECT_TRUE(parser.Tags().empty());
  EXPECT_EQ(parser.Name(), "root");
}

// Text and stream loading both refuse input one byte past kMaxDocumentBytes, even if it is only
// blanks.
TEST(LoadTest, DocumentBeyondTheSizeLimitIsRefused) {
  XmlParser parser;
  const std::string huge(XmlParser::kMaxDocumentBytes + 1, ' ');
  EXPECT_THROW(parser.LoadFromText(huge), XmlError);
  std::istringstream stream(huge);
  EXPECT_THROW(parser.LoadFromStream(stream), XmlError);
}

// A stream gives the same tree as text. GetXMLText(0) writes with CRLF endings, puts the short
// text inline, and a tab leads the first child.
TEST(LoadTest, StreamLoadsLikeText) {
  const std::string text = "<a b=\"1\">x\n<c/></a>";
  XmlParser from_stream;
  std::istringstream stream(text);
  from_stream.LoadFromStream(stream);
  EXPECT_EQ(from_stream.GetTag(0)->GetXMLText(0), "<a b=\"1\">x\t<c />\r\n</a>\r\n");
}

// A path that does not exist and the STARWEAVE_TEST_DATA path, opened as a file, both throw
// XmlError.
TEST(LoadTest, MissingFileOrFolderIsAnError) {
  XmlParser parser;
  EXPECT_THROW(parser.LoadFromFile("/nonexistent/starweave.xml"), XmlError);
  EXPECT_THROW(parser.LoadFromFile(STARWEAVE_TEST_DATA), XmlError);
}

// An out-of-range or negative index gives nullptr, and LastTag on a childless tag does too. An
// attribute's GetText begins with a blank, as it is written inside a tag.
TEST(TagTest, IndexedAccessOutOfRangeGivesNone) {
  XmlTag tag("t");
  tag.AddTag("a");
  tag.AddAttribute("n", "v");
  EXPECT_EQ(tag.GetTag(-1), nullptr);
  EXPECT_EQ(tag.GetTag(1), nullptr);
  EXPECT_EQ(tag.GetAttribute(-1), nullptr);
  EXPECT_EQ(tag.GetAttribute(1), nullptr);
  EXPECT_EQ(tag.GetTag(0)->Name(), "a");
  EXPECT_EQ(tag.GetAttribute(0)->GetText(), " n=\"v\"");
  EXPECT_EQ(XmlTag().LastTag(), nullptr);
}

// Lookups return the first match and compare names case-sensitively; LastTag returns the child
// added last.
TEST(TagTest, FindsFirstMatchCaseSensitively) {
  XmlTag tag("t");
  tag.AddTag("a", "1");
  tag.AddTag("A", "2");
  tag.AddTag("a", "3");
  tag.AddAttribute("k", "1");
  tag.AddAttribute("k", "2");
  EXPECT_EQ(tag.FindTag("a")->Value(), "1");
  EXPECT_EQ(tag.FindTag("A")->Value(), "2");
  EXPECT_EQ(tag.FindTag("b"), nullptr);
  EXPECT_EQ(tag.FindAttribute("k")->Value(), "1");
  EXPECT_EQ(tag.FindAttribute("K"), nullptr);
  EXPECT_EQ(tag.LastTag()->Value(), "3");
}

// FindTagDeep is pre-order: each child and its whole subtree are searched before the next child.
// So the t under a/x wins over a's own t and the root's t.
TEST(TagTest, FindTagDeepSearchesEachChildBeforeTheNext) {
  XmlParser parser;
  parser.LoadFromText("<a><x><t>1</t></x><t>2</t></a><t>3</t>");
  EXPECT_EQ(parser.FindTagDeep("t")->Value(), "1");
  EXPECT_EQ(parser.FindTagDeep("a")->FindTag("t")->Value(), "2");
  EXPECT_EQ(parser.FindTagDeep("none"), nullptr);
}

// DeleteTag uses a 0-based index and ignores out-of-range ones such as 3 and -1.
TEST(TagTest, DeleteAndClear) {
  XmlTag tag("t");
  tag.AddTag("a");
  tag.AddTag("b");
  tag.AddTag("c");
  tag.DeleteTag(3);
  tag.DeleteTag(-1);
  tag.DeleteTag(1);
  EXPECT_EQ(ChildNames(tag), (std::vector<std::string>{"a", "c"}));
  tag.AddAttribute("n", "v");
  tag.ClearTags();
  tag.ClearAttributes();
  EXPECT_TRUE(tag.Tags().empty());
  EXPECT_TRUE(tag.Attributes().empty());
}

// Assign replaces name, value, attributes and children with deep copies and drops the target's old
// content, but keeps the target's parent. Clearing the source first proves the copies are
// independent, and copied children point at their new parents. Assign(nullptr) changes nothing.
TEST(TagTest, AssignCopiesDeeplyAndKeepsParent) {
  XmlParser source;
  source.LoadFromText("<s k=\"1\" k=\"2\">text<c><d/></c><e/></s>");
  XmlTag holder("holder");
  XmlTag& target = holder.AddTag("old", "gone");
  target.AddTag("lost");
  target.AddAttribute("lost", "x");
  target.Assign(source.GetTag(0));
  source.ClearTags();
  EXPECT_EQ(target.Parent(), &holder);
  EXPECT_EQ(target.GetXMLText(0),
            "<s k=\"1\" k=\"2\">text\t<c>\r\n\t\t<d />\r\n\t</c>\r\n\t<e />\r\n</s>\r\n");
  EXPECT_EQ(target.FindTag("c")->Parent(), &target);
  EXPECT_EQ(target.FindTag("c")->FindTag("d")->Parent(), target.FindTag("c"));
  target.Assign(nullptr);
  EXPECT_EQ(target.Name(), "s");
}

// Assigning from an own child works even though that child is among what gets replaced; its child
// g is re-parented to tag. Assigning a tag to itself changes nothing.
TEST(TagTest, AssignFromOwnChild) {
  XmlTag tag("t");
  XmlTag& child = tag.AddTag("c", "v");
  child.AddTag("g");
  tag.Assign(&child);
  EXPECT_EQ(tag.Name(), "c");
  EXPECT_EQ(tag.Value(), "v");
  EXPECT_EQ(ChildNames(tag), std::vector<std::string>{"g"});
  EXPECT_EQ(tag.GetTag(0)->Parent(), &tag);
  tag.Assign(&tag);
  EXPECT_EQ(ChildNames(tag), std::vector<std::string>{"g"});
}

// AddTagByString parses a name and its attributes into a new child. It returns "" on success or
// the fault text, and even on a fault the child ("x") is still added.
TEST(TagTest, AddTagByStringReturnsItsFault) {
  XmlTag tag("t");
  EXPECT_EQ(tag.AddTagByString("a b=\"1\" c=\"2\""), "");
  EXPECT_EQ(tag.LastTag()->Attributes().size(), 2u);
  EXPECT_EQ(tag.AddTagByString("plain"), "");
  EXPECT_EQ(tag.LastTag()->Name(), "plain");
  EXPECT_NE(tag.AddTagByString("x y"), "");
  EXPECT_EQ(ChildNames(tag), (std::vector<std::string>{"a", "plain", "x"}));
}

}  // namespace
}  // namespace sw::core
