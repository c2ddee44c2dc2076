#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "gameplay_fixture.h"

namespace sw::gameplay::testing {
namespace {

constexpr LayerSet k1 = LayerBit(1);
constexpr LayerSet k2 = LayerBit(2);
constexpr LayerSet k3 = LayerBit(3);

// 4000 pixels along y = 300: 40000 ms of path time; a second belt 200 pixels below, too far
// for a group to reach across.
constexpr const char* kLongPath = "Set Linear; Set Timing +0.1; Path (0,300) (4000,300);";
constexpr const char* kFarPath = "Set Linear; Set Timing +0.1; Path (0,500) (4000,500);";

class BonusesTest : public GamePlayTest {
 protected:
  BonusesTest() {
    AddBelt(kLongPath, 0.0);
    AddBelt(kFarPath, 0.0);
  }

  // A piece that will stand `path_time` along its belt once the insertion has ended.
  Piece& At(int belt, int32_t path_time, LayerSet layers, int colour = 0, int type = 0) {
    return AddPiece(belt, layers, now_ + kInsertTime - path_time, colour, type);
  }
  // The completion tick alone, `elapsed` ms on.
  void Pass(int32_t elapsed) {
    now_ += elapsed;
    play_->TickBeltsMovePiecesTimer(now_, elapsed);
  }
  // Inserts the newest piece of belt 0 into `target` and lets the insertion end.
  void CompleteWithNewest(int target) {
    ASSERT_TRUE(play_->PutPieceInsidePiece(0, target, BeltAt(0).Count() - 1, now_));
    Pass(kInsertTime);
  }
  std::vector<int32_t> EffectXs(const std::string& name) const {
    std::vector<int32_t> xs;
    for (const EffectStart& effect : events_.effects) {
      if (effect.name == name) xs.push_back(effect.x);
    }
    return xs;
  }
  bool Sounded(const std::string& event) const {
    for (const SoundCall& call : events_.sounds) {
      if (call.event == event) return true;
    }
    return false;
  }

