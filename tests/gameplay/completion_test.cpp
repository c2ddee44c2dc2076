#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay_fixture.h"

namespace sw::gameplay::testing {
namespace {

constexpr LayerSet k1 = LayerBit(1);
constexpr LayerSet k2 = LayerBit(2);
constexpr LayerSet k3 = LayerBit(3);

class CompletionTest : public GamePlayTest {
 protected:
  CompletionTest() { AddBelt(kStraightPath, 0.0); }

  TFish& PieceAt(int32_t x, LayerSet layers, int colour = 0) {
    return AddPiece(0, layers, now_ - x * 10, colour);
  }
  // The completion tick alone, `elapsed` ms on.
  void Pass(int32_t elapsed) {
    now_ += elapsed;
    play_->TickLentasMovePiecesTimer(now_, elapsed);
  }
  // Three identical pieces and, behind them, the layer they lack; the middle one is completed.
  void CompleteThreeInARow() {
    PieceAt(600, k2 | k3);
    PieceAt(548, k2 | k3);
    PieceAt(496, k2 | k3);
    PieceAt(200, k1);
    ASSERT_TRUE(play_->PutFishInsideFish(0, 1, 3, now_));
  }
  int Count(const std::string& effect) const {
    int count = 0;
    for (const EffectStart& start : events_.effects) count += start.Name == effect ? 1 : 0;
    return count;
  }
};

TEST_F(CompletionTest, AnInsertedPieceCompletesAfter300MsAndLeavesAfterASecond) {
  PieceAt(500, k2 | k3);
  PieceAt(200, k1);
  const int32_t inserted = now_;
  ASSERT_TRUE(play_->PutFishInsideFish(0, 0, 1, now_));
  Pass(299);
  EXPECT_EQ(Piece(0, 0).Layers, k2 | k3);
  EXPECT_EQ(Level().CompletedFishes, 0);
  Pass(1);
  const TFish& piece = Piece(0, 0);
  EXPECT_EQ(piece.Layers, k1 | k2 | k3);
  EXPECT_EQ(piece.InsertUntil, -1);
  EXPECT_EQ(piece.Picture, "Ring7c1");
  EXPECT_EQ(piece.DyingUntil, inserted + 1300);
  EXPECT_EQ(piece.EffectEnd, inserted + 1300);
  EXPECT_EQ(piece.CompletionEffect->File, "efBreakFishka.xml");
  EXPECT_EQ(piece.CompletionEffect->Picture, "Ring7c1");
  EXPECT_EQ(Belt().GraceUntil, inserted + 900);
  EXPECT_EQ(Level().ComboLevel, 10);
  EXPECT_EQ(Level().CompletedFishes, 1);
  EXPECT_EQ(Level().FinishBarStartTime, now_);
  EXPECT_EQ(events_.EffectNames(), std::vector<std::string>{"FinishBarBlick"});
  EXPECT_EQ(events_.effects[0].X, 146);
  EXPECT_EQ(events_.effects[0].Y, 25);
  EXPECT_EQ(events_.redraws.back(), (platform::Rect{116, 4, 683, 34}));

  Pass(1000);
  EXPECT_EQ(Belt().Count(), 1);
  Pass(1);
  EXPECT_EQ(Belt().Count(), 0);
  EXPECT_EQ(State().Player.ActionScore, 10);
  EXPECT_EQ(events_.properties["WGame_LScoreCount.Caption"], "10");
  EXPECT_EQ(events_.properties["WGame_LLevelCount.Caption"], "1");
}

TEST_F(CompletionTest, TheInsertedPieceFliesStraightIn) {
  PieceAt(500, k2);
  PieceAt(700, k1);
  ASSERT_TRUE(play_->PutFishInsideFish(0, 0, 1, now_));
  EXPECT_EQ(Piece(0, 0).FlyX, 700);
  Pass(100);
  EXPECT_EQ(Piece(0, 0).FlyX, 633);  // a third of the way
  Pass(100);
  EXPECT_EQ(Piece(0, 0).FlyX, 567);  // half of what is left, -66.5 rounded to even
  Pass(100);
  EXPECT_EQ(Piece(0, 0).FlyX, 500);
  EXPECT_EQ(Piece(0, 0).InsertedPicture, "");
}

TEST_F(CompletionTest, AnIncompleteInsertionShowsTheEffectOfItsLayers) {
  const struct {
    LayerSet added, kept;
    const char* effect;
  } cases[] = {{k1, k2, "efInsert12.xml"}, {k1, k3, "efInsert13.xml"},
               {k2, k3, "efInsert23.xml"}, {k2, k1, "efInsert.xml"},
               {k3, k1, "efInsert.xml"},   {k1, k2 | k3, "efInsert.xml"}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetInsetEffectName(c.added, c.kept), c.effect);
  }
  PieceAt(500, k2);
  PieceAt(200, k1);
  ASSERT_TRUE(play_->PutFishInsideFish(0, 0, 1, now_));
  Pass(300);
  EXPECT_EQ(Piece(0, 0).CompletionEffect->File, "efInsert12.xml");
  EXPECT_EQ(Piece(0, 0).CompletionEffect->Picture, "Ring3c1");
  EXPECT_EQ(Piece(0, 0).EffectEnd, now_ + 300);
  EXPECT_EQ(Piece(0, 0).DyingUntil, -1);
  EXPECT_EQ(Level().ComboLevel, 0);
}

TEST_F(CompletionTest, AGhostTakesTheColourOfWhatWasInsertedIntoIt) {
  PieceAt(500, k2 | k3, 2).Ghost = true;
  PieceAt(200, k1, 1);
  ASSERT_TRUE(play_->PutFishInsideFish(0, 0, 1, now_));
  Pass(300);
  EXPECT_FALSE(Piece(0, 0).Ghost);
  EXPECT_EQ(Piece(0, 0).Colour, 1);
  EXPECT_EQ(Piece(0, 0).Picture, "Ring7c2");
  Pass(1001);
  EXPECT_EQ(State().Player.ActionScore, 10);
}

TEST_F(CompletionTest, AGhostCompletedByAGhostScores15More) {
  PieceAt(500, k2 | k3, 2).Ghost = true;
  PieceAt(200, k1, 0).Ghost = true;
  ASSERT_TRUE(play_->PutFishInsideFish(0, 0, 1, now_));
  Pass(300);
  EXPECT_TRUE(Piece(0, 0).Ghost);
  EXPECT_EQ(Piece(0, 0).Picture, "Ring7cG");
  Pass(1001);
  EXPECT_EQ(State().Player.ActionScore, 25);
}

TEST_F(CompletionTest, ThreeIdenticalPiecesCompleteTogether) {
  CompleteThreeInARow();
  EXPECT_FALSE(State().SelectedFish.IsSet());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Piece(0, i).Marked);
    EXPECT_EQ(Piece(0, i).NewLayers, k1 | k2 | k3);
    EXPECT_EQ(Piece(0, i).InsertUntil, now_ + 300);
    EXPECT_EQ(Piece(0, i).FlyX, 200);
  }
  Pass(300);
  EXPECT_EQ(Level().ComboLevel, 30);
  EXPECT_EQ(Level().CompletedFishes, 3);
  EXPECT_EQ(Level().FinishBarStartValue, 0);
  EXPECT_EQ(Count("FinishBarBlick"), 1);
  EXPECT_EQ(State().Counts.Completions, 3);
  Pass(1001);
  // Each scores multiplier x 10 + 50; in the action game the second of the group stays on as a
  // dragon. The group's own reward is a "+50" too.
  ASSERT_EQ(Belt().Count(), 1);
  EXPECT_EQ(Piece(0, 0).BonusKind, bkDragon);
  EXPECT_EQ(State().Player.ActionScore, 3 * 60);
  EXPECT_EQ(Count("+50"), 3 + 1);
}

