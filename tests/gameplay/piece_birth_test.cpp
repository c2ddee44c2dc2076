#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/random.h"
#include "gameplay_fixture.h"

namespace sw::gameplay::testing {
namespace {

using PieceBirthTest = GamePlayTest;

TEST_F(PieceBirthTest, TheFirstPieceWaitsItsHalfSpanBeforeThePathStart) {
  AddBelt();
  play_->BornNewFish(0, now_);
  ASSERT_EQ(Belt().Count(), 1);
  const TFish& piece = Piece(0, 0);
  // 50 pixels at 10 ms of path time per pixel: a half span of 250 ms.
  EXPECT_EQ(piece.HalfSpan, 250);
  EXPECT_EQ(piece.StartTime, now_ + 250);
  EXPECT_EQ(piece.DyingUntil, -1);
  EXPECT_EQ(piece.InsertUntil, -1);
  EXPECT_EQ(piece.X, -1000);
  EXPECT_EQ(events_.sounds, (std::vector<SoundCall>{{"FishesRideOut", kAtOnce}}));
  EXPECT_EQ(State().Counts.Births, 1);
}

TEST_F(PieceBirthTest, ANewPieceWaitsUntilTheNewestHasClearedTheStartThenTouchesIt) {
  AddBelt();
  play_->BornNewFish(0, now_);
  const int32_t first = Piece(0, 0).StartTime;
  // The newest piece clears the start once its path time reaches its half span.
  play_->BornNewFish(0, first + 249);
  EXPECT_EQ(Belt().Count(), 1);
  play_->BornNewFish(0, first + 250);
  ASSERT_EQ(Belt().Count(), 2);
  EXPECT_EQ(Piece(0, 1).StartTime, first + 250 + 250 + 20);
  EXPECT_EQ(Belt().Gap(0), 0);
}

TEST_F(PieceBirthTest, ANewPieceJoinsTheChainEvenWhenTheNewestIsFarAhead) {
  AddBelt();
  AddPiece(0, LayerBit(1), now_ - 4000);
  play_->BornNewFish(0, now_);
  ASSERT_EQ(Belt().Count(), 2);
  EXPECT_EQ(Piece(0, 1).StartTime, now_ - 4000 + 520);
  EXPECT_TRUE(events_.sounds.empty());
}

TEST_F(PieceBirthTest, NothingIsBornBehindAWaitingBallOrOnAStoppedLevel) {
  AddBelt();
  AddPiece(0, LayerBit(3), now_ - 4000).BonusKind = bkBallWaiting;
  play_->BornNewFish(0, now_);
  EXPECT_EQ(Belt().Count(), 1);
  Piece(0, 0).BonusKind = bkNone;
  Level().LevelStopped = true;
  play_->BornNewFish(0, now_);
  EXPECT_EQ(Belt().Count(), 1);
}

TEST_F(PieceBirthTest, HalfSpanComesFromTheLargerSideAndNeverBelow47Pixels) {
  const struct {
    PictureSize size;
    int32_t half_span;
  } cases[] = {{{30, 20}, 235}, {{60, 40}, 300}, {{40, 81}, 405}, {{47, 47}, 235}};
  for (const auto& c : cases) {
    Level().Lentas.clear();
    AddBelt();
    pictures_.standard = c.size;
    play_->BornNewFish(0, now_);
    EXPECT_EQ(Piece(0, 0).HalfSpan, c.half_span) << c.size.Width << "x" << c.size.Height;
    EXPECT_EQ(Piece(0, 0).Width, c.size.Width);
  }
}

TEST_F(PieceBirthTest, EveryBornBallEveryBirthIsABallInTheActionGame) {
  AddBelt();
  Belt().BornBallEvery = 2;
  play_->BornNewFish(0, now_);
  EXPECT_EQ(Piece(0, 0).BonusKind, bkNone);
  play_->BornNewFish(0, now_ + 10000);
  const TFish& ball = Piece(0, 1);
  EXPECT_EQ(ball.BonusKind, bkBallWaiting);
  EXPECT_EQ(ball.Type, 0);
  EXPECT_EQ(ball.Layers, LayerBit(3));
  EXPECT_FALSE(ball.Ghost);
  // A waiting ball takes 82 pixels of the path.
  EXPECT_EQ(ball.HalfSpan, 410);
  ASSERT_TRUE(ball.BonusEffect);
  EXPECT_EQ(ball.BonusEffect->File, "efBonusBall.xml");
  EXPECT_EQ(Belt().BallCounter, 0);

  Level().Lentas.clear();
  AddBelt();
  Belt().BornBallEvery = 1;
  State().Mode = PlayMode::Strategic;
  play_->BornNewFish(0, now_);
  EXPECT_EQ(Piece(0, 0).BonusKind, bkNone);
}

TEST_F(PieceBirthTest, BonusWeightsGiveBombsAndColourBombsTheirEffects) {
  AddBelt();
  Level().BonusWeights = {0, 1, 0};
  play_->BornNewFish(0, now_);
  EXPECT_EQ(Piece(0, 0).BonusKind, bkBomb);
  EXPECT_EQ(Piece(0, 0).BonusEffect->File, "efBonusBomb.xml");
  Level().BonusWeights = {0, 0, 1};
  play_->BornNewFish(0, now_ + 10000);
  EXPECT_EQ(Piece(0, 1).BonusKind, bkColorBomb);
  EXPECT_EQ(Piece(0, 1).BonusEffect->Start, now_ + 10000);
}

TEST_F(PieceBirthTest, EveryBornDragonEveryPlainBirthIsADragon) {
  AddBelt();
  Belt().BornDragonEvery = 1;
  pictures_.sizes["DragonRed.png"] = {120, 60};
  play_->BornNewFish(0, now_);
  const TFish& dragon = Piece(0, 0);
  EXPECT_EQ(dragon.BonusKind, bkDragon);
  EXPECT_EQ(dragon.BonusEffect->File, "efDragon.xml");
  EXPECT_EQ(dragon.EffectEnd, 2147483647);
  EXPECT_EQ(dragon.HalfSpan, 600);
  EXPECT_EQ(dragon.StartTime, now_ + 600);
  EXPECT_EQ(Belt().DragonCounter, 0);
  EXPECT_EQ(events_.sounds.back(), (SoundCall{"DragonOn", kAtOnce}));
}

TEST_F(PieceBirthTest, GhostsAreRingsOnly) {
  AddBelt();
  Level().GhostProb = 1.0;
  Level().LevelFishes = {{1, 0}};
  play_->BornNewFish(0, now_);
  EXPECT_FALSE(Piece(0, 0).Ghost);
  Level().LevelFishes = {{0, 2}};
  play_->BornNewFish(0, now_ + 10000);
  EXPECT_TRUE(Piece(0, 1).Ghost);
  EXPECT_EQ(Piece(0, 1).Picture, "Ring" + std::to_string(Piece(0, 1).Layers) + "cG");
}

// Candidates: (ring colour 1, layer 1..3), (ring colour 2, ...), (star colour 1, ...).
TEST_F(PieceBirthTest, WeightsFavourLayersThatCompletePieces) {
  AddBelt();
  AddPiece(0, LayerBit(1), now_ - 3000);                             // no second ring 1 of colour 1
  AddPiece(0, LayerBit(1) | LayerBit(3), now_ - 3520, 1);            // colour 2 needs layer 2
  AddPiece(0, LayerBit(2), now_ - 4040, 0, 0).Ghost = true;          // ghosts count for nothing
  AddPiece(0, LayerBit(2), now_ - 4560, 1, 0).BonusKind = bkDragon;  // nor do dragons
  AddPiece(0, LayerBit(2), now_ - 5080, 1, 1);                       // not a LevelFishes pair
  Level().LevelFishes = {{0, 0}, {0, 1}, {1, 0}};
  EXPECT_EQ(play_->FishTypeWeights(0, 5, now_),
            (std::vector<uint64_t>{10, 30, 30, 30, 60, 30, 30, 30, 30}));
  // Only the pieces ahead of the newborn count on its own belt.
  EXPECT_EQ(play_->FishTypeWeights(0, 1, now_),
            (std::vector<uint64_t>{10, 30, 30, 30, 30, 30, 30, 30, 30}));
}

TEST_F(PieceBirthTest, WeightsRepeatPerBeltAndALeaderNearTheEndCountsFourfold) {
  // 20000 ms of path; the leading star lacks layer 1.
  const char* long_path = "Set Linear; Set Timing +0.1; Path (0,0) (2000,0);";
  AddBelt();
  AddPiece(0, LayerBit(1), now_ - 3000);
  AddPiece(0, LayerBit(1) | LayerBit(3), now_ - 3520, 1);
  AddBelt(long_path);
  const struct {
    int32_t path_time;
    uint64_t star_weight;
  } cases[] = {{10000, 180}, {10001, 360}};
  for (const auto& c : cases) {
    Belt(1).Fishkas.clear();
    AddPiece(1, LayerBit(2) | LayerBit(3), now_ - c.path_time, 0, 1);
    EXPECT_EQ(play_->FishTypeWeights(1, 1, now_),
              (std::vector<uint64_t>{10, 90, 90, 90, 360, 90, c.star_weight, 90, 90}))
        << c.path_time;
  }
}

TEST_F(PieceBirthTest, ABornPieceIsTheWeightedChoiceOfTheSameDraw) {
  AddBelt();
  AddPiece(0, LayerBit(1), now_ - 3000);
  const std::vector<uint64_t> weights = play_->FishTypeWeights(0, 1, now_);
  const std::vector<int32_t> drawable(weights.begin(), weights.end());
  for (int round = 0; round < 20; ++round) {
    ui::RandomGenerator copy = random_;
    const int chosen = ui::WeightedRandomIndex(copy, drawable);
    Belt().Fishkas.resize(1);
    Belt().Fishkas.emplace_back();
    play_->GenerateFishType(0, 1, now_);
    const TFish& piece = Piece(0, 1);
    EXPECT_EQ(piece.Type, Level().LevelFishes[chosen / 3].Type);
    EXPECT_EQ(piece.Colour, Level().LevelFishes[chosen / 3].Colour);
    EXPECT_EQ(piece.Layers, LayerBit(chosen % 3 + 1));
  }
}

TEST_F(PieceBirthTest, LayersATypeLacksAreNeverChosenAndNoPairsIsAnError) {
  types_[1].PieceCount = 2;
  AddBelt();
  EXPECT_EQ(play_->FishTypeWeights(0, 0, now_),
            (std::vector<uint64_t>{30, 30, 30, 30, 30, 30, 30, 30, 0}));
  Level().LevelFishes.clear();
  Belt().Fishkas.emplace_back();
  EXPECT_THROW(play_->GenerateFishType(0, 0, now_), std::runtime_error);
}

TEST_F(PieceBirthTest, ManyBeltsStillGiveADrawableChoice) {
  for (int b = 0; b < 40; ++b) AddBelt();
  Belt().Fishkas.emplace_back();
  play_->GenerateFishType(0, 0, now_);
  EXPECT_NE(Piece(0, 0).Layers, 0);
}

}  // namespace
}  // namespace sw::gameplay::testing
