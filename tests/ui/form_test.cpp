/*
 * Tests Form behaviour: focus moving with Tab and clicks, tab order renumbering, dragging by the
 * head strip, tab-form groups, and drawing the window stack. FocusFixture builds plain
 * FocusedObjects in code, then resolves parents and builds the child and tab lists before showing
 * the window, because the lists are made from the objects already added. Other tests load windows
 * and children from interface text through EngineFixture and query properties as strings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/focused_object.h"
#include "engine/ui/tab_form.h"
#include "ui/ui_fixture.h"

namespace sw::ui {
namespace {

using ::testing::ElementsAre;
using namespace testing;

Form& WindowNamed(EngineFixture& f, const std::string& name) {
  // The named object must exist and be a form; nothing here checks for null.
  return *f.engine.FindObject(name)->AsInterfaceObject()->AsForm();
}

// A window with focusable children at the given tab orders, as a file with such classes
// would make it.
struct FocusFixture : EngineFixture {
  // Each child is a 10 by 10 object at the window's corner, named W_ followed by its index, with
  // the given tab order.
  explicit FocusFixture(std::initializer_list<int> orders) {
    engine.LoadInterface(Li({Window("W", {{"Width", "400"}, {"Height", "300"}})}));
    int i = 0;
    for (const int order : orders) {
      auto item = std::make_unique<FocusedObject>();
      FocusedObject& added = *item;
      // The engine takes ownership, so the object is set up through the reference kept before the
      // move.
      engine.AddObject(std::move(item));
      added.SetName("W_" + std::to_string(i++));
      added.SetParentName("W");
      added.StoreTabOrder(order);
      added.SetWidth(10);
      added.SetHeight(10);
      added.SetVisible(true);
    }
    // The lists must be built after every child has a parent, and before ShowModal uses them.
    engine.ResolveParents();
    WindowNamed(*this, "W").BuildChildList();
    WindowNamed(*this, "W").BuildTabList();
    engine.ShowModal("W");
  }
  // Joins the names of the focused entries, skipping empty slots in the tab list. A single name
  // means exactly one child has focus.
  std::string Focused() {
    std::string names;
    for (const FocusedObject* item : WindowNamed(*this, "W").TabList()) {
      if (item != nullptr && item->Focused()) names += item->Name();
    }
    return names;
  }
  void Key(int key, uint32_t shift = 0) { engine.KeyDown(key, shift); }
};

// With W_2 focused, Tab wraps to W_0 and Shift+Tab wraps back.
TEST(Form, TabWrapsAroundTheTabListAndStepsOverGaps) {
  FocusFixture f({0, 1, 2});
  f.engine.FindObject("W_2")->AsInterfaceObject()->AsFocused()->SetFocused(true);
  f.Key(kTabKey);
  EXPECT_EQ(f.Focused(), "W_0");
  f.Key(kTabKey, kShiftKey);
  EXPECT_EQ(f.Focused(), "W_2");

  // Orders 0, 3 and 5 leave unused slots, and three Tabs step through W_1, W_2 and W_0 without
  // stopping at them.
  FocusFixture gaps({0, 3, 5});
  gaps.Key(kTabKey);
  EXPECT_EQ(gaps.Focused(), "W_1");
  gaps.Key(kTabKey);
  EXPECT_EQ(gaps.Focused(), "W_2");
  gaps.Key(kTabKey);
  EXPECT_EQ(gaps.Focused(), "W_0");
}

TEST(Form, AClickFocusesTheChildUnderThePointer) {
  FocusFixture f({0, 1});
  // W_0 covers 0..10 and W_1 now covers 50..60, so each press hits exactly one of them.
  f.engine.FindObject("W_1")->AsInterfaceObject()->SetLeft(50);
  f.engine.MouseDown(0, 0, 2, 2);
  EXPECT_EQ(f.Focused(), "W_0");
  f.engine.MouseDown(0, 0, 55, 5);
  EXPECT_EQ(f.Focused(), "W_1");
}

TEST(Form, ChangingATabOrderMovesTheObjectAndRenumbersTheRest) {
  FocusFixture f({0, 1, 2});
  // Order 9 is past the three children, so W_0 goes to the last place, 2, and the others move up
  // to 0 and 1.
  f.engine.SetObjectProperty("W_0", "TabOrder", "9");
  EXPECT_EQ(f.Get("W_0", "TabOrder"), "2");
  EXPECT_EQ(f.Get("W_1", "TabOrder"), "0");
  EXPECT_EQ(f.Get("W_2", "TabOrder"), "1");
}

// The head strip is 200 by 20 at the window's top, and the press at (150, 110) falls inside it.
// Moving to (170, 140) shifts the window by 20 and 30, to 120 and 130. The child at Left 10
// follows to 130.
TEST(Form, DraggedByItsStripWhileThePointerStaysOnScreen) {
  EngineFixture f;
  f.engine.LoadInterface(Li({
      Window("W", {{"Left", "100"},
                   {"Top", "100"},
                   {"Width", "200"},
                   {"Height", "150"},
                   {"HeadLine", "0;0;200;20;"}}),
      Child("W_P", "W", {{"Left", "10"}, {"Top", "30"}, {"Visible", "True"}}),
  }));
  f.engine.ShowModal("W");
  const InterfaceObject& child = *f.engine.FindObject("W_P")->AsInterfaceObject();
  f.engine.MouseDown(kLeftButton, kLeftButtonHeld, 150, 110);
  f.engine.MouseMove(kLeftButtonHeld, 170, 140);
  EXPECT_EQ(f.Get("W", "Left"), "120");
  EXPECT_EQ(f.Get("W", "Top"), "130");
  EXPECT_EQ(child.AbsLeft(), 130);
  // A pointer position off screen does not move the window.
  f.engine.MouseMove(kLeftButtonHeld, -5, 140);
  EXPECT_EQ(f.Get("W", "Left"), "120");
  f.engine.MouseMove(kLeftButtonHeld, 160, 100);
  // The offset counts from the press point, so x 160 puts Left at 100 + 10 = 110.
  EXPECT_EQ(f.Get("W", "Left"), "110");
  f.engine.MouseUp(kLeftButton, 0, 160, 100);
  // After MouseUp, moving the pointer no longer drags.
  f.engine.MouseMove(kLeftButtonHeld, 300, 300);
  EXPECT_EQ(f.Get("W", "Left"), "110");
  // A press outside the strip does not drag.
  f.engine.MouseDown(kLeftButton, kLeftButtonHeld, 150, 200);
  f.engine.MouseMove(kLeftButtonHeld, 10, 10);
  EXPECT_EQ(f.Get("W", "Left"), "110");
}

TEST(Form, ShowingATabFormHidesTheOtherPagesOfItsGroup) {
  EngineFixture f;
  f.engine.LoadInterface(Li({
      Window("W"),
      Child("W_P1", "W", {{"TabGroup", "1"}, {"Visible", "True"}}, "TKepTabForm"),
      Child("W_P2", "W", {{"TabGroup", "1"}}, "TKepTabForm"),
      Child("W_Q", "W", {{"TabGroup", "2"}, {"Visible", "True"}}, "TKepTabForm"),
  }));
  // Showing W_P2 hides W_P1, its sibling in group 1, but not W_Q in group 2.
  f.engine.SetObjectProperty("W_P2", "Visible", "True");
  EXPECT_EQ(f.Get("W_P1", "Visible"), "False");
  EXPECT_EQ(f.Get("W_P2", "Visible"), "True");
  EXPECT_EQ(f.Get("W_Q", "Visible"), "True");
}

TEST(Form, DrawsThePicturesOfTheStackBottomFirstThenReportsWhatChanged) {
  EngineFixture f;
  f.host.pictures = {{"Back.jpg", {800, 600}}, {"Panel.png", {100, 50}}, {"Dot.png", {4, 4}}};
  f.engine.LoadInterface(Li({
      Window("T", {{"Picture", "Back.jpg"}, {"Width", "800"}, {"Height", "600"}}),
      Window("M", {{"Picture", "Panel.png"},
                   {"Left", "30"},
                   {"Top", "40"},
                   {"Width", "100"},
                   {"Height", "50"},
                   {"PictureAlpha", "128"}}),
      Child("M_Dot", "M", {{"Picture", "Dot.png"}, {"Left", "2"}, {"Visible", "True"}}),
      Child("M_Hidden", "M", {{"Picture", "Dot.png"}}),
  }));
  f.engine.Draw();
  // No window is shown yet, so Draw has nothing to draw.
  EXPECT_TRUE(f.host.log.empty());
  f.engine.ShowModal("T");
  f.engine.ShowModal("M");
  f.engine.Draw();
  // T is shown first and drawn first, and the post line comes after each window. M's picture takes
  // its PictureAlpha of 128, and its dot draws at 30 + 2 = 32. The hidden child is skipped.
  EXPECT_THAT(f.host.log,
              ElementsAre("bump Back.jpg  0,0", "bump Panel.png  30,40", "bump Dot.png  32,40",
                          "draw Back.jpg 0,0 255", "post T", "draw Panel.png 30,40 128",
                          "draw Dot.png 32,40 255", "post M"));
  std::vector<core::Rect> rects;
  f.engine.GetDirtyRects(rects);
  // The draw leaves no dirty rectangles behind.
  EXPECT_TRUE(rects.empty());
  f.engine.SetObjectProperty("M_Dot", "Left", "10");
  std::vector<DrawnPicture> drawn;
  f.engine.GetDrawnPictures(drawn);
  EXPECT_THAT(drawn, ElementsAre(DrawnPicture{{0, 0, 800, 600}, "Back.jpg", 255},
                                 DrawnPicture{{30, 40, 130, 90}, "Panel.png", 128},
                                 DrawnPicture{{40, 40, 44, 44}, "Dot.png", 255}));
  f.engine.GetDirtyRects(rects);
  // The dot was given no Width or Height, so each dirty rectangle collapses to a corner: the new
  // place 40,40 first, then the old 32,40.
  EXPECT_THAT(rects, ElementsAre(core::Rect{40, 40, 40, 40}, core::Rect{32, 40, 32, 40}));
}

}  // namespace
}  // namespace sw::ui
