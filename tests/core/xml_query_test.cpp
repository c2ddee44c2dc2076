// The query syntax of FindTagByQuery and FindAttributeByQuery.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/xml_parser.h"

namespace sw::core {
namespace {

class QueryTest : public testing::Test {
 protected:
  void SetUp() override {
    parser_.LoadFromText(
        "<r>"
        "<o c=\"TKepButton\" n=\"x\">first</o>"
        "<p c=\"TKepDefaults\"/>"
        "<o c=\"TKepDefaults\">second</o>"
        "<o a=\"1\" c=\"X\"/>"
        "</r>"
        "<t k=\"0\" m=\"1\" k=\"2\"/>");
  }

  // Index of the found child of r, -1 for none.
  int FoundChild(const std::string& query) const {
    const XmlTag& r = *parser_.FindTag("r");
    const XmlTag* found = r.FindTagByQuery(query);
    for (int i = 0; i < static_cast<int>(r.Tags().size()); ++i) {
      if (r.GetTag(i) == found) return i;
    }
    return -1;
  }

  // Index of the found attribute of t, -1 for none.
  int FoundAttribute(const std::string& query) const {
    const XmlTag& t = *parser_.FindTag("t");
    const XmlAttribute* found = t.FindAttributeByQuery(query);
    for (int i = 0; i < static_cast<int>(t.Attributes().size()); ++i) {
      if (t.GetAttribute(i) == found) return i;
    }
    return -1;
  }

  XmlParser parser_;
};

TEST_F(QueryTest, FindTagByQuery) {
  const std::pair<std::string, int> cases[] = {
      {"", 0},
      {"o", 0},
      {"p", 1},
      {"q", -1},
      {"o(c\"TKepDefaults\")", 2},  // not p, which only has the attribute
      {"(c\"TKepDefaults\")", 1},
      {"(a)", 3},
      {"o\"second\"", 2},
      {"\"second\"", 2},
      {"o(c\"TKepButton\")\"second\"", -1},  // all parts must hold for the same child
      {"o[2]", 2},
      {"o[1]", -1},
      {"[1]", 1},
      {"o[9]", 0},   // an index out of range is ignored
      {"o[-1]", 0},  // so is one that is not a whole number at least 0
      {"o[x]", 0},
      {"o(c\"X\")[3]", 3},
      {"o(c\"X\")[2]", -1},
      {"o()", 0},
  };
  for (const auto& [query, expected] : cases) {
    EXPECT_EQ(FoundChild(query), expected) << "query " << query;
  }
}

TEST_F(QueryTest, FindAttributeByQuery) {
  const std::pair<std::string, int> cases[] = {
      {"", 0},
      {"k", 0},
      {"m", 1},
      {"K", -1},
      {"k\"2\"", 2},
      {"\"1\"", 1},
      {"k\"1\"", -1},  // all parts must hold for the same
                       // attribute
      {"k[2]", 2},
      {"k[1]", -1},
      {"[1]", 1},
      {"[5]", 0},
      {"k[2]\"0\"", -1},
      {"k[0]\"0\"", 0},
      {"k\"\"", -1},  // an empty value is no part: the name
                      // stays k""
  };
  for (const auto& [query, expected] : cases) {
    EXPECT_EQ(FoundAttribute(query), expected) << "query " << query;
  }
}

TEST_F(QueryTest, TagWithoutAttributesFindsNone) {
  EXPECT_EQ(parser_.FindAttributeByQuery(""), nullptr);
  EXPECT_EQ(parser_.FindAttributeByQuery("k"), nullptr);
}

TEST_F(QueryTest, MutableLookupsReturnTheSameTag) {
  XmlTag* found = parser_.FindTag("r")->FindTagByQuery("o(c\"X\")");
  ASSERT_NE(found, nullptr);
  found->SetValue("changed");
  EXPECT_EQ(parser_.FindTag("r")->GetTag(3)->Value(), "changed");
}

}  // namespace
}  // namespace sw::core
