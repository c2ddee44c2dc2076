/*
 * Checks interface loading. LoadError runs a text through a fresh engine and returns the UiError
 * message, or "<loaded>" when nothing is thrown. The cases cover rejected XML shapes and their
 * prefixed messages, objects whose parent is named later in the file, DefLine defaults, the
 * picture list, realignment after a screen size change and documents nested too deep. Objects are
 * written with the fixture's Li, Obj, Window and Child helpers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ui_error.h"
#include "ui/ui_fixture.h"

namespace sw::ui {
namespace {

using ::testing::ElementsAre;
using namespace testing;

// Each call gets its own EngineFixture, so no case sees objects left by another; the
// duplicate-name row depends on this.
std::string LoadError(const std::string& text) {
  EngineFixture f;
  try {
    f.engine.LoadInterface(text);
  } catch (const UiError& error) {
    return error.what();
  }
  return "<loaded>";
}

TEST(InterfaceLoading, EveryFaultOfTheFileStopsTheLoadWithItsText) {
  // c prefixes faults found before a class is known, and k adds the class name once the <o> tag's
  // c attribute has been read.
  const std::string c = "[TKepInterfaceEngine.CreateInterfaceObjects] ";
  const std::string k = c + "[ClassName:TKepForm] ";
  // Each pair is an input text and the exact message expected. The rows built with the helpers
  // fail after the XML shape has passed: in DefLine parsing, in naming, or in setting a property.
  const std::pair<std::string, std::string> cases[] = {
      {"", c + "XML file does not has tags!"},
      {"<Other><o c=\"TKepForm\"/></Other>", c + "XML file does not has \"KepInterface\" tag!"},
      {"<KepInterface><x c=\"TKepForm\"/></KepInterface>",
       c + "KepInterface XML file contains wrong tag!"},
      {"<KepInterface><o c=\"TKepForm\" d=\"1\"><p n=\"Name\">A</p></o></KepInterface>",
       c + "Tag <o> has wrong number of attributes!"},
      {"<KepInterface><o k=\"TKepForm\"><p n=\"Name\">A</p></o></KepInterface>",
       c + "Tag <o> does not has \"c\" attribute!"},
      {"<KepInterface><o c=\"TKepForm\"></o></KepInterface>", c + "Tag <o> does not has subtags!"},
      {"<KepInterface><o c=\"TKepForm\"><q n=\"Name\">A</q></o></KepInterface>",
       k + "Tag <o> contains wrong subtag!"},
      {"<KepInterface><o c=\"TKepForm\"><p n=\"Name\" m=\"1\">A</p></o></KepInterface>",
       k + "Tag <p> has wrong number of attributes!"},
      {"<KepInterface><o c=\"TKepForm\"><p m=\"Name\">A</p></o></KepInterface>",
       k + "Tag <p> does not has \"n\" attribute!"},
      {"<KepInterface><o c=\"TKepDefaults\"><p n=\"Line\">a;b;c</p></o></KepInterface>",
       c + "[ClassName:TKepDefaults] Tag <p> has wrong \"n\" attribute value!"},
      {Li({Obj("TKepForm", {{"Name", "A"}})}),
       k + "Attribute <n> does not has Name: \"ParentName\" or \"Name\"!"},
      {Li({Obj("TKepDefaults", {{"DefLine", "TKepForm;Left"}})}),
       "[TKepInterfaceEngine.DefLinePars] \";\" not found!"},
      {Li({Obj("TKepDefaults", {{"DefLine", ";Left;3"}})}),
       "[TKepInterfaceEngine.ApplyDefaultLine] DefLine does not have 3 parameters!"},
      {Li({Window("A"), Window("A")}), "[TKepBaseClasses.SetName] The name \"A\" is present !"},
      {Li({Window("A", {{"Left", "x"}})}),
       "[TKepEngine.SetObjectProperty] Object \"A\", property \"Left\", value \"x\": 'x' is not "
       "a valid integer value"},
  };
  // Streaming the text makes a failing row name its input.
  for (const auto& [text, error] : cases) EXPECT_EQ(LoadError(text), error) << text;
}

TEST(InterfaceLoading, AnEmptyInterfaceTagCreatesNothing) {
  EngineFixture f;
  // An interface tag with no objects loads without error, and its Version attribute shows up in
  // GetInfo.
  f.engine.LoadInterface("<KepInterface Version=\"2.5\"></KepInterface>");
  EXPECT_TRUE(f.engine.Objects().empty());
  EXPECT_EQ(f.engine.GetInfo(),
            "KepInterfaceInfo:\r\n\t\tKepInterafce XML file: V2.5\r\n\t\tKepInterfaceEngine: "
            "V3.08 (23.12.05)\r\n\t\tKepInterfaceClasses: V3.12 (27.09.05)");
}

TEST(InterfaceLoading, ObjectsTakeTheirPropertiesAndParentsNamedLater) {
  EngineFixture f;
  f.engine.LoadInterface(Li({
      Child("W_Page", "W", {{"Left", "10"}, {"Top", "5"}, {"Visible", "True"}}),
      Window("W", {{"Left", "100"}, {"Top", "50"}, {"Width", "300"}}),
      Obj("TKepSpinner", {{"Name", "W_Label"}, {"ParentName", "W"}, {"Caption", "Hi"}}),
  }));
  // The label's class is not one this engine has; it is skipped in both passes.
  EXPECT_EQ(f.engine.FindObject("W_Label"), nullptr);
  // W_Page names W as its parent before W is defined, yet it ends up at absolute position 100 +
  // 10, 50 + 5.
  const Form& page = *f.engine.FindObject("W_Page")->AsInterfaceObject()->AsForm();
  EXPECT_EQ(page.AbsLeft(), 110);
  EXPECT_EQ(page.AbsTop(), 55);
  const Form& window = *f.engine.FindObject("W")->AsInterfaceObject()->AsForm();
  ASSERT_EQ(window.Children().size(), 1u);
  EXPECT_EQ(window.Children()[0], &page);
  // The window stays hidden even though its child was given Visible True, and loading leaves the
  // page with no dirty mark.
  EXPECT_FALSE(window.Visible());
  EXPECT_FALSE(page.Dirty());
}

TEST(InterfaceLoading, DefaultsApplyToTheExactClassAndNeverOverAnObjectsOwnValue) {
  EngineFixture f;
  f.engine.LoadInterface(Li({
      Obj("TKepDefaults", {{"DefLine", " TKepForm ; Style ;a;b"}, {"DefLine", "TKepForm;Left;7"}}),
      Window("Plain"),
      Window("Own", {{"Style", "mine"}, {"Left", "1"}}),
      Window("Page", {}, "TKepTabForm"),
  }));
  // The class and property fields of a DefLine are trimmed, and everything after the second
  // semicolon, "a;b", is the value.
  EXPECT_EQ(f.Get("Plain", "Style"), "a;b");
  EXPECT_EQ(f.Get("Plain", "Left"), "7");
  // Values that an object sets itself win over the defaults.
  EXPECT_EQ(f.Get("Own", "Style"), "mine");
  EXPECT_EQ(f.Get("Own", "Left"), "1");
  // A TKepTabForm gets none of the TKepForm defaults, so it keeps an empty Style and Left 0.
  EXPECT_EQ(f.Get("Page", "Style"), "");
  EXPECT_EQ(f.Get("Page", "Left"), "0");
}

// The defaults make no object, so a line for their own class has nothing to apply to; the
// lines after it still do their work.
TEST(InterfaceLoading, ADefaultsLineForTheDefaultsClassAppliesToNothing) {
  EngineFixture f;
  f.engine.LoadInterface(Li({
      Obj("TKepDefaults", {{"DefLine", "TKepDefaults;Style;x"}, {"DefLine", "TKepForm;Left;7"}}),
      Window("W"),
  }));
  EXPECT_EQ(f.Get("W", "Left"), "7");
}

TEST(InterfaceLoading, PictureListHoldsEveryPictureOnceInFirstSeenOrder) {
  EngineFixture f;
  f.engine.LoadInterface(Li({
      Window("A", {{"Picture", "Panel.png"}}),
      Child("A_B", "A", {{"Picture", "Button.png"}}),
      Child("A_C", "A", {{"Picture", "Panel.png"}}),
      Window("D", {{"Picture", "Sky.jpg"}}),
      Child("D_E", "D", {{"Picture", "Button.png"}}),
  }));
  // Panel.png and Button.png each appear twice in the file but once in the list, at the place
  // where they were first seen.
  EXPECT_THAT(f.engine.GetPictureList(), ElementsAre("Panel.png", "Button.png", "Sky.jpg"));
}

TEST(InterfaceLoading, AScreenOfAnotherSizeRealignsTheWindows) {
  EngineFixture f;
  f.host.screen = {1024, 768};
  f.engine.LoadInterface(Li({Window("W", {{"Width", "200"}, {"HAlign", "haCenter"}})}));
  // Centred on a 1024-wide screen: (1024 - 200) / 2 = 412.
  EXPECT_EQ(f.Get("W", "Left"), "412");
  f.host.screen = {640, 480};
  f.engine.UpdateScreenSize();
  // UpdateScreenSize applies HAlign again for the new width: (640 - 200) / 2 = 220.
  EXPECT_EQ(f.Get("W", "Left"), "220");
}

// Deeper than the XML reader takes: the refusal must come as the engine's own error, so that
// the game's and the tools' handlers of UiError see it, and the objects of earlier files stay.
TEST(InterfaceLoading, ADocumentTooDeepForTheReaderIsRefusedAsAUiError) {
  EngineFixture f;
  f.engine.LoadInterface(Li({Window("W")}));
  std::string deep = "<KepInterface>";
  // The loop adds kMaxTagDepth + 1 nested <o> tags inside the root, which goes past the reader's
  // depth limit.
  for (int i = 0; i <= core::XmlParser::kMaxTagDepth; ++i) deep += "<o>";
  EXPECT_THROW(f.engine.LoadInterface(deep), UiError);
  // W, loaded from the earlier text, survives the refused load.
  EXPECT_NE(f.engine.FindObject("W"), nullptr);
}

}  // namespace
}  // namespace sw::ui
