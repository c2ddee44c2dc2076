// A level played in the game window: started from the command line, kept still while paused,
// moved on by ending effects and played by the bot.
#include "shell/play_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game_window_harness.h"

namespace sw::shell {
namespace {

using testing::Harness;
using testing::PieceOnScreen;
using testing::PlayLevel7;

TEST(PlaySession, PlayLevelStartsTheLevelStraightAway) {
  Harness h;
  GameWindow& game = h.Start(PlayLevel7());
  EXPECT_EQ(game.State().game_state, gsGamePlay);
  ASSERT_NE(game.Play().Rules(), nullptr);
  EXPECT_EQ(game.Play().Rules()->State().mode, gameplay::PlayMode::Action);
  // The title comes first, then the level, its state and its window in that order.
  EXPECT_EQ(h.trace.lines,
            (std::vector<std::string>{"state gsTitle", "show WTitle", "level 7 action",
                                      "state gsGamePlay", "hide WTitle", "show WGame"}));
  for (int i = 0; i < 120; ++i) h.Pass();
  const auto piece = PieceOnScreen(game);
  ASSERT_TRUE(piece.has_value());
  // The pieces' white pictures ride along the belt at y = 300, a shade under full white where
  // they lie between pixels.
  const auto [x, y] = piece->second;
  EXPECT_GE(h.FramePixel(x, y) & 0xF0F0F0, 0xF0F0F0u);
  EXPECT_EQ(h.FramePixel(x, y + 40), 0u);
}

TEST(PlaySession, TheStrategicGameKeepsItsOwnLevelNumber) {
  Harness h;
  CommandLine line = PlayLevel7();
  line.play_mode = kStrategicGame;
  GameWindow& game = h.Start(line);
  const gameplay::PlayState& play = game.Play().Rules()->State();
  EXPECT_EQ(play.mode, gameplay::PlayMode::Strategic);
  EXPECT_EQ(play.player.strategic_level, 7);
  EXPECT_EQ(game.State().game_mode, kStrategicGame);
  EXPECT_THAT(h.trace.lines, ::testing::Contains("level 7 strategic"));
}

TEST(PlaySession, PausedTimeIsNotGameTime) {
  // No window lies over the level.
  Harness h(true, "");
  GameWindow& game = h.Start();
  game.State().game_state = gsGamePlay;
  game.State().play_start_tick = h.clock.Now();
  const uint32_t start = h.clock.Now();
  for (int i = 0; i < 10; ++i) h.Pass();  // 160 ms of play

  h.Deactivate();  // the player switches away for 5 seconds
  EXPECT_TRUE(game.State().paused);
  h.clock.Advance(5000);
  h.Activate();
  EXPECT_TRUE(h.host.idle_installed);
  h.Pass();  // the first pass in play resumes the level

  EXPECT_FALSE(game.State().paused);
  // The clock step before the resuming pass fell in the pause too.
  const uint32_t played = game.State().game_clock - game.State().play_start_tick;
  EXPECT_EQ(played, h.clock.Now() - start - 5000u - 16u);
  EXPECT_EQ(played, 10u * 16u);
}

TEST(PlaySession, PauseAndResumeNest) {
  Harness h;
  GameWindow& game = h.Start();
  game.Play().PauseGame();
  h.clock.Advance(300);
  game.Play().PauseGame();  // a second pause keeps the first start
  h.clock.Advance(200);
  const uint32_t before = game.State().play_start_tick;
  game.Play().ResumeGame();
  EXPECT_EQ(game.State().play_start_tick, before + 500);
  game.Play().ResumeGame();
  EXPECT_EQ(game.State().play_start_tick, before + 500);
}

TEST(PlaySession, APauseDoesNotMoveTheBelts) {
  Harness h;
  GameWindow& game = h.Start(PlayLevel7());
  for (int i = 0; i < 120; ++i) h.Pass();
  auto leader_path_time = [&] {
    return game.Play().Rules()->Level().belts[0].pieces.front().PathTime(
        static_cast<int32_t>(game.State().game_clock));
  };
  const int32_t before = leader_path_time();
  h.Deactivate();
  h.clock.Advance(5000);
  h.Activate();
  h.Pass();
  const int32_t after = leader_path_time();
  // One pass of riding at most, nothing of the five seconds away.
  EXPECT_GE(after, before);
  EXPECT_LT(after - before, 200);
}

TEST(PlaySession, AWonLevelWaitsWithItsBeltsStill) {
  Harness h;
  GameWindow& game = h.Start(PlayLevel7());
  for (int i = 0; i < 120; ++i) h.Pass();
  // Level 8 is not in the archive: the game is complete, and its screens are yet to come.
  game.Play().Rules()->LevelComplete();
  EXPECT_EQ(game.State().game_state, gsGamePaused);
  const gameplay::Piece leader = game.Play().Rules()->Level().belts[0].pieces.front();
  for (int i = 0; i < 30; ++i) h.Pass();
  EXPECT_EQ(game.Play().Rules()->Level().belts[0].pieces.front().start_time, leader.start_time);
  EXPECT_EQ(game.State().game_state, gsGamePaused);
}

TEST(PlaySession, TheBotPlaysWithTheMouse) {
  Harness h;
  GameWindow& game = h.Start(PlayLevel7(true));
  for (int i = 0; i < 2500 && game.Play().Rules()->State().counts.completions == 0; ++i) h.Pass();
  EXPECT_GT(game.Play().Rules()->State().counts.completions, 0);
  // Its hands are the player's: the pointer went where it clicked.
  EXPECT_NE(game.State().mouse_x, 0);
}

}  // namespace
}  // namespace sw::shell
