/*
 * Checks RadioButton: checking one button unchecks the others in its group, and a click checks the
 * button under the pointer. Button builds rows 20 high from the window's top, each running the
 * method Up on mouse release. The owner's log therefore shows which button handled a click.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/radio_button.h"
#include "ui/control_fixture.h"

namespace sw::ui {
namespace {

using ::testing::ElementsAre;
using namespace testing;

// Buttons 100 by 20, one under the other from the top of the window.
std::string Button(const std::string& name, int row, const std::string& group,
                   const std::string& class_name = "TKepRadioButton", Props more = {}) {
  Props props{{"Top", std::to_string(row * 20)},
              {"Width", "100"},
              {"Height", "20"},
              {"Visible", "True"},
              {"RadioGroup", group},
              {"OnMouseUp", "ExecMethod Method=\"Up\";"}};
  props.insert(props.end(), more.begin(), more.end());
  return Child(name, "W", props, class_name);
}

TEST(RadioButton, CheckingOneUnchecksOnlyItsGroupOfItsOwnClassInItsWindow) {
  ControlFixture f;
  f.Load({Button("A", 0, "1", "TKepRadioButton", {{"Checked", "True"}}), Button("B", 1, "1"),
          Button("Other", 2, "2", "TKepRadioButton", {{"Checked", "True"}}),
          Child("Box", "W", {{"Checked", "True"}}, "TKepCheckBox"), Child("Inner", "W"),
          Child("Far", "Inner", {{"RadioGroup", "1"}, {"Checked", "True"}}, "TKepRadioButton")});
  // Dirty flags are cleared first, so afterwards only a button that was changed shows dirty.
  for (const char* name : {"A", "Box", "Far"}) f.Find<InterfaceObject>(name).ClearDirty();
  // Only A shares B's class, group and parent. Other is in group 2, Box is a check box, and Far
  // sits under Inner, so all three keep their state.
  f.engine.SetObjectProperty("B", "Checked", "True");
  EXPECT_EQ(f.Get("A", "Checked"), "False");
  EXPECT_TRUE(f.Find<InterfaceObject>("A").Dirty());
  EXPECT_EQ(f.Get("B", "Checked"), "True");
  EXPECT_EQ(f.Get("Other", "Checked"), "True");
  EXPECT_EQ(f.Get("Box", "Checked"), "True");
  EXPECT_EQ(f.Get("Far", "Checked"), "True");
  EXPECT_FALSE(f.Find<InterfaceObject>("Far").Dirty());
}

TEST(RadioButton, AClickChecksItOnceAndAClickOnACheckedOneDoesNothing) {
  ControlFixture f;
  f.Load({Button("A", 0, "1", "TKepRadioButton", {{"Checked", "True"}}), Button("B", 1, "1")});
  // Point 5,25 falls in row 1, from 20 to 40, which is B.
  f.Click(5, 25);
  EXPECT_EQ(f.Get("A", "Checked"), "False");
  EXPECT_EQ(f.Get("B", "Checked"), "True");
  EXPECT_THAT(f.owner.log, ElementsAre("method Up from B"));
  f.owner.log.clear();
  // Clicking B again while it is checked changes nothing and runs no method.
  f.Click(5, 25);
  EXPECT_EQ(f.Get("B", "Checked"), "True");
  EXPECT_TRUE(f.owner.log.empty());
}

TEST(RadioButton, ACheckedButtonWritesInItsCheckedColourEvenUnderThePointer) {
  ControlFixture f;
  f.Load(
      {Button("A", 0, "1", "TKepRadioButton",
              {{"Caption", "a"}, {"Color", "1"}, {"MouseOverColor", "2"}, {"CheckedColor", "3"}})});
  auto& button = f.Find<RadioButton>("A");
  // With the pointer over A, the first draw uses the mouse-over colour 2. Once A is checked,
  // colour 3 wins even though the pointer is still there.
  f.engine.MouseMove(0, 5, 5);
  button.Draw();
  button.SetChecked(true);
  button.Draw();
  EXPECT_THAT(f.host.log,
              ElementsAre("glyphs F.png 0,0:0,0,10,16 in 2", "glyphs F.png 0,0:0,0,10,16 in 3"));
}

}  // namespace
}  // namespace sw::ui
