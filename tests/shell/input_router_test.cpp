// Where the mouse goes: the field takes it only in play, with no demo playing.
#include "shell/input_router.h"

#include <gtest/gtest.h>

#include "game_window_harness.h"
#include "platform/input_codes.h"

namespace sw::shell {
namespace {

using testing::Harness;
using testing::PieceOnScreen;
using testing::PlayLevel7;

// The router takes buttons as plain ints, so the platform's enum values are cast once here.
constexpr int kLeft = static_cast<int>(platform::MouseButton::kLeft);
constexpr int kRight = static_cast<int>(platform::MouseButton::kRight);

// A level in play with a piece well inside the screen, and a router of its own over the
// window's parts.
class InputRouterTest : public ::testing::Test {
 protected:
  // Starts level 7 and lets 120 passes run so pieces ride onto the screen, then keeps the first
  // piece found and its screen point; EXPECT is used because a constructor cannot stop early, so
  // the coordinates stay 0 if no piece is found.
  InputRouterTest() : game_(h_.Start(PlayLevel7())) {
    for (int i = 0; i < 120; ++i) h_.Pass();
    const auto piece = PieceOnScreen(game_);
    EXPECT_TRUE(piece.has_value());
    if (piece) {
      piece_ = piece->first;
      x_ = piece->second.first;
      y_ = piece->second.second;
    }
  }

  // Shortcut to the rules' play state, which the tests reset and inspect.
  gameplay::PlayState& Play() { return game_.Play().Rules()->State(); }

