// The game's windows: read at the start, their pictures loaded with the others, drawn over the
// field and cleaned away when they close, their scripts reaching the game's handlers.
#include "shell/interface_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game_window_harness.h"

namespace sw::shell {
namespace {

using ::testing::Contains;
using testing::Harness;
using ::testing::HasSubstr;
using testing::PlayLevel7;

// Starting reads the interface file, logs its header lines, opens the title window and loads the
// pictures the windows name.
TEST(InterfaceSession, TheInterfaceFileIsReadAtTheStartAndTheTitleOpens) {
  Harness h;
  GameWindow& game = h.Start();
  // The engine's versions, each on a line of its own after the log's own tab.
  EXPECT_THAT(h.LogTexts(),
              ::testing::IsSupersetOf({"KepInterfaceInfo:", "\tKepInterafce XML file: V1.08",
                                       "\tKepInterfaceEngine: V3.08 (23.12.05)",
                                       "\tKepInterfaceClasses: V3.12 (27.09.05)",
                                       "Kep Interface Loaded Ok..."}));
  // Each opened window leaves a "show <window>" trace line.
  EXPECT_THAT(h.trace.lines, Contains("show WTitle"));
  // The panel's picture is not in "surfaces.dat"; the window's naming it is enough.
  EXPECT_NE(game.Display().Surfaces()->FindSurface("Panel.png"), nullptr);
  // FindObject's result is dereferenced unchecked, so WPanel must exist in the interface file.
  const ui::InterfaceObject& panel =
      *game.Interface().Engine().FindObject("WPanel")->AsInterfaceObject();
  EXPECT_EQ(panel.Width(), 8);
}

// An empty interface file must not stop the start: no exit code, no modal windows, and one pass
// still reaches gsTitle.
TEST(InterfaceSession, WithoutAnInterfaceFileTheGameStartsWithNoWindows) {
  Harness h(true, "");
  GameWindow& game = h.Start();
  EXPECT_FALSE(game.ExitCode());
  // The log shows "-" where the file's version would be.
  EXPECT_THAT(h.LogTexts(), Contains(HasSubstr("KepInterface XML file: -")));
  EXPECT_TRUE(game.Interface().Engine().ModalStack().empty());
  h.Pass();
  EXPECT_EQ(game.State().game_state, gsTitle);
}

// Create must throw on this file and log the engine's message naming the method, the class and the
// attribute.
TEST(InterfaceSession, ADamagedInterfaceFileEndsTheStartWithItsFault) {
  Harness h(true, "<KepInterface><o c=\"TKepForm\"><p n=\"Name\">W</p></o></KepInterface>");
  EXPECT_ANY_THROW(h.Create());
  EXPECT_THAT(h.LogTexts(),
              Contains("[TKepInterfaceEngine.CreateInterfaceObjects] [ClassName:TKepForm] "
                       "Attribute <n> does not has Name: \"ParentName\" or \"Name\"!"));
}

TEST(InterfaceSession, AWindowIsDrawnOverTheScreenAndCleanedAwayWhenItCloses) {
  Harness h;
  GameWindow& game = h.Start();
  h.Pass();
  // The pixel before any window opens, kept to check that the screen is restored afterwards.
  const uint32_t before = h.FramePixel(103, 203);
  ui::InterfaceEngine& windows = game.Interface().Engine();
  windows.ShowModal("WPanel");
  h.Pass();
  // With WPanel shown, this pixel is white, while (99, 203), just to its left, keeps its old
  // colour.
  EXPECT_EQ(h.FramePixel(103, 203), 0xFFFFFFu);
  EXPECT_EQ(h.FramePixel(99, 203), before);
  windows.HideModal("WPanel");
  h.Pass();
  // After hiding, the next pass redraws the area under the panel instead of leaving the panel's
  // pixels behind.
  EXPECT_EQ(h.FramePixel(103, 203), before);
  EXPECT_THAT(h.trace.lines, Contains("hide WPanel"));
}

// ExecMethod reaches a registered handler in any letter case, an unregistered name such as
// FormDestroy leaves no trace line, and PlaySound is traced as a sound.
TEST(InterfaceSession, ScriptsCallOnlyTheHandlersOfTheGame) {
  Harness h;
  GameWindow& game = h.Start(PlayLevel7());
  ui::InterfaceEngine& windows = game.Interface().Engine();
  windows.AddScript("WGame",
                    "ExecMethod Method=\"checklevelcomplete\";"
                    "ExecMethod Method=\"FormDestroy\";PlaySound Sound=\"Click.ogg\";");
  windows.ExecuteScripts();
  EXPECT_THAT(h.trace.lines, Contains("method checklevelcomplete"));
  EXPECT_THAT(h.trace.lines, ::testing::Not(Contains(HasSubstr("FormDestroy"))));
  EXPECT_THAT(h.trace.lines, Contains("sound PlaySound Click.ogg"));
}

// Pausing under an open window keeps the level paused through five passes; hiding the window lets
// the next pass resume it.
TEST(InterfaceSession, APausedLevelResumesOnlyWhenNoWindowLiesOverIt) {
  Harness h;
  GameWindow& game = h.Start(PlayLevel7());
  h.Pass();
  ui::InterfaceEngine& windows = game.Interface().Engine();
  windows.ShowModal("WPanel");
  game.Play().PauseGame();
  for (int i = 0; i < 5; ++i) h.Pass();
  EXPECT_TRUE(game.State().paused);
  windows.HideModal("WPanel");
  h.Pass();
  EXPECT_FALSE(game.State().paused);
}

// The engine host's clipboard calls reach the harness host's clipboard field in both directions.
TEST(InterfaceSession, EditsCopyToAndPasteFromTheDesktopsClipboard) {
  Harness h;
  GameWindow& game = h.Start();
  ui::GraphicHost& host = game.Interface().Engine().Host();
  host.SetClipboardText("Vega");
  EXPECT_EQ(h.host.clipboard, "Vega");
  h.host.clipboard = "Altair";
  EXPECT_EQ(host.ClipboardText(), "Altair");
}

}  // namespace
}  // namespace sw::shell
