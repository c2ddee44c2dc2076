/*
 * Tests how a belt gives birth to pieces: when a birth may happen and at what path time the
 * newborn starts, its half span taken from the picture size, the rules that turn it into a ball,
 * bomb, dragon or ghost, and the weights that pick its type, colour and layer. BornNewPiece
 * performs a whole birth. PieceTypeWeights exposes the weight vector, and GeneratePieceType fills
 * in a piece already on the belt, so tests that call it emplace an empty piece first. Draws use
 * the fixture's random_ generator, which one test copies to predict the choice.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "gameplay_fixture.h"

namespace sw::gameplay::testing {
namespace {

using PieceBirthTest = GamePlayTest;

TEST_F(PieceBirthTest, TheFirstPieceWaitsItsHalfSpanBeforeThePathStart) {
  AddBelt();
  play_->BornNewPiece(0, now_);
  ASSERT_EQ(BeltAt().Count(), 1);
  const Piece& piece = PieceOn(0, 0);
  // 50 pixels at 10 ms of path time per pixel: a half span of 250 ms.
  EXPECT_EQ(piece.half_span, 250);
  // The first piece starts one half span in the future, so it begins off the path. Its x of -1000
  // marks it as not yet placed.
  EXPECT_EQ(piece.start_time, now_ + 250);
  EXPECT_EQ(piece.dying_until, -1);
  EXPECT_EQ(piece.insert_until, -1);
  EXPECT_EQ(piece.x, -1000);
  EXPECT_EQ(events_.sounds, (std::vector<SoundCall>{{"FishesRideOut", kAtOnce}}));
  EXPECT_EQ(State().counts.births, 1);
}

TEST_F(PieceBirthTest, ANewPieceWaitsUntilTheNewestHasClearedTheStartThenTouchesIt) {
  AddBelt();
  play_->BornNewPiece(0, now_);
  const int32_t first = PieceOn(0, 0).start_time;
  // The newest piece clears the start once its path time reaches its half span.
  play_->BornNewPiece(0, first + 249);
  EXPECT_EQ(BeltAt().Count(), 1);
  play_->BornNewPiece(0, first + 250);
  ASSERT_EQ(BeltAt().Count(), 2);
  // The newborn starts 520 ms after the newest: both half spans of 250 plus 20. The belt reports
  // this as a gap of 0, so the two touch.
  EXPECT_EQ(PieceOn(0, 1).start_time, first + 250 + 250 + 20);
  EXPECT_EQ(BeltAt().Gap(0), 0);
}

TEST_F(PieceBirthTest, ANewPieceJoinsTheChainEvenWhenTheNewestIsFarAhead) {
  AddBelt();
  AddPiece(0, LayerBit(1), now_ - 4000);
  play_->BornNewPiece(0, now_);
  ASSERT_EQ(BeltAt().Count(), 2);
  // Even with the newest piece 4000 ms ahead, the newborn starts 520 ms behind it, at a start time
  // already in the past. Unlike a birth on an empty belt, it plays no ride-out sound.
  EXPECT_EQ(PieceOn(0, 1).start_time, now_ - 4000 + 520);
  EXPECT_TRUE(events_.sounds.empty());
}

TEST_F(PieceBirthTest, NothingIsBornBehindAWaitingBallOrOnAStoppedLevel) {
  AddBelt();
  AddPiece(0, LayerBit(3), now_ - 4000).bonus_kind = bkBallWaiting;
  play_->BornNewPiece(0, now_);
  EXPECT_EQ(BeltAt().Count(), 1);
  PieceOn(0, 0).bonus_kind = bkNone;
  Level().level_stopped = true;
  play_->BornNewPiece(0, now_);
  EXPECT_EQ(BeltAt().Count(), 1);
}

// The half span is 5 ms per pixel of the larger side, with a floor of 47 pixels. So 30x20 gives
// 235, 60x40 gives 300 and 40x81 gives 405. The width stays the picture's own even when the floor
// applies.
TEST_F(PieceBirthTest, HalfSpanComesFromTheLargerSideAndNeverBelow47Pixels) {
  const struct {
    PictureSize size;
    int32_t half_span;
  } cases[] = {{{30, 20}, 235}, {{60, 40}, 300}, {{40, 81}, 405}, {{47, 47}, 235}};
  for (const auto& c : cases) {
    Level().belts.clear();
    AddBelt();
    pictures_.standard = c.size;
    play_->BornNewPiece(0, now_);
    EXPECT_EQ(PieceOn(0, 0).half_span, c.half_span) << c.size.width << "x" << c.size.height;
    EXPECT_EQ(PieceOn(0, 0).width, c.size.width);
  }
}

TEST_F(PieceBirthTest, EveryBornBallEveryBirthIsABallInTheActionGame) {
  AddBelt();
  // With born_ball_every at 2, the first birth is plain and the second is a ball, after which
  // ball_counter is back at 0.
  BeltAt().born_ball_every = 2;
  play_->BornNewPiece(0, now_);
  EXPECT_EQ(PieceOn(0, 0).bonus_kind, bkNone);
  play_->BornNewPiece(0, now_ + 10000);
  const Piece& ball = PieceOn(0, 1);
  EXPECT_EQ(ball.bonus_kind, bkBallWaiting);
  EXPECT_EQ(ball.type, 0);
  EXPECT_EQ(ball.layers, LayerBit(3));
  EXPECT_FALSE(ball.ghost);
  // A waiting ball takes 82 pixels of the path.
  EXPECT_EQ(ball.half_span, 410);
  ASSERT_TRUE(ball.bonus_effect);
  EXPECT_EQ(ball.bonus_effect->file, "efBonusBall.xml");
  EXPECT_EQ(BeltAt().ball_counter, 0);

  Level().belts.clear();
  AddBelt();
  BeltAt().born_ball_every = 1;
  // The strategic mode makes no balls, even with born_ball_every at 1.
  State().mode = PlayMode::Strategic;
  play_->BornNewPiece(0, now_);
  EXPECT_EQ(PieceOn(0, 0).bonus_kind, bkNone);
}

TEST_F(PieceBirthTest, BonusWeightsGiveBombsAndColourBombsTheirEffects) {
  AddBelt();
  Level().bonus_weights = {0, 1, 0};
  play_->BornNewPiece(0, now_);
  EXPECT_EQ(PieceOn(0, 0).bonus_kind, bkBomb);
  EXPECT_EQ(PieceOn(0, 0).bonus_effect->file, "efBonusBomb.xml");
  Level().bonus_weights = {0, 0, 1};
  play_->BornNewPiece(0, now_ + 10000);
  EXPECT_EQ(PieceOn(0, 1).bonus_kind, bkColorBomb);
  // The bomb effect starts at the time of the birth.
  EXPECT_EQ(PieceOn(0, 1).bonus_effect->start, now_ + 10000);
}

TEST_F(PieceBirthTest, EveryBornDragonEveryPlainBirthIsADragon) {
  AddBelt();
  BeltAt().born_dragon_every = 1;
  pictures_.sizes["DragonRed.png"] = {120, 60};
  play_->BornNewPiece(0, now_);
  const Piece& dragon = PieceOn(0, 0);
  EXPECT_EQ(dragon.bonus_kind, bkDragon);
  EXPECT_EQ(dragon.bonus_effect->file, "efDragon.xml");
  EXPECT_EQ(dragon.effect_end, 2147483647);
  // The dragon's 120-pixel picture gives a half span of 5 * 120 = 600, and it waits that long
  // before the start. effect_end is the largest int32_t.
  EXPECT_EQ(dragon.half_span, 600);
  EXPECT_EQ(dragon.start_time, now_ + 600);
  EXPECT_EQ(BeltAt().dragon_counter, 0);
  EXPECT_EQ(events_.sounds.back(), (SoundCall{"DragonOn", kAtOnce}));
}

TEST_F(PieceBirthTest, GhostsAreRingsOnly) {
  AddBelt();
  Level().ghost_prob = 1.0;
  // level_pieces pairs are type, then colour. Type 1 gives no ghost even with ghost_prob at 1.
  Level().level_pieces = {{1, 0}};
  play_->BornNewPiece(0, now_);
  EXPECT_FALSE(PieceOn(0, 0).ghost);
  Level().level_pieces = {{0, 2}};
  play_->BornNewPiece(0, now_ + 10000);
  EXPECT_TRUE(PieceOn(0, 1).ghost);
  EXPECT_EQ(PieceOn(0, 1).picture, "Ring" + std::to_string(PieceOn(0, 1).layers) + "cG");
}

// Candidates: (ring colour 1, layer 1..3), (ring colour 2, ...), (star colour 1, ...).
TEST_F(PieceBirthTest, WeightsFavourLayersThatCompletePieces) {
  AddBelt();
  AddPiece(0, LayerBit(1), now_ - 3000);                     // no second ring 1 of colour 1
  AddPiece(0, LayerBit(1) | LayerBit(3), now_ - 3520, 1);    // colour 2 needs layer 2
  AddPiece(0, LayerBit(2), now_ - 4040, 0, 0).ghost = true;  // ghosts count for nothing
  AddPiece(0, LayerBit(2), now_ - 4560, 1, 0).bonus_kind = bkDragon;  // nor do dragons
  AddPiece(0, LayerBit(2), now_ - 5080, 1, 1);                        // not a level_pieces pair
  Level().level_pieces = {{0, 0}, {0, 1}, {1, 0}};
  EXPECT_EQ(play_->PieceTypeWeights(0, 5, now_),
            (std::vector<uint64_t>{10, 30, 30, 30, 60, 30, 30, 30, 30}));
  // Only the pieces ahead of the newborn count on its own belt.
  EXPECT_EQ(play_->PieceTypeWeights(0, 1, now_),
            (std::vector<uint64_t>{10, 30, 30, 30, 30, 30, 30, 30, 30}));
}

// Belt 1's weights include belt 0's share, so plain entries are 90 and index 4 is 360. The star,
// pair 2 lacking layer 1, sits at index 6. At 10000 ms it weighs 180. At 10001 ms, just past half
// of the 20000 ms path, it weighs 360.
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
    BeltAt(1).pieces.clear();
    AddPiece(1, LayerBit(2) | LayerBit(3), now_ - c.path_time, 0, 1);
    EXPECT_EQ(play_->PieceTypeWeights(1, 1, now_),
              (std::vector<uint64_t>{10, 90, 90, 90, 360, 90, c.star_weight, 90, 90}))
        << c.path_time;
  }
}

TEST_F(PieceBirthTest, ABornPieceIsTheWeightedChoiceOfTheSameDraw) {
  AddBelt();
  AddPiece(0, LayerBit(1), now_ - 3000);
  const std::vector<uint64_t> weights = play_->PieceTypeWeights(0, 1, now_);
  const std::vector<int32_t> drawable(weights.begin(), weights.end());
  for (int round = 0; round < 20; ++round) {
    // The copy makes the same draw GeneratePieceType is about to make, because both start from
    // random_ in the same state. random_ moves on each round, so the rounds differ.
    core::RandomGenerator copy = random_;
    const int chosen = core::WeightedRandomIndex(copy, drawable);
    // Drops the piece from the last round and appends an empty one for GeneratePieceType to fill.
    BeltAt().pieces.resize(1);
    BeltAt().pieces.emplace_back();
    play_->GeneratePieceType(0, 1, now_);
    const Piece& piece = PieceOn(0, 1);
    EXPECT_EQ(piece.type, Level().level_pieces[chosen / 3].type);
    EXPECT_EQ(piece.colour, Level().level_pieces[chosen / 3].colour);
    EXPECT_EQ(piece.layers, LayerBit(chosen % 3 + 1));
  }
}

TEST_F(PieceBirthTest, LayersATypeLacksAreNeverChosenAndNoPairsIsAnError) {
  // Type 1 has only 2 pieces, so its layer-3 candidate, the last entry, weighs 0.
  types_[1].piece_count = 2;
  AddBelt();
  EXPECT_EQ(play_->PieceTypeWeights(0, 0, now_),
            (std::vector<uint64_t>{30, 30, 30, 30, 30, 30, 30, 30, 0}));
  Level().level_pieces.clear();
  BeltAt().pieces.emplace_back();
  // With no level_pieces pairs, GeneratePieceType throws.
  EXPECT_THROW(play_->GeneratePieceType(0, 0, now_), std::runtime_error);
}

TEST_F(PieceBirthTest, ManyBeltsStillGiveADrawableChoice) {
  // Forty belts each add their share to the weights, and the generated piece must still get a
  // nonzero layer set.
  for (int b = 0; b < 40; ++b) AddBelt();
  BeltAt().pieces.emplace_back();
  play_->GeneratePieceType(0, 0, now_);
  EXPECT_NE(PieceOn(0, 0).layers, 0);
}

}  // namespace
}  // namespace sw::gameplay::testing
