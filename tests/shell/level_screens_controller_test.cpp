// The handlers of the screens around a level, called by name as ending effects call them.
#include "shell/level_screens_controller.h"

#include <gtest/gtest.h>

#include "game_window_harness.h"

namespace sw::shell {
namespace {

using testing::Harness;
using testing::PlayLevel7;

TEST(LevelScreensController, ABallsArrivalMovesTheFinishBarOn) {
  Harness h;
  GameWindow& game = h.Start(PlayLevel7());
  HandlerTable table(h.trace);
  LevelScreensController controller(game.Play());
  controller.Register(table);
  const gameplay::GamePlay& rules = *game.Play().Rules();
  const int32_t before = rules.Level().completed_pieces;
  EXPECT_TRUE(table.Call("CheckLevelComplete"));
  EXPECT_TRUE(table.Call("checklevelcomplete"));
  EXPECT_EQ(rules.Level().completed_pieces, before + 2);
  EXPECT_EQ(rules.State().counts.balls_arrived, 2);
  // Registering the group twice would give one name two handlers.
  EXPECT_THROW(controller.Register(table), std::logic_error);
}

TEST(LevelScreensController, WithoutALevelABallsArrivalChangesNothing) {
  Harness h;
  GameWindow& game = h.Start();
  HandlerTable table(h.trace);
  LevelScreensController controller(game.Play());
  controller.Register(table);
  EXPECT_TRUE(table.Call("CheckLevelComplete"));
  EXPECT_FALSE(game.Play().HasLevel());
  EXPECT_EQ(game.State().game_state, gsTitle);
}

}  // namespace
}  // namespace sw::shell