  static constexpr int32_t kInsertTime = 300;
};

TEST_F(BonusesTest, ABombBlastsNineSecondsOfPathEachSideOfItself) {
  At(0, 29000, k1 | k2, 1);                       // 0: at the edge, spared
  At(0, 28999, k1 | k2, 1);                       // 1
  At(0, 25000, k1, 1).bonus_kind = bkDragon;      // 2: burnt, no dragon any more
  At(0, 22000, k3).bonus_kind = bkBallWaiting;    // 3: a waiting ball is spared
  At(0, 21000, k1, 1).dying_until = now_ + 5000;  // 4: already leaving
  Piece& bomb = At(0, 20000, k2 | k3);            // 5
  bomb.bonus_kind = bkBomb;
  bomb.bonus_effect = PieceEffect{"efBonusBomb.xml", "", 1};
  At(0, 11001, k1 | k2, 1);  // 6
  At(0, 11000, k1 | k2, 1);  // 7: at the edge, spared
  At(0, 5000, k1);           // 8: flies into the bomb
  const int32_t dying_before = PieceOn(0, 4).dying_until;
  CompleteWithNewest(5);

  for (const int i : {1, 2, 6}) EXPECT_EQ(PieceOn(0, i).dying_until, now_ + 300) << i;
  for (const int i : {0, 3, 7}) EXPECT_EQ(PieceOn(0, i).dying_until, -1) << i;
  EXPECT_EQ(PieceOn(0, 4).dying_until, dying_before);
  EXPECT_EQ(PieceOn(0, 2).bonus_kind, bkNone);
  EXPECT_EQ(PieceOn(0, 3).bonus_kind, bkBallWaiting);
  EXPECT_EQ(PieceOn(0, 5).bonus_kind, bkNone);
  EXPECT_FALSE(PieceOn(0, 5).bonus_effect);
  EXPECT_EQ(PieceOn(0, 5).dying_until, now_ + 1000);
  EXPECT_TRUE(Sounded("CompleteBombBonus"));
  // From 11000 every 2000 ms of path time while below 29000, at 0.1 pixel per ms.
  EXPECT_EQ(EffectXs("Blaze"),
            (std::vector<int32_t>{1100, 1300, 1500, 1700, 1900, 2100, 2300, 2500, 2700}));
  EXPECT_EQ(events_.effects.front().file, "efBonusBombMolniya.xml");
  EXPECT_EQ(events_.effects.front().start, now_);
  EXPECT_EQ(State().counts.bombs_fired, 1);

  // Only the bomb's own piece scores; the blasted ones just leave.
  Pass(1001);
  EXPECT_EQ(State().player.action_score, 10);
  EXPECT_EQ(BeltAt(0).Count(), 4);
}

TEST_F(BonusesTest, TheBlazeStopsAtThePathStartAndEnd) {
  Piece& bomb = At(0, 36000, k2 | k3);
  bomb.bonus_kind = bkBomb;
  At(0, 1000, k1);
  CompleteWithNewest(0);
  // From 27000 to the path end at 40000 (45000 is beyond it).
  EXPECT_EQ(EffectXs("Blaze"), (std::vector<int32_t>{2700, 2900, 3100, 3300, 3500, 3700, 3900}));

  events_.Clear();
  Piece& early = At(0, 3000, k2 | k3);
  early.bonus_kind = bkBomb;
  At(0, 1000, k1);
  CompleteWithNewest(1);
  EXPECT_EQ(EffectXs("Blaze"), (std::vector<int32_t>{0, 200, 400, 600, 800, 1000}));
}

TEST_F(BonusesTest, MergedBombsBlastTwiceAsFarAndABombWithAColourBombFiresBoth) {
  const struct {
    uint8_t target, source;
    bool doubled_blast, shot;
  } cases[] = {{bkBomb, bkBomb, true, false},
               {bkNone, bkBomb, false, false},
               {bkColorBomb, bkBomb, false, true},
               {bkBomb, bkColorBomb, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << int{c.target} << " + " << int{c.source});
    for (Belt& belt : Level().belts) belt.pieces.clear();
    events_.Clear();
    State().counts = {};
    At(0, 37000, k1, 1);  // 0: 17000 ahead
    At(0, 28000, k1, 1);  // 1: 8000 ahead
    At(0, 20000, k2 | k3).bonus_kind = c.target;
    At(0, 12500, k1, 1);  // 3: 7500 behind
    At(0, 2500, k1, 1);   // 4: 17500 behind
    At(0, 1000, k1).bonus_kind = c.source;
    At(1, 15000, k1);        // the colour of the bomb
    At(1, 14000, k2, 0, 1);  // another type
    CompleteWithNewest(2);

    EXPECT_EQ(PieceOn(0, 1).dying_until, now_ + 300);
    EXPECT_EQ(PieceOn(0, 3).dying_until, now_ + 300);
    EXPECT_EQ(PieceOn(0, 0).IsDying(), c.doubled_blast);
    EXPECT_EQ(PieceOn(0, 4).IsDying(), c.doubled_blast);
    EXPECT_EQ(EffectXs("Blaze").size(), c.doubled_blast ? 18u : 9u);
    EXPECT_EQ(PieceOn(1, 0).IsDying(), c.shot);
    EXPECT_FALSE(PieceOn(1, 1).IsDying());
    EXPECT_EQ(State().counts.bombs_fired, 1);
    EXPECT_EQ(State().counts.color_bombs_fired, c.shot ? 1 : 0);
    EXPECT_EQ(PieceOn(0, 2).bonus_kind, bkNone);
  }
}

TEST_F(BonusesTest, AColourBombShootsItsKindTwoShootEverythingAGhostShootsGhosts) {
  enum Target { kSameKind, kOtherColour, kOtherType, kGhost, kDragon, kBall, kRunningBall, kDying };
  const struct {
    const char* name;
    bool doubled, ghost_bomb;
    std::vector<Target> shot;
  } cases[] = {
      {"single", false, false, {kSameKind}},
      {"merged", true, false, {kSameKind, kOtherColour, kOtherType}},
      {"on a ghost", false, true, {kGhost}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (Belt& belt : Level().belts) belt.pieces.clear();
    events_.Clear();
    Piece& bomb = At(0, 20000, k2 | k3);
    bomb.bonus_kind = bkColorBomb;
    bomb.ghost = c.ghost_bomb;
    Piece& source = At(0, 1000, k1);
    source.bonus_kind = c.doubled ? bkColorBomb : bkNone;
    source.ghost = c.ghost_bomb;
    // Belt 1 holds one piece of each kind, newest last.
    At(1, 15000, k1);
    At(1, 14000, k1, 1);
    At(1, 13000, k2, 0, 1);
    At(1, 12000, k1).ghost = true;
    At(1, 11000, k1).bonus_kind = bkDragon;
    At(1, 10000, k3).bonus_kind = bkBallWaiting;
    At(1, 9000, k3).bonus_kind = bkBallRunning;
    At(1, 8000, k1).dying_until = now_ + 5000;
    CompleteWithNewest(0);

    const int32_t hit = now_ + 300;
    int shots = 0;
    for (int target = kSameKind; target <= kDying; ++target) {
      const Piece& piece = PieceOn(1, target);
      const bool expected =
          std::find(c.shot.begin(), c.shot.end(), static_cast<Target>(target)) != c.shot.end();
      EXPECT_EQ(piece.dying_until == now_ + 2300, expected) << target;
      if (!expected) continue;
      ++shots;
      EXPECT_EQ(piece.shot_hit_time, hit);
      EXPECT_EQ(piece.effect_end, now_ + 2300);
      EXPECT_EQ(piece.bonus_kind, bkNone);
      ASSERT_TRUE(piece.completion_effect && piece.bonus_effect);
      EXPECT_EQ(piece.completion_effect->file, "efFireFishka.xml");
      EXPECT_EQ(piece.completion_effect->picture, piece.picture);
      EXPECT_EQ(piece.completion_effect->start, hit);
      EXPECT_EQ(piece.bonus_effect->file, "efFireFishka.xml");
    }
    EXPECT_EQ(static_cast<int>(EffectXs("Shot").size()), shots);
    EXPECT_EQ(PieceOn(1, kDragon).bonus_kind, bkDragon);
    const Piece& fired = PieceOn(0, 0);
    EXPECT_EQ(fired.bonus_kind, bkNone);
    EXPECT_EQ(fired.bonus_effect->file, "efFireFishka.xml");
    EXPECT_EQ(fired.bonus_effect->picture, fired.picture);
    EXPECT_EQ(fired.bonus_effect->start, hit);
    EXPECT_TRUE(Sounded("CompleteColorBombBonus"));
  }
  // The shot flies from the bomb to its target in 0.3 s, between the places they were last
  // drawn at (300 ms of path, 30 pixels, before now: only the belt tick moves them).
  const auto shot = std::find_if(events_.effects.begin(), events_.effects.end(),
                                 [](const EffectStart& effect) { return effect.name == "Shot"; });
  ASSERT_NE(shot, events_.effects.end());
  EXPECT_EQ(shot->file, "efBonusColorShot.xml");
  EXPECT_EQ(shot->start, now_);
  EXPECT_EQ(shot->script, "Set Linear; Set Timing 0.3; Path (1970,300) (1170,500); Ending Stop;");
}

TEST_F(BonusesTest, AWaitingBallWhoseTimeRunsOutBecomesAPlainRing) {
  Piece& ball = At(0, 5000, k3);
  ball.bonus_kind = bkBallWaiting;
  ball.bonus_effect = PieceEffect{"efBonusBall.xml", "", 1};
  ball.half_span = 3280;
  At(0, 2000, k3).bonus_kind = bkBallRunning;
  play_->ResumeBonus(0, 0);
  const Piece& ring = PieceOn(0, 0);
  EXPECT_EQ(ring.bonus_kind, bkNone);
  EXPECT_FALSE(ring.bonus_effect);
  EXPECT_EQ(ring.type, 0);
  EXPECT_EQ(ring.layers, k3);
  EXPECT_EQ(ring.picture, "Ring4c1");
  // 10 ms of path per pixel, 50 pixels wide.
  EXPECT_EQ(ring.half_span, 250);
  EXPECT_EQ(events_.sounds, (std::vector<SoundCall>{{"BonusBallCancel", kAtOnce}}));

  // A ball already running out keeps going.
  play_->ResumeBonus(0, 1);
  EXPECT_EQ(PieceOn(0, 1).bonus_kind, bkBallRunning);
  EXPECT_EQ(events_.sounds.size(), 1u);
}

TEST_F(BonusesTest, ABallThatArrivesCountsAsACompletedPiece) {
  Level().complete_piece_count = 3;
  Level().completed_pieces = 1;
  play_->BallArrived(now_);
  EXPECT_EQ(Level().completed_pieces, 2);
  EXPECT_EQ(Level().finish_bar_start_value, 1);
  EXPECT_EQ(Level().finish_bar_start_time, now_);
  EXPECT_EQ(State().counts.balls_arrived, 1);
  EXPECT_FALSE(Level().level_stopped);
  play_->BallArrived(now_);
  EXPECT_TRUE(Level().level_stopped);
  play_->BallArrived(now_);
  EXPECT_EQ(Level().completed_pieces, 3);
}

TEST_F(BonusesTest, AClickedDragonBurnsEverythingAheadAndEighteenSecondsBehind) {
  At(0, 39000, k1, 1);                            // 0: beyond the last fireball, spared
  At(0, 37999, k1, 1);                            // 1: burnt by the fireball at 38000
  At(0, 30000, k3).bonus_kind = bkBallRunning;    // 2: balls are spared
  At(0, 25000, k1, 1).bonus_kind = bkDragon;      // 3: burnt at 26000, no dragon any more
  At(0, 23000, k1, 1).dying_until = now_ + 5000;  // 4: already leaving
  At(0, 21000, k1, 1);                            // 5: burnt at 22000
  Piece& dragon = At(0, 20000, k1, 1);            // 6
  dragon.bonus_kind = bkDragon;
  At(0, 19000, k1, 1);  // 7: burnt at 18000
  At(0, 4001, k1, 1);   // 8: burnt at 4000
  At(0, 3999, k1, 1);   // 9: past the last fireball, spared
  now_ += kInsertTime;
  const int32_t dying_before = PieceOn(0, 4).dying_until;
  play_->LeftMouseDownInGamePlay(2000, 300, now_);

  const Piece& vanishing = PieceOn(0, 6);
  EXPECT_EQ(vanishing.bonus_kind, bkNone);
  EXPECT_EQ(vanishing.dying_until, now_ + 900);
  EXPECT_EQ(vanishing.effect_end, now_ + 900);
  EXPECT_EQ(vanishing.bonus_effect->file, "efDragonVanish.xml");
  EXPECT_EQ(vanishing.bonus_effect->start, now_);
  // 30 ms more for every 2000 ms of path from the dragon.
  const struct {
    int index;
    int32_t dying;
  } burnt[] = {{0, -1},        {1, now_ + 270}, {2, -1},         {3, now_ + 90}, {4, dying_before},
               {5, now_ + 30}, {7, now_ + 30},  {8, now_ + 240}, {9, -1}};
  for (const auto& b : burnt) EXPECT_EQ(PieceOn(0, b.index).dying_until, b.dying) << b.index;
  EXPECT_EQ(PieceOn(0, 3).bonus_kind, bkNone);
  EXPECT_EQ(PieceOn(0, 2).bonus_kind, bkBallRunning);

  // Fireballs at 20000, 22000, ..., 38000 ahead, then 20000, 18000, ..., 4000 behind.
  std::vector<int32_t> xs;
  for (int32_t t = 20000; t < 40000; t += 2000) xs.push_back(t / 10);
  for (int32_t t = 20000; t > 2000; t -= 2000) xs.push_back(t / 10);
  EXPECT_EQ(EffectXs("FireBall"), xs);
  EXPECT_EQ(events_.effects[9].start, now_ + 270);
  EXPECT_EQ(events_.effects[18].start, now_ + 240);
  EXPECT_EQ(events_.effects[0].file, "efFireBall.xml");
  EXPECT_EQ(events_.sounds.back(), (SoundCall{"DragonFire", kAtOnce}));
  EXPECT_EQ(State().counts.dragons_fired, 1);
  // Burnt pieces score nothing.
  Pass(1000);
  EXPECT_EQ(State().player.action_score, 0);
}

// Three identical pieces, one of them behind `ahead` when there is one, with the third across
// on a belt 60 pixels below; the middle one of belt 0 gets completed.
class GroupDragonTest : public GamePlayTest {
 protected:
  GroupDragonTest() {
    AddBelt(kStraightPath, 0.0);
    AddBelt("Set Linear; Set Timing +0.1; Path (0,360) (1000,360);", 0.0);
    pictures_.sizes["DragonRed.png"] = {120, 60};
  }
  void Pass(int32_t elapsed) {
    now_ += elapsed;
    play_->TickBeltsMovePiecesTimer(now_, elapsed);
  }
  // Inserts a first layer into the group; answers the second member found.
  PieceRef CompleteGroup() {
    AddPiece(0, k2 | k3, now_ - 6000);
    AddPiece(0, k2 | k3, now_ - 5480);
    AddPiece(0, k1, now_ - 2000);
    AddPiece(1, k2 | k3, now_ - 5480);
    const int target = BeltAt(0).Count() - 2;
    std::vector<PieceRef> group;
    play_->CheckSamePieces(0, target, group);
    EXPECT_TRUE(play_->PutPieceInsidePiece(0, target, target + 1, now_));
    return group.at(1);
  }
};

TEST_F(GroupDragonTest, AGroupOfThreeMakesADragonWhenSomethingIsLeftAheadToBurn) {
  enum Ahead { kNothing, kPlain, kBall, kDying, kComplete };
  const struct {
    const char* name;
    Ahead ahead;
    PlayMode mode;
    bool dragon;
  } cases[] = {{"nothing ahead", kNothing, PlayMode::Action, false},
               {"a piece ahead", kPlain, PlayMode::Action, true},
               {"a ball ahead", kBall, PlayMode::Action, false},
               {"a leaving piece ahead", kDying, PlayMode::Action, false},
               {"a complete piece ahead", kComplete, PlayMode::Action, false},
               {"strategic game", kPlain, PlayMode::Strategic, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (Belt& belt : Level().belts) belt.pieces.clear();
    State().mode = c.mode;
    if (c.ahead != kNothing) {
      Piece& ahead = AddPiece(0, c.ahead == kComplete ? k1 | k2 | k3 : k1, now_ - 7000, 1);
      if (c.ahead == kBall) ahead.bonus_kind = bkBallWaiting;
      if (c.ahead == kDying) ahead.dying_until = now_ + 5000;
    }
    const PieceRef second = CompleteGroup();
    // The group walks back along its own belt before it looks across.
    EXPECT_EQ(second, (PieceRef{0, c.ahead == kNothing ? 0 : 1}));
    EXPECT_EQ(play_->PieceAt(second).bonus_kind, c.dragon ? bkDragon : bkNone);
  }
}

TEST_F(GroupDragonTest, TheDragonTakesItsPieceAfterItBrokeAndScoresOnlyOnce) {
  AddPiece(0, k1, now_ - 7000, 1);
  const PieceRef second = CompleteGroup();
  Pass(300);
  EXPECT_EQ(Level().completed_pieces, 3);
  Pass(1001);
  // Three pieces of a group score 10 + 50 each; the dragon stays in place of the second.
  EXPECT_EQ(State().player.action_score, 3 * 60);
  ASSERT_EQ(BeltAt(0).Count(), 2);
  const Piece& dragon = play_->PieceAt(second);
  EXPECT_EQ(dragon.bonus_kind, bkDragon);
  EXPECT_EQ(dragon.dying_until, -1);
  EXPECT_EQ(dragon.bonus_effect->file, "efDragon.xml");
  EXPECT_EQ(dragon.bonus_effect->start, now_);
  EXPECT_EQ(dragon.effect_end, std::numeric_limits<int32_t>::max());
  // 10 ms of path per pixel, half of 120 pixels.
  EXPECT_EQ(dragon.half_span, 600);
  EXPECT_EQ(events_.sounds.back(), (SoundCall{"DragonOn", kAtOnce}));

  // Clicked, it burns the piece ahead and leaves without scoring again.
  play_->ClickOnDragonBonus(second.belt, second.index, now_);
  EXPECT_TRUE(PieceOn(0, 0).IsDying());
  Pass(901);
  EXPECT_EQ(BeltAt(0).Count(), 0);
  EXPECT_EQ(State().player.action_score, 3 * 60);
}

}  // namespace
}  // namespace sw::gameplay::testing
