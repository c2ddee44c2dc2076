/*
 * Checks ChooseBotMove on a stationary belt, where PieceAt puts a piece's centre at x pixels. A
 * move that completes a piece wins over one that only inserts, and clicks go to piece centres.
 * Pieces that are inserting, running a bonus, dying, not yet on the path or off the screen are
 * skipped.
 */
#include "gameplay/level_bot.h"

#include <gtest/gtest.h>

#include "gameplay_fixture.h"

namespace sw::gameplay::testing {
namespace {

class LevelBotTest : public GamePlayTest {
 protected:
  LevelBotTest() { AddBelt(kStraightPath, 0.0); }
  Piece& PieceAt(int32_t x, LayerSet layers, int colour = 0) {
    return AddPiece(0, layers, now_ - x * 10, colour);
  }
};

TEST_F(LevelBotTest, PrefersACompletionAndClicksPieceCentres) {
  PieceAt(700, LayerBit(2));
  PieceAt(600, LayerBit(2) | LayerBit(3));
  PieceAt(300, LayerBit(1));
  const std::optional<BotMove> move = ChooseBotMove(*play_, now_);
  ASSERT_TRUE(move);
  EXPECT_TRUE(move->completes);
  EXPECT_EQ(move->source.x, 300);
  EXPECT_EQ(move->target.x, 600);
  // 600, 300 is the k2 | k3 piece's centre, 300 being the belt's y.
  EXPECT_EQ(move->target.y, 300);
}

TEST_F(LevelBotTest, OtherwiseInsertsIntoThePieceFurthestAlong) {
  PieceAt(200, LayerBit(2));
  PieceAt(700, LayerBit(3));
  PieceAt(400, LayerBit(1));
  PieceAt(500, LayerBit(1), 1);
  const std::optional<BotMove> move = ChooseBotMove(*play_, now_);
  ASSERT_TRUE(move);
  EXPECT_FALSE(move->completes);
  // No piece holds k2 | k3, so nothing completes; of the possible targets, the one at 700 is
  // furthest along.
  EXPECT_EQ(move->target.x, 700);
}

TEST_F(LevelBotTest, LeavesAlonePiecesAPlayerCannotTake) {
  PieceAt(600, LayerBit(2) | LayerBit(3)).insert_until = now_ + 100;
  PieceAt(500, LayerBit(1)).bonus_kind = bkBallRunning;
  PieceAt(400, LayerBit(1)).dying_until = now_ + 100;
  AddPiece(0, LayerBit(1), now_ + 100);  // not on the path yet
  PieceAt(900, LayerBit(1), 1);          // off the screen
  // Its only colour-1 k1 partner is the off-screen one, so no move is left.
  PieceAt(300, LayerBit(2) | LayerBit(3), 1);
  EXPECT_FALSE(ChooseBotMove(*play_, now_));
}

}  // namespace
}  // namespace sw::gameplay::testing
