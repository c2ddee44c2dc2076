/*
 * Checks modification files: LoadModText applies property changes to existing objects, and
 * RestoreModProps puts back the values saved before the first change. ModFixture loads W and its
 * child W_A with known values, and State joins W's Left and Style with W_A's Top so that one
 * string shows whether anything changed. A file with any bad entry must be refused whole with a
 * UiError, leaving every object as it was, tab page visibility included.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_error.h"
#include "ui/ui_fixture.h"

namespace sw::ui {
namespace {

using namespace testing;

struct ModFixture : EngineFixture {
  ModFixture() {
    engine.LoadInterface(Li({
        Window("W", {{"Left", "5"}, {"Style", "plain"}}),
        Child("W_A", "W", {{"Top", "3"}}),
    }));
  }
  std::string State() {
    return Get("W", "Left") + "/" + Get("W", "Style") + "/" + Get("W_A", "Top");
  }
};

TEST(ModificationFile, AppliedTwiceThenRestoredPutsBackTheValuesFromBeforeTheFirst) {
  ModFixture f;
  // One entry changes two properties of W, and the other changes one of W_A.
  const std::string mod = Li({Obj("TKepForm", {{"Name", "W"}, {"Left", "50"}, {"Style", "x"}}),
                              Obj("TKepForm", {{"Name", "W_A"}, {"Top", "30"}})});
  f.engine.LoadModText(mod);
  EXPECT_EQ(f.State(), "50/x/30");
  f.engine.LoadModText(Li({Obj("TKepForm", {{"Name", "W"}, {"Left", "60"}})}));
  f.engine.LoadModText(mod);
  // After three applications, restoring returns 5/plain/3 rather than the values in place before
  // the last file.
  f.engine.RestoreModProps();
  EXPECT_EQ(f.State(), "5/plain/3");
}

TEST(ModificationFile, ABadEntryLeavesEveryObjectAsItWas) {
  // The first four rows make a valid change before the bad one, so a refusal has to undo it; in
  // the fourth, a second Name in the same entry names a new target, W_B.
  const std::pair<std::string, std::string> cases[] = {
      {Li({Obj("TKepForm", {{"Name", "W"}, {"Left", "50"}}),
           Obj("TKepForm", {{"Name", "W_A"}, {"Top", "x"}})}),
       "[TKepInterfaceEngine.LoadModFile] Object \"W_A\", property \"Top\", value \"x\": 'x' "
       "is not a valid integer value; the file was not applied"},
      {Li({Obj("TKepForm", {{"Name", "W"}, {"Left", "50"}}),
           Obj("TKepForm", {{"Name", "Gone"}, {"Top", "1"}})}),
       "[TKepInterfaceEngine.LoadModFile] Object \"Gone\" does not exist; the file was not "
       "applied"},
      {Li({Obj("TKepForm", {{"Name", "W"}, {"Left", "50"}, {"Lfet", "1"}})}),
       "[TKepInterfaceEngine.LoadModFile] Object \"W\": unknown property \"Lfet\"; the file was "
       "not applied"},
      {Li({Obj("TKepForm", {{"Name", "W_A"}, {"Top", "50"}, {"Name", "W_B"}})}),
       "[TKepInterfaceEngine.LoadModFile] Object \"W_B\" does not exist; the file was not "
       "applied"},
      {Li({Obj("TKepForm", {{"Name", "W_A"}, {"ParentName", "Other"}})}),
       "[TKepInterfaceEngine.LoadModFile] Object \"W_A\": a modification file may not change "
       "\"ParentName\"; the file was not applied"},
      {"<Other/>",
       "[TKepInterfaceEngine.LoadModFile] The file has no \"KepInterface\" tag; the file was "
       "not applied"},
  };
  for (const auto& [text, error] : cases) {
    ModFixture f;
    try {
      f.engine.LoadModText(text);
      ADD_FAILURE() << "applied: " << text;
    } catch (const UiError& e) {
      EXPECT_EQ(e.what(), error);
    }
    EXPECT_EQ(f.State(), "5/plain/3") << text;
    // Restoring after a refused file must also find nothing to put back.
    f.engine.RestoreModProps();
    EXPECT_EQ(f.State(), "5/plain/3") << text;
  }
}

// The reader's refusal of a too deep file is the engine's refusal of the file, as for any
// other fault of it.
TEST(ModificationFile, AFileTooDeepForTheReaderIsRefusedAsAUiError) {
  ModFixture f;
  std::string deep = "<KepInterface>";
  // kMaxTagDepth + 1 nested <o> tags go past the reader's depth limit.
  for (int i = 0; i <= core::XmlParser::kMaxTagDepth; ++i) deep += "<o>";
  EXPECT_THROW(f.engine.LoadModText(deep), UiError);
  EXPECT_EQ(f.State(), "5/plain/3");
}

// Showing a tab page hides the page of its group that was shown: when a later entry fails,
// taking the change back must show that page again, or the refused file has changed it.
TEST(ModificationFile, ARefusedFileLeavesTheTabPageThatWasShown) {
  EngineFixture f;
  f.engine.LoadInterface(Li({
      Window("W"),
      Child("W_P1", "W", {{"Visible", "True"}}, "TKepTabForm"),
      Child("W_P2", "W", {}, "TKepTabForm"),
  }));
  // Visible True on W_P2 would hide W_P1, and the bad Left that follows makes the file fail.
  EXPECT_THROW(f.engine.LoadModText(Li(
                   {Obj("TKepTabForm", {{"Name", "W_P2"}, {"Visible", "True"}, {"Left", "x"}})})),
               UiError);
  // W_P1 is shown again and W_P2 is hidden, as before the file.
  EXPECT_EQ(f.Get("W_P1", "Visible"), "True");
  EXPECT_EQ(f.Get("W_P2", "Visible"), "False");
}

}  // namespace
}  // namespace sw::ui