TEST_F(CompletionTest, TheComboMultiplierScalesTheScoreAndShowsItself) {
  Level().ComboLevel = 64;
  CompleteThreeInARow();
  Pass(300);
  // 64 -> 74 -> 84 -> 94: the second and third break at multiplier 2.
  EXPECT_EQ(Level().ComboLevel, 94);
  EXPECT_EQ(Count("Combo"), 2);
  for (const EffectStart& effect : events_.effects) {
    if (effect.Name == "Combo") {
      EXPECT_EQ(effect.File, "efComboX2.xml");
    }
  }
  EXPECT_EQ(Count("efComboBox_ComboX2"), 1);
  Pass(1001);
  EXPECT_EQ(State().Player.ActionScore, 3 * (2 * 10 + 50));
}

TEST_F(CompletionTest, TheComboAnnouncementsCompareBeforeAndAfter) {
  const struct {
    int32_t before;
    const char* announcement;  // empty: none
  } cases[] = {
      {63, ""},  {64, "efComboBox_ComboX2"},  {73, ""}, {127, ""}, {128, "efComboBox_ComboX3"},
      {190, ""}, {191, "efComboBox_ComboX4"}, {225, ""}};
  for (const auto& c : cases) {
    Belt().Fishkas.clear();
    events_.Clear();
    Level().ComboLevel = c.before;
    PieceAt(500, k2 | k3);
    PieceAt(200, k1);
    ASSERT_TRUE(play_->PutFishInsideFish(0, 0, 1, now_));
    Pass(300);
    EXPECT_EQ(Level().ComboLevel, std::min(c.before + 10, 228));
    std::vector<std::string> announced;
    for (const EffectStart& effect : events_.effects) {
      if (effect.Name.starts_with("efComboBox")) announced.push_back(effect.Name);
    }
    const std::vector<std::string> expected = std::string(c.announcement).empty()
                                                  ? std::vector<std::string>{}
                                                  : std::vector<std::string>{c.announcement};
    EXPECT_EQ(announced, expected) << c.before;
    const bool upper = !events_.sounds.empty() && events_.sounds.back().event == "UpperComboLevel";
    EXPECT_EQ(upper, c.before == 191) << c.before;
  }
}

