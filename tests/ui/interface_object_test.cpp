/*
 * Checks the placement, picture sizing, hit testing, dirty marking and event handling of interface
 * objects loaded through the engine. Item looks an object up by name and dereferences the result
 * with no check, so the object must exist.
 */
#include <gtest/gtest.h>

#include "ui/ui_fixture.h"

namespace sw::ui {
namespace {

using namespace testing;

InterfaceObject& Item(EngineFixture& f, const std::string& name) {
  return *f.engine.FindObject(name)->AsInterfaceObject();
}

TEST(InterfaceObject, AlignsInsideItsParentAndIgnoresPlacesItDoesNotOwn) {
  EngineFixture f;
  f.engine.LoadInterface(Li({
      Window("W", {{"Width", "801"}, {"Height", "401"}, {"Left", "20"}}),
      Child("W_C", "W",
            {{"Width", "200"},
             {"Height", "100"},
             {"HAlign", "haCenter"},
             {"ShiftLeft", "5"},
             {"VAlign", "vaBottom"},
             {"ShiftTop", "-1"}}),
      Child("W_J", "W", {{"HAlign", "haJustify"}, {"Left", "9"}}),
  }));
  InterfaceObject& centred = Item(f, "W_C");
  // haCenter in the 801-wide parent gives (801 - 200) / 2 = 300 by integer division, plus
  // ShiftLeft 5.
  EXPECT_EQ(centred.Left(), 305);
  // vaBottom gives 401 - 100 = 301, plus ShiftTop -1.
  EXPECT_EQ(centred.Top(), 300);
  // The absolute left adds the parent's Left of 20.
  EXPECT_EQ(centred.AbsLeft(), 325);
  centred.SetLeft(3);
  // While HAlign places the object, SetLeft has no effect.
  EXPECT_EQ(centred.Left(), 305);
  // haJustify stretches the object to the parent's width and puts Left at 0, so the Left of 9 is
  // overridden.
  EXPECT_EQ(Item(f, "W_J").Width(), 801);
  EXPECT_EQ(Item(f, "W_J").Left(), 0);
}

TEST(InterfaceObject, TakesItsSizeFromAPictureTheHostKnows) {
  EngineFixture f;
  f.host.pictures["Known.png"] = {64, 32};
  f.engine.LoadInterface(Li({
      Window("W", {{"Width", "10"},
                   {"Height", "10"},
                   {"AutoSize", "asPicture"},
                   {"Picture", "Unknown.png"}}),
      Window("K", {{"AutoSize", "asPicture"}, {"Picture", "Known.png"}, {"Width", "5"}}),
      Window("P", {{"Width", "100"},
                   {"Height", "50"},
                   {"PictureHAlign", "phaCenter"},
                   {"PictureVAlign", "pvaBottom"},
                   {"Picture", "Known.png"},
                   {"PictureShiftLeft", "1"}}),
  }));
  // A picture the host does not know leaves the given size alone.
  EXPECT_EQ(Item(f, "W").Width(), 10);
  // asPicture replaces the Width of 5 with the picture's 64 by 32.
  EXPECT_EQ(Item(f, "K").Width(), 64);
  EXPECT_EQ(Item(f, "K").Height(), 32);
  // phaCenter gives (100 - 64) / 2 = 18 plus PictureShiftLeft 1, and pvaBottom gives 50 - 32 = 18.
  EXPECT_EQ(Item(f, "P").PictureX(), 19);
  EXPECT_EQ(Item(f, "P").PictureY(), 18);
}

TEST(InterfaceObject, HitTestHoldsTheLeftAndTopEdgesOnly) {
  EngineFixture f;
  f.engine.LoadInterface(
      Li({Window("W", {{"Left", "10"}, {"Top", "20"}, {"Width", "30"}, {"Height", "40"}})}));
  const InterfaceObject& w = Item(f, "W");
  EXPECT_TRUE(w.Contains(10, 20));
  // Left 10 plus Width 30 puts the right edge at 40, which lies outside, so the last point inside
  // is 39,59.
  EXPECT_TRUE(w.Contains(39, 59));
  EXPECT_FALSE(w.Contains(40, 30));
  EXPECT_FALSE(w.Contains(20, 60));
  EXPECT_FALSE(w.Contains(9, 30));
}

TEST(InterfaceObject, DirtyMarkKeepsTheBoundsFromBeforeTheFirstChange) {
  EngineFixture f;
  f.engine.LoadInterface(Li({Window("W", {{"Width", "30"}, {"Height", "40"}})}));
  InterfaceObject& w = Item(f, "W");
  EXPECT_FALSE(w.Dirty());
  EXPECT_FALSE(w.Visible());
  w.SetLeft(100);
  w.SetLeft(200);
  EXPECT_TRUE(w.Dirty());
  // After two moves the mark still holds the bounds from before the first one, {0,0,30,40}, while
  // Bounds already reflects Left 200.
  EXPECT_EQ(w.DirtyRect(), (core::Rect{0, 0, 30, 40}));
  EXPECT_EQ(w.Bounds(), (core::Rect{200, 0, 230, 40}));
}

TEST(InterfaceObject, AnEventsSoundPlaysAsItsOwnCommandBeforeTheScript) {
  EngineFixture f;
  f.engine.LoadInterface(Li({Window("W"), Window("X")}));
  InterfaceObject& w = Item(f, "W");
  // A name that would close its quote and add a command of its own if pasted into the text.
  w.SetEventSound(UiEvent::kMouseUp, "click.ogg\";ShowModal Form=\"X\";");
  w.SetEventScript(UiEvent::kMouseUp, "ExecMethod Method=\"W_Up\";");
  w.RaiseEvent(UiEvent::kMouseUp);
  f.engine.ExecuteScripts();
  // The sound name reaches the host whole, quotes included, and only the method call runs as
  // script; the empty stack shows that the ShowModal inside the name never ran.
  EXPECT_EQ(f.host.log, std::vector<std::string>{"sound click.ogg\";ShowModal Form=\"X\";"});
  EXPECT_EQ(f.owner.log, std::vector<std::string>{"method W_Up from W"});
  EXPECT_TRUE(f.engine.ModalStack().empty());
}

}  // namespace
}  // namespace sw::ui
