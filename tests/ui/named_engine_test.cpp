/*
 * Exercises the engine's store of named objects: creating them by class name, keeping names
 * unique, deleting by index, linking objects to their parents and converting property text by
 * type. Each test builds a fresh EngineFixture, so indexes start from zero. Parent links are
 * checked after ResolveParents, once every named parent has been created.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include "engine/ui/tab_form.h"
#include "engine/ui/ui_error.h"
#include "ui/ui_fixture.h"

namespace sw::ui {
namespace {

using testing::EngineFixture;

TEST(NamedEngine, CreatesOnlyRegisteredClassesByExactName) {
  EngineFixture f;
  // CreateObject returns the new object's index, or -1 when the class name is not registered.
  // Names must match exactly, so base classes and lower-case spellings are refused.
  EXPECT_EQ(f.engine.CreateObject("A", "Screen", "TKepForm"), 0);
  EXPECT_EQ(f.engine.CreateObject("B", "A", "TKepTabForm"), 1);
  EXPECT_EQ(f.engine.CreateObject("C", "A", "TKepObject"), 2);
  for (const char* unknown : {"TKepInterfaceObject", "TKepFocusedObject", "tkepform", "TKepNone"}) {
    EXPECT_EQ(f.engine.CreateObject("X", "A", unknown), -1) << unknown;
  }
  // Refused classes add no object.
  EXPECT_EQ(f.engine.Objects().size(), 3u);
  EXPECT_EQ(&f.engine.Objects()[1]->Class(), &TabForm::StaticClass());
}

TEST(NamedEngine, TakenNameThrowsAndLeavesTheNewObjectUnnamed) {
  EngineFixture f;
  f.engine.CreateObject("Title", "Screen", "TKepForm");
  try {
    // The clash throws, yet the new object stays in the list without a name, as the size check
    // below shows.
    f.engine.CreateObject("Title", "Screen", "TKepForm");
    FAIL() << "no error";
  } catch (const UiError& error) {
    EXPECT_STREQ(error.what(), "[TKepBaseClasses.SetName] The name \"Title\" is present !");
  }
  ASSERT_EQ(f.engine.Objects().size(), 2u);
  EXPECT_EQ(f.engine.Objects()[1]->Name(), "");
  EXPECT_EQ(f.engine.FindObject("Title"), f.engine.Objects()[0].get());
  // Renaming to its own name is no clash; names differing in case may live side by side.
  f.engine.Objects()[0]->SetName("Title");
  EXPECT_EQ(f.engine.CreateObject("title", "Screen", "TKepForm"), 2);
  EXPECT_EQ(f.engine.IndexOfObject("title"), 2);
  EXPECT_EQ(f.engine.IndexOfObject("TITLE"), -1);
  // FindObject with an empty name finds the unnamed object left behind by the clash.
  EXPECT_EQ(f.engine.FindObject(""), f.engine.Objects()[1].get());
}

TEST(NamedEngine, DeletingAtAnIndexClosesTheGapAndLeavesNoParentDangling) {
  EngineFixture f;
  f.engine.CreateObject("W", "Screen", "TKepForm");
  f.engine.CreateObject("W_A", "W", "TKepForm");
  f.engine.CreateObject("W_B", "W", "TKepForm");
  f.engine.ResolveParents();
  NamedObject* a = f.engine.FindObject("W_A");
  ASSERT_EQ(a->Parent(), f.engine.FindObject("W"));
  // Removing W shifts the later objects down by one and clears the parent link that pointed at W.
  f.engine.DeleteObjectAt(0);
  EXPECT_EQ(f.engine.IndexOfObject("W_A"), 0);
  EXPECT_EQ(f.engine.IndexOfObject("W_B"), 1);
  EXPECT_EQ(a->Parent(), nullptr);
  // Out-of-range indexes, whether too high or negative, are ignored.
  f.engine.DeleteObjectAt(5);
  f.engine.DeleteObjectAt(-1);
  EXPECT_EQ(f.engine.Objects().size(), 2u);
  EXPECT_EQ(f.engine.FindObject("W"), nullptr);
}

TEST(NamedEngine, ParentsThatFormARingAreCut) {
  EngineFixture f;
  f.engine.CreateObject("A", "B", "TKepForm");
  f.engine.CreateObject("B", "A", "TKepForm");
  f.engine.CreateObject("C", "C", "TKepForm");
  // A and B name each other and C names itself. After resolving, no chain of parents may loop,
  // which the test checks by walking fewer than three steps.
  f.engine.ResolveParents();
  for (const auto& object : f.engine.Objects()) {
    int steps = 0;
    for (const NamedObject* at = object->Parent(); at != nullptr; at = at->Parent()) {
      ASSERT_LT(++steps, 3) << object->Name();
    }
  }
  // A self-parent is cut to null.
  EXPECT_EQ(f.engine.FindObject("C")->Parent(), nullptr);
}

// Only an object inside the ring is its own ancestor: one that merely leads into it keeps its
// parent, whatever the order the objects were made in.
TEST(NamedEngine, AnObjectLeadingIntoARingKeepsItsParent) {
  EngineFixture f;
  f.engine.CreateObject("A", "B", "TKepForm");
  f.engine.CreateObject("B", "C", "TKepForm");
  f.engine.CreateObject("C", "B", "TKepForm");
  f.engine.ResolveParents();
  // A points into the B-C ring without being part of it, so its link survives. At least one link
  // inside the ring is cut, and which one is left open.
  EXPECT_EQ(f.engine.FindObject("A")->Parent(), f.engine.FindObject("B"));
  EXPECT_TRUE(f.engine.FindObject("B")->Parent() == nullptr ||
              f.engine.FindObject("C")->Parent() == nullptr);
}

struct PropertyCase {
  const char* property;
  const char* value;
  const char* read_back;  // null when the value is refused
};

TEST(NamedEngine, PropertiesConvertTheirTextByType) {
  // Integers are trimmed and limited to -1000000..1000000; Tag has no such limit, and each
  // HeadLine field is checked too. PictureAlpha takes 0..255. Booleans ignore case and read back
  // as True or False. Enum names must match case exactly. HeadLine fills missing fields with 0.
  const PropertyCase cases[] = {
      {"Left", "120", "120"},
      {"left", "-7", "-7"},  // names ignore letter case
      {"Left", " 15 ", "15"},
      {"Left", "12a", nullptr},
      {"Left", "", nullptr},
      {"Left", "99999999999", nullptr},
      {"PictureAlpha", "200", "200"},
      {"PictureAlpha", "256", nullptr},
      {"Left", "1000000", "1000000"},
      {"Width", "1000001", nullptr},
      {"Tag", "1000001", "1000001"},
      {"HeadLine", "0;0;2000000;20;", nullptr},
      {"Visible", "True", "True"},
      {"Visible", "true", "True"},
      {"Visible", "FALSE", "False"},
      {"Visible", "yes", nullptr},
      {"HAlign", "haCenter", "haCenter"},
      {"HAlign", "hacenter", nullptr},
      {"BlendingMode", "bmAvrBump", "bmAvrBump"},
      {"Picture", "Panel.png", "Panel.png"},
      {"HeadLine", "1;2;300;20;", "1;2;300;20;"},
      {"HeadLine", "5;6;", "5;6;0;0;"},
      {"HeadLine", "x;", nullptr},
      {"Tag", "-3", "-3"},
  };
  for (const PropertyCase& c : cases) {
    // A fresh engine per case ensures a refused value cannot leave an earlier value to be read
    // back.
    EngineFixture f;
    f.engine.CreateObject("W", "Screen", "TKepForm");
    // A null read_back means the setter must throw UiError.
    if (c.read_back == nullptr) {
      EXPECT_THROW(f.engine.SetObjectProperty("W", c.property, c.value), UiError)
          << c.property << "=" << c.value;
    } else {
      EXPECT_TRUE(f.engine.SetObjectProperty("W", c.property, c.value));
      EXPECT_EQ(f.Get("W", c.property), c.read_back) << c.property << "=" << c.value;
    }
  }
}

TEST(NamedEngine, PropertyErrorsNameTheObjectThePropertyAndTheValue) {
  EngineFixture f;
  f.engine.CreateObject("W", "Screen", "TKepForm");
  // An unknown object is reported by a false return or an empty value, not by a throw.
  EXPECT_FALSE(f.engine.SetObjectProperty("Missing", "Left", "1"));
  EXPECT_FALSE(f.engine.GetObjectProperty("Missing", "Left").has_value());
  // Every message names the method, object, property and raw value, then gives the reason.
  const char* const kPrefix = "[TKepEngine.SetObjectProperty] Object \"W\", property ";
  const std::tuple<const char*, const char*, std::string> cases[] = {
      {"Lfet", "3", std::string(kPrefix) + "\"Lfet\", value \"3\": unknown property"},
      {"Width", "3x",
       std::string(kPrefix) + "\"Width\", value \"3x\": '3x' is not a valid "
                              "integer value"},
      {"Top", "-3000000",
       std::string(kPrefix) + "\"Top\", value \"-3000000\": '-3000000' is out of range "
                              "(-1000000 to 1000000)"},
      {"HAlign", "haMiddle",
       std::string(kPrefix) + "\"HAlign\", value \"haMiddle\": Invalid property element"},
  };
  for (const auto& [property, value, text] : cases) {
    try {
      f.engine.SetObjectProperty("W", property, value);
      ADD_FAILURE() << property << " took " << value;
    } catch (const UiError& error) {
      EXPECT_EQ(error.what(), text);
    }
  }
}

}  // namespace
}  // namespace sw::ui