TEST_F(CompletionTest, TheComboMeterFallsOneStepPerDownComboTime) {
  Level().ComboLevel = 2;
  play_->TickComboDecay(now_);
  EXPECT_EQ(Level().ComboLevel, 1);
  EXPECT_EQ(State().ComboDecayTime, now_ + 300);
  EXPECT_EQ(events_.redraws.back(), (platform::Rect{0, 167, 38, 429}));
  play_->TickComboDecay(now_ + 300);
  EXPECT_EQ(Level().ComboLevel, 1);
  play_->TickComboDecay(now_ + 301);
  EXPECT_EQ(Level().ComboLevel, 0);
  play_->TickComboDecay(now_ + 602);
  EXPECT_EQ(Level().ComboLevel, 0);
}

TEST_F(CompletionTest, ReachingTheGoalStopsTheLevel) {
  Level().CompleteFishCount = 2;
  CompleteThreeInARow();
  Pass(300);
  EXPECT_EQ(Level().CompletedFishes, 2);
  EXPECT_TRUE(Level().LevelStopped);
  EXPECT_EQ(State().Outcome, LevelOutcome::Won);
  EXPECT_EQ(events_.sounds_stopped, 1);
  EXPECT_EQ(events_.sounds.back(), (SoundCall{"LevelComplete", kAtOnce}));
  // A stopped level neither moves nor gives birth, but its pieces still break.
  const int32_t start = Piece(0, 0).StartTime;
  Tick(16);
  EXPECT_EQ(Piece(0, 0).StartTime, start);
  EXPECT_EQ(Belt().Count(), 3);
  Tick(1000);
  // Only the dragon the group made is left.
  ASSERT_EQ(Belt().Count(), 1);
  EXPECT_EQ(Piece(0, 0).BonusKind, bkDragon);
}

TEST_F(CompletionTest, TheStrategicScoreIsKeptApart) {
  State().Mode = PlayMode::Strategic;
  State().Player.StrategicLevel = 4;
  play_->AddScore(70);
  EXPECT_EQ(State().Player.StrategicScore, 70);
  EXPECT_EQ(State().Player.ActionScore, 0);
  EXPECT_EQ(events_.properties["WGame_LScoreCount.Caption"], "70");
  EXPECT_EQ(events_.properties["WGame_LLevelCount.Caption"], "4");
}

}  // namespace
}  // namespace sw::gameplay::testing
