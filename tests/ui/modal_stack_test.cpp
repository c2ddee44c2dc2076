/*
 * Checks the engine's stack of modal windows: showing, hiding, replacing and deleting windows, and
 * the script commands that do the same. StackFixture loads four windows, a child of A and a
 * TKepObject named A_Named. Show pushes names in order, and EndFrame draws and clears the owner
 * log so that later checks see only the calls that follow it. Stack order runs from bottom to top,
 * and the owner log records each show and hide.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/ui_fixture.h"

namespace sw::ui {
namespace {

using ::testing::ElementsAre;
using namespace testing;

struct StackFixture : EngineFixture {
  StackFixture() {
    engine.LoadInterface(Li({
        Window("A", {{"Width", "800"}, {"Height", "600"}}),
        Window("B", {{"Left", "100"}, {"Top", "100"}, {"Width", "200"}, {"Height", "100"}}),
        Window("C", {{"Left", "50"}, {"Top", "300"}, {"Width", "600"}, {"Height", "200"}}),
        Window("D"),
        Child("A_Child", "A"),
        Child("A_Named", "A", {}, "TKepObject"),
    }));
  }
  void Show(std::initializer_list<const char*> forms) {
    for (const char* form : forms) engine.ShowModal(form);
  }
  void EndFrame() {
    engine.Draw();
    owner.log.clear();
  }
};

TEST(ModalStack, ShowingPushesWindowsOnceAndNothingElse) {
  StackFixture f;
  // A repeat of A, the non-window A_Named and the unknown Nowhere are each skipped without error.
  f.Show({"A", "B", "A", "A_Named", "Nowhere"});
  EXPECT_THAT(f.Stack(), ElementsAre("A", "B"));
  EXPECT_THAT(f.owner.log, ElementsAre("show A", "show B"));
  EXPECT_TRUE(f.engine.FindObject("B")->AsInterfaceObject()->Visible());
}

TEST(ModalStack, HidingAWindowClosesTheOnesAboveAndRepaintsWhatTheyCovered) {
  StackFixture f;
  f.Show({"A", "B", "C"});
  f.EndFrame();
  f.engine.HideModal("B");
  EXPECT_THAT(f.Stack(), ElementsAre("A"));
  // Windows close from the top down, C before the named B.
  EXPECT_THAT(f.owner.log, ElementsAre("hide C", "hide B"));
  const InterfaceObject& a = *f.engine.FindObject("A")->AsInterfaceObject();
  EXPECT_TRUE(a.Dirty());
  // A's mark is the union of B, {100,100,300,200}, and C, {50,300,650,500}.
  EXPECT_EQ(a.DirtyRect(), (core::Rect{50, 100, 650, 500}));
  EXPECT_FALSE(f.engine.FindObject("C")->AsInterfaceObject()->Visible());
}

TEST(ModalStack, NamingAWindowThatIsNotShownChangesNothing) {
  StackFixture f;
  f.Show({"A", "B"});
  f.EndFrame();
  f.engine.HideModal("C");
  // ChangeModal on a window that is not on the stack is ignored as well.
  f.engine.ChangeModal("C", "D");
  f.engine.HideModal("Nowhere");
  EXPECT_THAT(f.Stack(), ElementsAre("A", "B"));
  EXPECT_TRUE(f.owner.log.empty());
}

TEST(ModalStack, ChangingTheTopWindowRepaintsTheWholeScreen) {
  StackFixture f;
  f.Show({"A", "B", "C"});
  f.EndFrame();
  f.engine.ChangeModal("C", "D");
  // D takes C's place at the top instead of being pushed above it.
  EXPECT_THAT(f.Stack(), ElementsAre("A", "B", "D"));
  std::vector<core::Rect> rects;
  f.engine.GetDirtyRects(rects);
  ASSERT_FALSE(rects.empty());
  // The first dirty rect is {0,0,800,600}, the whole extent of A.
  EXPECT_EQ(rects.front(), (core::Rect{0, 0, 800, 600}));
  f.engine.ChangeTopModal("C");
  f.engine.HideModalList();
  EXPECT_TRUE(f.Stack().empty());
  // HideTopModal on an empty stack leaves it empty and throws nothing.
  f.engine.HideTopModal();
  EXPECT_TRUE(f.Stack().empty());
}

TEST(ModalStack, DeletingAWindowTakesOnlyItOffTheStack) {
  StackFixture f;
  f.Show({"A", "B", "C"});
  // Deleting A also removes its child A_Child, and B and C keep their order.
  f.engine.DeleteObject("A");
  EXPECT_THAT(f.Stack(), ElementsAre("B", "C"));
  EXPECT_EQ(f.engine.FindObject("A_Child"), nullptr);
  f.engine.Clear();
  EXPECT_TRUE(f.Stack().empty());
  EXPECT_TRUE(f.engine.Objects().empty());
}

TEST(ModalStack, ScriptsDriveTheStackInQueueOrder) {
  StackFixture f;
  f.engine.AddScript("A_Child",
                     "ShowModal Form=\"A\";ShowModal Form=\"B\";ChangeModal ShowForm=\"C\";"
                     "HideModalList Form=\"A\"; ShowModal Form=\"D\";Bogus;ShowModal Form=\"D\"");
  // The queued commands are expected to leave A and C on the stack, and the unknown Bogus throws
  // nothing.
  f.engine.ExecuteScripts();
  EXPECT_THAT(f.Stack(), ElementsAre("A", "C"));
  f.engine.AddScript("X", "HideModal;SetProp Object=\"B\" Prop=\"Left\" Value=\"7\";");
  // The ";" inside the quoted sound name does not split the command.
  f.engine.AddScript("Y", "PlaySound Sound=\"a;b.ogg\";ExecMethod Method=\"Go\";");
  f.engine.ExecuteScripts();
  EXPECT_THAT(f.Stack(), ElementsAre("A"));
  // SetProp changes B's Left even though B is not on the stack.
  EXPECT_EQ(f.Get("B", "Left"), "7");
  EXPECT_THAT(f.host.log, ElementsAre("sound a;b.ogg"));
  // ExecMethod reports the name the script was added under, Y.
  EXPECT_EQ(f.owner.log.back(), "method Go from Y");
}

}  // namespace
}  // namespace sw::ui