  Harness h_;
  // A reference into the harness, so h_ must be declared before it: members are built in
  // declaration order.
  GameWindow& game_;
  // Built after game_ by declaration order, sharing the window's state, clock, play session,
  // interface and redraw grid.
  InputRouter router_{game_.State(), h_.clock, game_.Play(), game_.Interface(),
                      game_.Display().Grid()};
  gameplay::PieceRef piece_;
  int x_ = 0;
  int y_ = 0;
};

// In every state the move must update the pointer position and last input tick, but only
// gsGamePlay may mark the piece under the pointer; marks are cleared first so each state starts
// from none.
TEST_F(InputRouterTest, TheMouseIsAlwaysFollowedAndMarksPiecesOnlyInPlay) {
  for (const int state : {gsGamePaused, gsLose, gsTitle, gsShowBelts, gsGamePlay}) {
    game_.State().game_state = state;
    Play().marked_pieces.clear();
    // Moving the clock on each round means the tick check cannot pass on a value left from the
    // round before.
    h_.clock.Advance(7);
    router_.MouseMove(0, x_, y_ + 1);
    EXPECT_EQ(game_.State().mouse_x, x_);
    EXPECT_EQ(game_.State().mouse_y, y_ + 1);
    EXPECT_EQ(game_.State().last_input_tick, h_.clock.Now());
    // Marked means exactly one marked piece, and it is the fixture's piece.
    const bool marked = Play().marked_pieces.size() == 1 && Play().marked_pieces[0] == piece_;
    EXPECT_EQ(marked, state == gsGamePlay) << "state " << state;
  }
}

// Each case sets the state, demo flag, stopped flag and prior selection, then presses one button
// on the piece. Left selects only in play with no demo and a running level; right clears in play
// without a demo even when the level is stopped.
TEST_F(InputRouterTest, PressesReachTheFieldOnlyInPlayWithoutADemo) {
  struct Case {
    const char* what;
    int state;
    bool demo_playing;
    bool level_stopped;
    int button;
    bool selected_before;
    bool selected_after;
  };
  const Case cases[] = {
      {"left selects", gsGamePlay, false, false, kLeft, false, true},
      {"right clears", gsGamePlay, false, false, kRight, true, false},
      {"a stopped level takes no left", gsGamePlay, false, true, kLeft, false, false},
      {"a stopped level still clears", gsGamePlay, false, true, kRight, true, false},
      {"a demo takes no left", gsGamePlay, true, false, kLeft, false, false},
      {"a demo takes no right", gsGamePlay, true, false, kRight, true, true},
      {"paused takes no left", gsGamePaused, false, false, kLeft, false, false},
      {"paused takes no right", gsGamePaused, false, false, kRight, true, true},
      {"lost takes no left", gsLose, false, false, kLeft, false, false},
      {"the title takes no right", gsTitle, false, false, kRight, true, true},
  };
  for (const Case& c : cases) {
    game_.State().game_state = c.state;
    game_.State().demo_playing = c.demo_playing;
    game_.Play().Rules()->Level().level_stopped = c.level_stopped;
    Play().selected_piece = c.selected_before ? piece_ : gameplay::PieceRef{};
    // The pointer is moved onto the piece first, since a press acts where the pointer was last
    // seen.
    router_.MouseMove(0, x_, y_);
    router_.MouseDown(c.button, 0, x_, y_);
    EXPECT_EQ(Play().selected_piece == piece_, c.selected_after) << c.what;
  }
}

// A right press over the help element button, with the pointer already there, spends one help
// element, starts a reverse period and marks a grid cell as changed; a press during a demo spends
// nothing.
TEST_F(InputRouterTest, APressOnTheHelpElementButtonSpendsOneWhereThePointerIs) {
  // The button's picture has 24 frames of 10 x 30: it spans (745, 47) to (755, 77).
  game_.Display().Surfaces()->CreateEmptySurface("HelpElement.png", 240, 30);
  Play().player.help_element_count = 2;
  std::vector<core::Rect> settled;
  // Asking for the redraw rectangles twice settles the grid, so the kChanged cell checked below
  // can be put down to the press.
  game_.Display().Grid().MakeRedrawRects(settled);
  game_.Display().Grid().MakeRedrawRects(settled);

  router_.MouseMove(0, 100, 100);
  router_.MouseDown(kLeft, 0, 750, 60);  // the press counts where the pointer was last seen
  // The last move left the pointer at (100, 100), outside the button, so this press spends
  // nothing.
  EXPECT_EQ(Play().player.help_element_count, 2);

  router_.MouseMove(0, 750, 60);
  router_.MouseDown(kRight, 0, 750, 60);
  // With the pointer inside the button's span, the right press takes the count from 2 to 1.
  EXPECT_EQ(Play().player.help_element_count, 1);
  EXPECT_GT(Play().reverse_until, 0);
  EXPECT_EQ(game_.Display().Grid().Cell(38, 3), media::RedrawGrid::kChanged);

  // With a demo playing, even a press over the button leaves the count at 1.
  game_.State().demo_playing = true;
  router_.MouseDown(kLeft, 0, 750, 60);
  EXPECT_EQ(Play().player.help_element_count, 1);
}

// Uses the window's own FormMouseMove and FormMouseDown entry points instead of a separate router:
// a move marks the piece, left selects it and right clears the selection.
TEST(InputRouter, TheWindowsPointerMarksAndClicksSelectAndClear) {
  Harness h;
  GameWindow& game = h.Start(PlayLevel7());
  for (int i = 0; i < 120; ++i) h.Pass();
  const auto piece = PieceOnScreen(game);
  ASSERT_TRUE(piece.has_value());
  const auto [x, y] = piece->second;
  game.FormMouseMove(0, x, y);
  // Held by reference, so each later check sees the state after the latest event.
  const gameplay::PlayState& play = game.Play().Rules()->State();
  ASSERT_EQ(play.marked_pieces.size(), 1u);
  EXPECT_EQ(play.marked_pieces[0], piece->first);
  game.FormMouseDown(kLeft, 0, x, y);
  EXPECT_EQ(play.selected_piece, piece->first);
  game.FormMouseDown(kRight, 0, x, y);
  EXPECT_FALSE(play.selected_piece.IsSet());
}

// LetBotPlay must not move the pointer while paused, and in play it must move it within 50 steps,
// stamping the input tick as a real move does.
TEST(InputRouter, TheBotsHandsMoveThePointerOnlyInPlay) {
  Harness h;
  GameWindow& game = h.Start(PlayLevel7(true));
  for (int i = 0; i < 120; ++i) h.Pass();
  InputRouter router(game.State(), h.clock, game.Play(), game.Interface(), game.Display().Grid());
  game.State().mouse_x = 0;
  game.State().game_state = gsGamePaused;
  // 50 steps of 50 ms, 2500 ms in all, while paused must leave mouse_x at the 0 it was set to.
  for (int i = 0; i < 50; ++i) {
    h.clock.Advance(50);
    router.LetBotPlay();
  }
  EXPECT_EQ(game.State().mouse_x, 0);
  // Each of its steps moves the pointer first, as a player's hand would.
  game.State().game_state = gsGamePlay;
  // The loop stops at the first step that moves the pointer, so last_input_tick must equal the
  // clock at that step.
  for (int i = 0; i < 50 && game.State().mouse_x == 0; ++i) {
    h.clock.Advance(50);
    router.LetBotPlay();
  }
  EXPECT_NE(game.State().mouse_x, 0);
  EXPECT_EQ(game.State().last_input_tick, h.clock.Now());
}

}  // namespace
}  // namespace sw::shell
