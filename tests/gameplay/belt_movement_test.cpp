#include <gtest/gtest.h>

#include <vector>

#include "gameplay_fixture.h"

namespace sw::gameplay::testing {
namespace {

// 3000 pixels: 30000 ms of path time.
constexpr const char* kLongPath = "Set Linear; Set Timing +0.1; Path (0,0) (3000,0);";

class BeltMovementTest : public GamePlayTest {
 protected:
  // The StartTime that gives `path_time` at the next tick of `elapsed` ms.
  int32_t At(int32_t path_time, int32_t elapsed = 16) const { return now_ + elapsed - path_time; }
};

TEST_F(BeltMovementTest, TheChainRidesInFastUntilItsFrontReachesTheQuickPath) {
  // Speed 0.5, QuickPath 0.5 of 10000 ms: above Speed, (5000 - C) x 0.5 x 100 / 5000.
  const struct {
    int32_t compacted;
    double run_speed;
    int32_t delta;
  } cases[] = {{1000, 40.0, 640}, {4000, 10.0, 160}, {4990, 0.5, 8},
               {5000, 0.5, 8},    {7000, 0.5, 8},    {-100, 0.5, 8}};
  for (const auto& c : cases) {
    Level().Lentas.clear();
    AddBelt();
    const int32_t start = At(c.compacted);
    AddPiece(0, LayerBit(1), start);
    Tick(16);
    EXPECT_DOUBLE_EQ(Belt().RunSpeed, c.run_speed) << c.compacted;
    EXPECT_EQ(Piece(0, 0).StartTime, start - c.delta) << c.compacted;
  }
}

TEST_F(BeltMovementTest, GapsDoNotCountTowardsTheQuickPath) {
  AddBelt();
  AddPiece(0, LayerBit(1), At(3000));
  AddPiece(0, LayerBit(2), At(3000) + 520 + 1500);
  EXPECT_EQ(Belt().CountFishPath(now_ + 16), 1500);
  Tick(16);
  // Compacted front 3000 - 1500: (5000 - 1500) / 100.
  EXPECT_DOUBLE_EQ(Belt().RunSpeed, 35.0);
}

TEST_F(BeltMovementTest, AnEmptyBeltRefillsAtAHundredTimesItsSpeed) {
  AddBelt();
  Tick(16);
  EXPECT_DOUBLE_EQ(Belt().RunSpeed, 50.0);
  EXPECT_EQ(Belt().Count(), 1);
  State().Mode = PlayMode::Strategic;
  Belt().Fishkas.clear();
  Tick(16);
  EXPECT_DOUBLE_EQ(Belt().RunSpeed, 50.0);
}

TEST_F(BeltMovementTest, OnlyTheTailChainIsPushed) {
  AddBelt(kStraightPath, 0.5);
  const int32_t lead = At(7000);
  AddPiece(0, LayerBit(1), lead);
  AddPiece(0, LayerBit(2), lead + 520 + 300);  // a gap of 300
  AddPiece(0, LayerBit(3), lead + 520 + 300 + 520);
  Tick(16);
  // Speed 0.5: delta 8 for the two behind the gap; the leader creeps by PlusTile.
  EXPECT_EQ(Piece(0, 2).StartTime, lead + 1340 - 8);
  EXPECT_EQ(Piece(0, 1).StartTime, lead + 820 - 8);
  EXPECT_EQ(Piece(0, 0).StartTime, lead + 16 - 5);
}

TEST_F(BeltMovementTest, TheStrategicBeltFillsTo95PercentThenHalts) {
  State().Mode = PlayMode::Strategic;
  // Below 9500: (9500 - C) x 0.5 x 300 / 9500, never below Speed.
  const struct {
    int32_t compacted;
    double run_speed;
  } cases[] = {{1000, 8500 * 150.0 / 9500}, {9400, 100 * 150.0 / 9500}, {9499, 0.5}};
  for (const auto& c : cases) {
    Level().Lentas.clear();
    AddBelt();
    const int32_t start = At(c.compacted);
    AddPiece(0, LayerBit(1), start);
    Tick(16);
    EXPECT_DOUBLE_EQ(Belt().RunSpeed, c.run_speed) << c.compacted;
    EXPECT_EQ(Piece(0, 0).StartTime, start - RoundToInt(16 * c.run_speed)) << c.compacted;
    EXPECT_EQ(Belt().Count(), 2) << c.compacted;
  }

  Level().Lentas.clear();
  AddBelt();
  const int32_t start = At(9500);
  AddPiece(0, LayerBit(1), start);
  Tick(16);
  EXPECT_EQ(Belt().RunSpeed, TFishkaLenta::kHalted);
  EXPECT_EQ(Piece(0, 0).StartTime, start + 16);
  EXPECT_EQ(Belt().Count(), 1);
}

TEST_F(BeltMovementTest, TheStrategicBeltFreezesThePiecesAheadOfAGap) {
  State().Mode = PlayMode::Strategic;
  AddBelt();
  const int32_t lead = At(9000);
  AddPiece(0, LayerBit(1), lead);
  AddPiece(0, LayerBit(1), lead + 520 + 500);
  Tick(16);
  // Compacted front 8500: (9500 - 8500) x 150 / 9500 = 15.79; delta 253.
  EXPECT_EQ(Piece(0, 1).StartTime, lead + 1020 - 253);
  EXPECT_EQ(Piece(0, 0).StartTime, lead + 16);
}

TEST_F(BeltMovementTest, APushLargerThanTheGapTakesThePieceAheadAlong) {
  State().Mode = PlayMode::Strategic;
  AddBelt();
  const int32_t lead = At(3000);
  AddPiece(0, LayerBit(1), lead);
  AddPiece(0, LayerBit(1), lead + 520 + 200);
  Tick(16);
  // Compacted front 2800: (9500 - 2800) x 150 / 9500 = 105.79; delta 1693 closes the gap.
  EXPECT_EQ(Piece(0, 1).StartTime, lead + 720 - 1693);
  EXPECT_EQ(Piece(0, 0).StartTime, lead - 1693);
}

TEST_F(BeltMovementTest, AStrategicPieceAtThePathEndLeavesWithoutLosing) {
  State().Mode = PlayMode::Strategic;
  AddBelt();
  // The full belt is halted: the piece stays where it was at the last tick.
  AddPiece(0, LayerBit(1), At(10001, 0));
  Tick(16);
  EXPECT_EQ(Belt().RunSpeed, TFishkaLenta::kHalted);
  EXPECT_EQ(Belt().Count(), 0);
  EXPECT_EQ(State().Outcome, LevelOutcome::Running);
  EXPECT_EQ(events_.sounds_stopped, 0);
}

TEST_F(BeltMovementTest, AnActionPieceAtThePathEndLosesTheLevel) {
  AddBelt(kStraightPath, 0.0);
  State().Player.CrystalCount = 0;
  State().Player.SpeedMultiplier = 1.0;
  params_.MultSpeedMin = 0.5;
  params_.MultSpeedDec = 0.2;
  AddPiece(0, LayerBit(1), At(10001));
  Tick(16);
  EXPECT_EQ(State().Outcome, LevelOutcome::Lost);
  EXPECT_EQ(events_.sounds_stopped, 1);
  EXPECT_EQ(events_.sounds.back(), (SoundCall{"GameOver", kAtOnce}));
  EXPECT_DOUBLE_EQ(State().Player.SpeedMultiplier, 0.8);
  // The tick ends there: nothing is born and the piece stays for the losing run.
  EXPECT_EQ(Belt().Count(), 1);
}

TEST_F(BeltMovementTest, ADefenceRingSendsTheBeltsBackInstead) {
  AddBelt(kStraightPath, 0.0);
  Belt().BaseSpeed = 0.5;
  State().Player.CrystalCount = 1;
  params_.MultSpeedMin = 0.5;
  params_.MultSpeedDec = 0.2;
  Level().DefenceRings = {{700, 500}, {720, 520}};
  AddPiece(0, LayerBit(1), At(10001));
  Tick(16);
  EXPECT_EQ(State().Outcome, LevelOutcome::Running);
  EXPECT_EQ(State().ReverseUntil, now_ + 5000);
  EXPECT_EQ(State().Player.CrystalCount, 0);
  // The last ring slows the belts down at once.
  EXPECT_DOUBLE_EQ(State().Player.SpeedMultiplier, 0.8);
  EXPECT_DOUBLE_EQ(Belt().Speed, 0.4);
  EXPECT_EQ(Piece(0, 0).PathTime(now_), 9900);
  EXPECT_EQ(events_.EffectNames(),
            (std::vector<std::string>{"efHelpElementOnEndPath", "efHelpElementOnEndPath"}));
  EXPECT_EQ(events_.effects[1].X, 720);
  EXPECT_EQ(events_.sounds.back(), (SoundCall{"HelperSound", kAtOnce}));
}

TEST_F(BeltMovementTest, NoPieceIsLostWhileTheBeltIsInItsGraceTime) {
  AddBelt(kStraightPath, 0.0);
  State().Player.CrystalCount = 0;
  Belt().GraceUntil = now_ + 16;
  AddPiece(0, LayerBit(1), At(10001));
  Tick(16);
  EXPECT_EQ(State().Outcome, LevelOutcome::Running);
  Tick(16);
  EXPECT_EQ(State().Outcome, LevelOutcome::Lost);
}

TEST_F(BeltMovementTest, AlertsComeFasterAsTheLeaderNearsTheEnd) {
  const struct {
    int32_t remaining;
    int32_t next;  // 0: no alert
    const char* event;
    int marks;
  } cases[] = {{20000, 0, "", 0},           {19999, 3000, "Alert", 20},
               {17001, 3000, "Alert", 18},  {17000, 2000, "Alert", 17},
               {10001, 2000, "Alert", 11},  {10000, 1000, "AlertExtreme", 10},
               {1, 1000, "AlertExtreme", 1}};
  for (const auto& c : cases) {
    Level().Lentas.clear();
    events_.Clear();
    AddBelt(kLongPath, 0.0);
    AddPiece(0, LayerBit(1), At(30000 - c.remaining));
    Tick(16);
    if (c.next == 0) {
      EXPECT_EQ(Belt().NextAlert, 0);
      EXPECT_TRUE(events_.effects.empty());
      continue;
    }
    EXPECT_EQ(Belt().NextAlert, now_ + c.next) << c.remaining;
    ASSERT_FALSE(events_.sounds.empty());
    EXPECT_EQ(events_.sounds[0], (SoundCall{c.event, kAtOnce})) << c.remaining;
    EXPECT_EQ(static_cast<int>(events_.effects.size()), c.marks) << c.remaining;
    EXPECT_EQ(events_.effects[0].File, "efAlertCloseToLose.xml");
    EXPECT_EQ(events_.effects[0].X, 3000);
    const TFish& leader = Piece(0, 0);
    ASSERT_TRUE(leader.CompletionEffect);
    EXPECT_EQ(leader.CompletionEffect->File, "efFishkaCloseToLose.xml");
    EXPECT_EQ(leader.CompletionEffect->Picture, leader.Picture);
    EXPECT_EQ(leader.ShotHitTime, now_);
    EXPECT_EQ(leader.EffectEnd, now_ + 200);
  }
}

TEST_F(BeltMovementTest, AnAlertWaitsForItsTimeAndSparesBallsAndDragons) {
  AddBelt(kLongPath, 0.0);
  AddPiece(0, LayerBit(1), At(25000));
  Belt().NextAlert = now_ + 16;
  Tick(16);
  EXPECT_TRUE(events_.sounds.empty());
  Tick(16);
  EXPECT_EQ(events_.sounds.size(), 1u);

  Belt().NextAlert = 0;
  Piece(0, 0).BonusKind = bkBallRunning;
  events_.Clear();
  Tick(16);
  EXPECT_TRUE(events_.effects.empty());
}

TEST_F(BeltMovementTest, AWindowOverTheFieldFreezesEveryPiece) {
  for (const PlayMode mode : {PlayMode::Action, PlayMode::Strategic}) {
    State().Mode = mode;
    Level().Lentas.clear();
    AddBelt();
    AddBelt();
    const int32_t start = At(1000);
    AddPiece(0, LayerBit(1), start);
    TickInput input;
    input.Now = now_ + 40;
    input.Elapsed = 40;
    input.FieldCovered = true;
    play_->TickGamePlayTimer(input);
    EXPECT_EQ(Piece(0, 0).StartTime, start + 40);
    EXPECT_EQ(Belt(0).Count(), 1);
    EXPECT_EQ(Belt(1).Count(), 0);
  }
}

TEST_F(BeltMovementTest, IdenticalPiecesPullAGapShutOthersCreepOverIt) {
  const struct {
    const char* name;
    LayerSet behind_layers;
    int behind_colour;
    bool behind_ghost;
    int32_t gap;
    int32_t moved;  // added to the leader's StartTime
  } cases[] = {
      {"identical", LayerBit(1), 0, false, 100, 16 + 20},
      {"ghost behind", LayerBit(1), 2, true, 100, 16 + 20},
      {"other layers", LayerBit(2), 0, false, 100, 16 - 5},
      {"other colour", LayerBit(1), 1, false, 100, 16 - 5},
      {"pulled to touching", LayerBit(1), 0, false, 20, 20},
      {"crept to touching", LayerBit(2), 0, false, 8, 8},
  };
  for (const auto& c : cases) {
    Level().Lentas.clear();
    AddBelt(kStraightPath, 0.0);
    const int32_t lead = At(6000);
    AddPiece(0, LayerBit(1), lead);
    AddPiece(0, c.behind_layers, lead + 520 + c.gap, c.behind_colour).Ghost = c.behind_ghost;
    Tick(16);
    EXPECT_EQ(Piece(0, 0).StartTime, lead + c.moved) << c.name;
  }
}

TEST_F(BeltMovementTest, OverlapsSpreadEvery30MsButNeverBeyondTouching) {
  AddBelt(kStraightPath, 0.0);
  const int32_t lead = At(6000);
  AddPiece(0, LayerBit(1), lead);
  AddPiece(0, LayerBit(2), lead + 520 - 300);
  Tick(16);
  EXPECT_EQ(Piece(0, 0).StartTime, lead - 200);
  Tick(16);
  EXPECT_EQ(Piece(0, 0).StartTime, lead - 200);
  Tick(16);
  EXPECT_EQ(Piece(0, 0).StartTime, lead - 300);
  EXPECT_EQ(Belt().Gap(0), 0);
}

TEST_F(BeltMovementTest, DyingPiecesAreNotSpread) {
  AddBelt(kStraightPath, 0.0);
  const int32_t lead = At(6000);
  AddPiece(0, LayerBit(1), lead).DyingUntil = now_ + 900;
  AddPiece(0, LayerBit(2), lead + 520 - 300);
  Tick(16);
  EXPECT_EQ(Piece(0, 0).StartTime, lead);
}

TEST_F(BeltMovementTest, ReversedBeltsStepBackEvery20Ms) {
  AddBelt();
  State().ReverseUntil = now_ + 5000;
  const struct {
    int32_t lead_time;
    std::vector<int32_t> moved;
  } cases[] = {
      // Compacted front 6900 of 5000: the newest steps back, and behind it the whole chain.
      {7000, {16 + 200, 16 + 200, 16 + 200}},
      // Front 2900: only the piece ahead of the gap steps back.
      {3000, {16 + 200, 16, 16}},
  };
  for (const auto& c : cases) {
    Belt().Fishkas.clear();
    Belt().LastStep = 0;
    const int32_t lead = At(c.lead_time);
    const std::vector<int32_t> starts = {lead, lead + 620, lead + 1140};
    for (const int32_t start : starts) AddPiece(0, LayerBit(1), start);
    Tick(16);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Piece(0, i).StartTime, starts[i] + c.moved[i]) << i;
    EXPECT_EQ(Belt().Count(), 3);
    Tick(16);
    EXPECT_EQ(Piece(0, 2).StartTime, starts[2] + c.moved[2] + 16);
  }
}

TEST_F(BeltMovementTest, ABallSetsOffFromTheHeadAndFliesToTheFinishBar) {
  AddBelt();
  const int32_t lead = At(7000);
  AddPiece(0, LayerBit(3), lead).BonusKind = bkBallWaiting;
  AddPiece(0, LayerBit(1), lead + 520);
  Tick(16);
  EXPECT_EQ(Piece(0, 0).BonusKind, bkBallRunning);
  EXPECT_EQ(Piece(0, 1).StartTime, lead + 520);
  Tick(16);
  // 800 ms ahead; then, with a gap behind it, on at the belt's speed (0.5 x 16).
  EXPECT_EQ(Piece(0, 0).StartTime, lead - 800 - 8);

  Piece(0, 0).StartTime = At(9500);
  Tick(16);
  for (const TFish& piece : Belt().Fishkas) EXPECT_FALSE(piece.IsBall());
  EXPECT_EQ(events_.sounds.back(), (SoundCall{"ChickenComplete", kAtOnce}));
  const EffectStart& flight = events_.effects.back();
  EXPECT_EQ(flight.Name, "MoveFB");
  EXPECT_EQ(flight.File, "efStarToFinishBar.xml");
  EXPECT_EQ(flight.Script, "Set Linear; Set Timing 1.5; Path (1000,300) (118,25); Ending Stop;");
  EXPECT_EQ(flight.Message, "CheckLevelComplete");

  play_->BallArrived(now_);
  EXPECT_EQ(Level().CompletedFishes, 1);
  EXPECT_EQ(events_.sounds.back(), (SoundCall{"ChickenIncFinishBar", kAtOnce}));
  // 564 / 20 rounds to 28.
  EXPECT_EQ(events_.effects.back().Name, "FinishBarBlick");
  EXPECT_EQ(events_.effects.back().X, 146);
  EXPECT_EQ(Level().FinishBarStartValue, 0);
}

TEST_F(BeltMovementTest, ALeadingDragonVanishes) {
  AddBelt();
  AddPiece(0, LayerBit(1), At(3000)).BonusKind = bkDragon;
  Tick(16);
  const TFish& dragon = Piece(0, 0);
  EXPECT_EQ(dragon.BonusKind, bkNone);
  EXPECT_EQ(dragon.DyingUntil, now_ + 900);
  EXPECT_EQ(dragon.BonusEffect->File, "efDragonVanish.xml");
}

TEST_F(BeltMovementTest, APauseShiftsEveryPieceAndTheLevelStart) {
  AddBelt();
  AddBelt();
  AddPiece(0, LayerBit(1), 1000);
  AddPiece(1, LayerBit(2), 2000);
  Level().StartTime = 500;
  play_->ShiftTimes(4000);
  EXPECT_EQ(Piece(0, 0).StartTime, 5000);
  EXPECT_EQ(Piece(1, 0).StartTime, 6000);
  EXPECT_EQ(Level().StartTime, 4500);
}

TEST_F(BeltMovementTest, PiecesFollowThePath) {
  AddBelt(kStraightPath, 0.0);
  AddPiece(0, LayerBit(1), now_ - 2500);
  Tick(16);
  // Path time 2516: 251.6 pixels along y = 300; the 50 x 50 picture is centred there.
  EXPECT_NEAR(Piece(0, 0).X, 251.6 - 25, 0.001);
  EXPECT_EQ(Piece(0, 0).Y, 275);
}

}  // namespace
}  // namespace sw::gameplay::testing
