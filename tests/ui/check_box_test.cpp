/*
 * Tests TKepCheckBox through the interface engine. A left press and release both inside toggle
 * Checked and run OnMouseDown and then OnMouseUp; presses elsewhere, or with another button, leave
 * it as it is. Drawing places the box picture by BoxPlace, with the caption beside it in the hover
 * colour. The caption wraps within the width left beside the box. CheckBoxFixture loads a single
 * box as child "W_C" of window "W".
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/check_box.h"
#include "ui/control_fixture.h"

namespace sw::ui {
namespace {

using ::testing::ElementsAre;
using namespace testing;

// A 100 by 20 check box at (10, 30) with a 20-pixel box.
struct CheckBoxFixture : ControlFixture {
  CheckBox& Make(Props more = {}) {
    // Both pictures are 20 by 20, so the box takes 20 of the 100-pixel width.
    host.pictures["Box.png"] = {20, 20};
    host.pictures["Ticked.png"] = {20, 20};
    Props props{{"Left", "10"},
                {"Top", "30"},
                {"Width", "100"},
                {"Height", "20"},
                {"Visible", "True"},
                {"Picture", "Box.png"},
                {"MouseDownPicture", "Ticked.png"},
                {"Color", "1"},
                {"MouseOverColor", "2"},
                {"OnMouseUp", "ExecMethod Method=\"Up\";"},
                {"OnMouseDown", "ExecMethod Method=\"Down\";"}};
    props.insert(props.end(), more.begin(), more.end());
    Load({Child("W_C", "W", props, "TKepCheckBox")});
    return Find<CheckBox>("W_C");
  }
};

TEST(CheckBox, AClickInsideTogglesAndRunsBothScripts) {
  CheckBoxFixture f;
  CheckBox& box = f.Make();
  f.Click(15, 35);
  EXPECT_TRUE(box.Checked());
  EXPECT_THAT(f.owner.log, ElementsAre("method Down from W_C", "method Up from W_C"));
  // The box spans x 10 to 110 and y 30 to 50, so (105, 45) is still inside and toggles it back.
  f.Click(105, 45);
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(f.Get("W_C", "Checked"), "False");
}

TEST(CheckBox, APressOrReleaseOutsideOrWithAnotherButtonLeavesItAlone) {
  const struct {
    int down_button;
    int down_x;
    int up_x;
  } cases[] = {
      {kLeftButton, 5, 15},    // pressed outside, released inside
      {kLeftButton, 15, 200},  // pressed inside, released outside
      {1, 15, 15},             // the right button
  };
  for (const auto& c : cases) {
    CheckBoxFixture f;
    CheckBox& box = f.Make();
    f.engine.MouseDown(c.down_button, 0, c.down_x, 35);
    f.engine.MouseUp(c.down_button, 0, c.up_x, 35);
    EXPECT_FALSE(box.Checked()) << c.down_x << " " << c.up_x;
    // In none of these cases does the Up script run.
    EXPECT_THAT(f.owner.log, ::testing::Not(::testing::Contains("method Up from W_C")));
  }
}

TEST(CheckBox, APressOutsideForgetsAnEarlierPressThatWasNeverReleased) {
  CheckBoxFixture f;
  CheckBox& box = f.Make();
  f.engine.MouseDown(kLeftButton, kLeftButtonHeld, 15, 35);
  // Button 1's release does not end the left press.
  f.engine.MouseUp(1, 0, 15, 35);  // the right button's release keeps the press
  EXPECT_TRUE(box.Pressed());
  // A left press outside forgets the earlier press, so the release inside does not toggle.
  f.engine.MouseDown(kLeftButton, kLeftButtonHeld, 300, 300);
  f.engine.MouseUp(kLeftButton, 0, 15, 35);
  EXPECT_FALSE(box.Checked());
}

TEST(CheckBox, DrawsTheBoxByStateBesideTheTextInTheColourOfTheHover) {
  const struct {
    const char* place;
    bool checked;
    bool hover;
    std::vector<std::string> log;
  } cases[] = {
      {"bpLeft", false, false, {"draw Box.png 10,30 255", "glyphs F.png 30,30:0,0,10,16 in 1"}},
      {"bpRight", true, false, {"draw Ticked.png 90,30 255", "glyphs F.png 10,30:0,0,10,16 in 1"}},
      {"bpLeft", true, true, {"draw Ticked.png 10,30 255", "glyphs F.png 30,30:0,0,10,16 in 2"}},
  };
  for (const auto& c : cases) {
    CheckBoxFixture f;
    CheckBox& box = f.Make({{"Caption", "a"}, {"BoxPlace", c.place}});
    box.SetChecked(c.checked);
    if (c.hover) f.engine.MouseMove(0, 50, 35);
    // Clearing the log leaves only Draw's own calls to compare.
    f.host.log.clear();
    box.Draw();
    EXPECT_EQ(f.host.log, c.log) << c.place;
  }
}

TEST(CheckBox, TheTextWrapsInTheWidthTheBoxLeaves) {
  CheckBoxFixture f;
  // 80 pixels beside the box: eight characters a line, where the whole width holds ten.
  CheckBox& box = f.Make({{"Caption", "abcdefgh ab"}});
  // The break falls at the space, and neither line keeps the space.
  ASSERT_EQ(box.Lines().size(), 2u);
  EXPECT_EQ(box.Lines()[0].text, u"abcdefgh");
  EXPECT_EQ(box.Lines()[1].text, u"ab");
}

}  // namespace
}  // namespace sw::ui
