/*
 * Runs the belt tick of the gameplay fixture and checks how far each piece moves, how fast the
 * belt runs and what happens when a piece reaches the path's end. A piece's path time is now minus
 * its start_time, so a lower start_time means further along. A start_time raised by the elapsed ms
 * means the piece stayed where it was. Touching pieces stand 520 ms of path apart, and the cases
 * build chains and gaps from that. The tests also check alerts, reversing, spreading of overlaps,
 * balls, dragons and pauses, through the belt state and the sound and effect calls recorded in
 * events_.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gameplay_fixture.h"

namespace sw::gameplay::testing {
namespace {

// 3000 pixels: 30000 ms of path time.
constexpr const char* kLongPath = "Set Linear; Set Timing +0.1; Path (0,0) (3000,0);";

// At gives the start_time for a wanted path time at the next tick. With now_ 1000, At(3000) is
// 1000 + 16 - 3000 = -1984, and after Tick(16) the path time is 1016 + 1984 = 3000.
class BeltMovementTest : public GamePlayTest {
 protected:
  // The start_time that gives `path_time` at the next tick of `elapsed` ms.
  int32_t At(int32_t path_time, int32_t elapsed = 16) const { return now_ + elapsed - path_time; }
};

TEST_F(BeltMovementTest, TheChainRidesInFastUntilItsFrontReachesTheQuickPath) {
  // Speed 0.5, quick_path 0.5 of 10000 ms: above Speed, (5000 - C) x 0.5 x 100 / 5000.
  const struct {
    // The compacted front: the leader's path time with the gaps behind it left out.
    int32_t compacted;
    double run_speed;
    // How far the piece's start_time moves back in one tick: 16 ms times run_speed, rounded.
    int32_t delta;
  } cases[] = {{1000, 40.0, 640}, {4000, 10.0, 160}, {4990, 0.5, 8},
               {5000, 0.5, 8},    {7000, 0.5, 8},    {-100, 0.5, 8}};
  for (const auto& c : cases) {
    Level().belts.clear();
    AddBelt();
    // Each case rebuilds the belt, so the piece is the only one on it.
    const int32_t start = At(c.compacted);
    AddPiece(0, LayerBit(1), start);
    Tick(16);
    // C 1000 gives 4000 x 0.5 x 100 / 5000 = 40, and 16 x 40 = 640. Near 5000, past it or before
    // the path start, the belt runs at its own Speed, 0.5, moving 8.
    EXPECT_DOUBLE_EQ(BeltAt().run_speed, c.run_speed) << c.compacted;
    EXPECT_EQ(PieceOn(0, 0).start_time, start - c.delta) << c.compacted;
  }
}

TEST_F(BeltMovementTest, GapsDoNotCountTowardsTheQuickPath) {
  AddBelt();
  AddPiece(0, LayerBit(1), At(3000));
  // The second piece starts 1500 ms of path behind the first one's tail, and CountPiecePath
  // returns that gap.
  AddPiece(0, LayerBit(2), At(3000) + 520 + 1500);
  EXPECT_EQ(BeltAt().CountPiecePath(now_ + 16), 1500);
  Tick(16);
  // Compacted front 3000 - 1500: (5000 - 1500) / 100.
  EXPECT_DOUBLE_EQ(BeltAt().run_speed, 35.0);
}

TEST_F(BeltMovementTest, AnEmptyBeltRefillsAtAHundredTimesItsSpeed) {
  AddBelt();
  Tick(16);
  EXPECT_DOUBLE_EQ(BeltAt().run_speed, 50.0);
  // On an empty belt a new piece is born during the tick.
  EXPECT_EQ(BeltAt().Count(), 1);
  State().mode = PlayMode::Strategic;
  BeltAt().pieces.clear();
  Tick(16);
  EXPECT_DOUBLE_EQ(BeltAt().run_speed, 50.0);
}

TEST_F(BeltMovementTest, OnlyTheTailChainIsPushed) {
  AddBelt(kStraightPath, 0.5);
  const int32_t lead = At(7000);
  AddPiece(0, LayerBit(1), lead);
  AddPiece(0, LayerBit(2), lead + 520 + 300);  // a gap of 300
  AddPiece(0, LayerBit(3), lead + 520 + 300 + 520);
  Tick(16);
  // Speed 0.5: delta 8 for the two behind the gap; the leader creeps by plus_tile.
  EXPECT_EQ(PieceOn(0, 2).start_time, lead + 1340 - 8);
  EXPECT_EQ(PieceOn(0, 1).start_time, lead + 820 - 8);
  // 16 keeps the leader in place and the further 5 is its creep.
  EXPECT_EQ(PieceOn(0, 0).start_time, lead + 16 - 5);
}

TEST_F(BeltMovementTest, TheStrategicBeltFillsTo95PercentThenHalts) {
  State().mode = PlayMode::Strategic;
  // Below 9500: (9500 - C) x 0.5 x 300 / 9500, never below Speed.
  const struct {
    int32_t compacted;
    double run_speed;
  } cases[] = {{1000, 8500 * 150.0 / 9500}, {9400, 100 * 150.0 / 9500}, {9499, 0.5}};
  for (const auto& c : cases) {
    Level().belts.clear();
    AddBelt();
    const int32_t start = At(c.compacted);
    AddPiece(0, LayerBit(1), start);
    Tick(16);
    EXPECT_DOUBLE_EQ(BeltAt().run_speed, c.run_speed) << c.compacted;
    EXPECT_EQ(PieceOn(0, 0).start_time, start - RoundToInt(16 * c.run_speed)) << c.compacted;
    // While the belt runs, one new piece is born each tick.
    EXPECT_EQ(BeltAt().Count(), 2) << c.compacted;
  }

  Level().belts.clear();
  AddBelt();
  // At 9500 the belt halts: the piece keeps its place (start + 16) and nothing is born.
  const int32_t start = At(9500);
  AddPiece(0, LayerBit(1), start);
  Tick(16);
  EXPECT_EQ(BeltAt().run_speed, Belt::kHalted);
  EXPECT_EQ(PieceOn(0, 0).start_time, start + 16);
  EXPECT_EQ(BeltAt().Count(), 1);
}

TEST_F(BeltMovementTest, TheStrategicBeltFreezesThePiecesAheadOfAGap) {
  State().mode = PlayMode::Strategic;
  AddBelt();
  const int32_t lead = At(9000);
  AddPiece(0, LayerBit(1), lead);
  AddPiece(0, LayerBit(1), lead + 520 + 500);
  Tick(16);
  // Compacted front 8500: (9500 - 8500) x 150 / 9500 = 15.79; delta 253.
  EXPECT_EQ(PieceOn(0, 1).start_time, lead + 1020 - 253);
  // The leader ahead of the gap stays put while the chain behind it is pushed: 16 x 15.79 = 252.6
  // rounds to 253.
  EXPECT_EQ(PieceOn(0, 0).start_time, lead + 16);
}

TEST_F(BeltMovementTest, APushLargerThanTheGapTakesThePieceAheadAlong) {
  State().mode = PlayMode::Strategic;
  AddBelt();
  const int32_t lead = At(3000);
  AddPiece(0, LayerBit(1), lead);
  AddPiece(0, LayerBit(1), lead + 520 + 200);
  Tick(16);
  // Compacted front 2800: (9500 - 2800) x 150 / 9500 = 105.79; delta 1693 closes the gap.
  EXPECT_EQ(PieceOn(0, 1).start_time, lead + 720 - 1693);
  // 16 x 105.79 = 1692.6 rounds to 1693, more than the 200 gap, so both pieces move the whole
  // push.
  EXPECT_EQ(PieceOn(0, 0).start_time, lead - 1693);
}

TEST_F(BeltMovementTest, AStrategicPieceAtThePathEndLeavesWithoutLosing) {
  State().mode = PlayMode::Strategic;
  AddBelt();
  // The full belt is halted: the piece stays where it was at the last tick.
  AddPiece(0, LayerBit(1), At(10001, 0));
  Tick(16);
  EXPECT_EQ(BeltAt().run_speed, Belt::kHalted);
  EXPECT_EQ(BeltAt().Count(), 0);
  EXPECT_EQ(State().outcome, LevelOutcome::Running);
  EXPECT_EQ(events_.sounds_stopped, 0);
}

TEST_F(BeltMovementTest, AnActionPieceAtThePathEndLosesTheLevel) {
  AddBelt(kStraightPath, 0.0);
  State().player.defence_ring_count = 0;
  State().player.speed_multiplier = 1.0;
  params_.mult_speed_min = 0.5;
  params_.mult_speed_dec = 0.2;
  AddPiece(0, LayerBit(1), At(10001));
  Tick(16);
  EXPECT_EQ(State().outcome, LevelOutcome::Lost);
  EXPECT_EQ(events_.sounds_stopped, 1);
  EXPECT_EQ(events_.sounds.back(), (SoundCall{"GameOver", kAtOnce}));
  // The speed multiplier drops by mult_speed_dec, 1.0 - 0.2, and stays above mult_speed_min.
  EXPECT_DOUBLE_EQ(State().player.speed_multiplier, 0.8);
  // The tick ends there: nothing is born and the piece stays for the losing run.
  EXPECT_EQ(BeltAt().Count(), 1);
}

TEST_F(BeltMovementTest, ADefenceRingSendsTheBeltsBackInstead) {
  AddBelt(kStraightPath, 0.0);
  BeltAt().base_speed = 0.5;
  State().player.defence_ring_count = 1;
  params_.mult_speed_min = 0.5;
  params_.mult_speed_dec = 0.2;
  // Two ring positions give two end-of-path effects; the second one is drawn at x 720.
  Level().defence_rings = {{700, 500}, {720, 520}};
  AddPiece(0, LayerBit(1), At(10001));
  Tick(16);
  EXPECT_EQ(State().outcome, LevelOutcome::Running);
  EXPECT_EQ(State().reverse_until, now_ + 5000);
  EXPECT_EQ(State().player.defence_ring_count, 0);
  // The last ring slows the belts down at once.
  EXPECT_DOUBLE_EQ(State().player.speed_multiplier, 0.8);
  // New speed is base_speed times the multiplier: 0.5 x 0.8 = 0.4.
  EXPECT_DOUBLE_EQ(BeltAt().speed, 0.4);
  // The piece that passed the end is set back to 9900 of path.
  EXPECT_EQ(PieceOn(0, 0).PathTime(now_), 9900);
  EXPECT_EQ(events_.EffectNames(),
            (std::vector<std::string>{"efHelpElementOnEndPath", "efHelpElementOnEndPath"}));
  EXPECT_EQ(events_.effects[1].x, 720);
  EXPECT_EQ(events_.sounds.back(), (SoundCall{"HelperSound", kAtOnce}));
}

TEST_F(BeltMovementTest, NoPieceIsLostWhileTheBeltIsInItsGraceTime) {
  AddBelt(kStraightPath, 0.0);
  State().player.defence_ring_count = 0;
  // The grace time covers the first tick only; at the second the piece at the end loses the level.
  BeltAt().grace_until = now_ + 16;
  AddPiece(0, LayerBit(1), At(10001));
  Tick(16);
  EXPECT_EQ(State().outcome, LevelOutcome::Running);
  Tick(16);
  EXPECT_EQ(State().outcome, LevelOutcome::Lost);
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
    Level().belts.clear();
    events_.Clear();
    AddBelt(kLongPath, 0.0);
    AddPiece(0, LayerBit(1), At(30000 - c.remaining));
    Tick(16);
    if (c.next == 0) {
      EXPECT_EQ(BeltAt().next_alert, 0);
      EXPECT_TRUE(events_.effects.empty());
      continue;
    }
    EXPECT_EQ(BeltAt().next_alert, now_ + c.next) << c.remaining;
    ASSERT_FALSE(events_.sounds.empty());
    EXPECT_EQ(events_.sounds[0], (SoundCall{c.event, kAtOnce})) << c.remaining;
    EXPECT_EQ(static_cast<int>(events_.effects.size()), c.marks) << c.remaining;
    EXPECT_EQ(events_.effects[0].file, "efAlertCloseToLose.xml");
    // The first mark is drawn at x 3000, the end of the 3000 pixel path.
    EXPECT_EQ(events_.effects[0].x, 3000);
    const Piece& leader = PieceOn(0, 0);
    ASSERT_TRUE(leader.completion_effect);
    EXPECT_EQ(leader.completion_effect->file, "efFishkaCloseToLose.xml");
    EXPECT_EQ(leader.completion_effect->picture, leader.picture);
    EXPECT_EQ(leader.shot_hit_time, now_);
    // The leader gets its own close-to-lose effect with its picture, lasting 200 ms from now.
    EXPECT_EQ(leader.effect_end, now_ + 200);
  }
}

TEST_F(BeltMovementTest, AnAlertWaitsForItsTimeAndSparesBallsAndDragons) {
  AddBelt(kLongPath, 0.0);
  AddPiece(0, LayerBit(1), At(25000));
  BeltAt().next_alert = now_ + 16;
  // next_alert is still in the future during this tick, so no sound yet; the next tick plays it.
  Tick(16);
  EXPECT_TRUE(events_.sounds.empty());
  Tick(16);
  EXPECT_EQ(events_.sounds.size(), 1u);

  BeltAt().next_alert = 0;
  // A running ball at the front gets no alert marks.
  PieceOn(0, 0).bonus_kind = bkBallRunning;
  events_.Clear();
  Tick(16);
  EXPECT_TRUE(events_.effects.empty());
}

TEST_F(BeltMovementTest, AWindowOverTheFieldFreezesEveryPiece) {
  for (const PlayMode mode : {PlayMode::Action, PlayMode::Strategic}) {
    State().mode = mode;
    Level().belts.clear();
    AddBelt();
    AddBelt();
    const int32_t start = At(1000);
    AddPiece(0, LayerBit(1), start);
    TickInput input;
    input.now = now_ + 40;
    input.elapsed = 40;
    // With the field covered, every start_time moves by the 40 elapsed ms, so nothing advances and
    // no belt gets a new piece.
    input.field_covered = true;
    play_->TickGamePlayTimer(input);
    EXPECT_EQ(PieceOn(0, 0).start_time, start + 40);
    EXPECT_EQ(BeltAt(0).Count(), 1);
    EXPECT_EQ(BeltAt(1).Count(), 0);
  }
}

TEST_F(BeltMovementTest, IdenticalPiecesPullAGapShutOthersCreepOverIt) {
  const struct {
    const char* name;
    LayerSet behind_layers;
    int behind_colour;
    bool behind_ghost;
    int32_t gap;
    // Each value includes the 16 that keeps the leader in place. Identical pieces, or a ghost
    // behind, pull the leader back by 20, while others creep it forward by 5. Near touching, the
    // move is limited, as the last two rows check.
    int32_t moved;  // added to the leader's start_time
  } cases[] = {
      {"identical", LayerBit(1), 0, false, 100, 16 + 20},
      {"ghost behind", LayerBit(1), 2, true, 100, 16 + 20},
      {"other layers", LayerBit(2), 0, false, 100, 16 - 5},
      {"other colour", LayerBit(1), 1, false, 100, 16 - 5},
      {"pulled to touching", LayerBit(1), 0, false, 20, 20},
      {"crept to touching", LayerBit(2), 0, false, 8, 8},
  };
  for (const auto& c : cases) {
    Level().belts.clear();
    AddBelt(kStraightPath, 0.0);
    const int32_t lead = At(6000);
    AddPiece(0, LayerBit(1), lead);
    AddPiece(0, c.behind_layers, lead + 520 + c.gap, c.behind_colour).ghost = c.behind_ghost;
    Tick(16);
    EXPECT_EQ(PieceOn(0, 0).start_time, lead + c.moved) << c.name;
  }
}

TEST_F(BeltMovementTest, OverlapsSpreadEvery30MsButNeverBeyondTouching) {
  AddBelt(kStraightPath, 0.0);
  const int32_t lead = At(6000);
  AddPiece(0, LayerBit(1), lead);
  // The second piece overlaps the leader's tail by 300 ms of path.
  AddPiece(0, LayerBit(2), lead + 520 - 300);
  Tick(16);
  EXPECT_EQ(PieceOn(0, 0).start_time, lead - 200);
  Tick(16);
  // The second tick leaves start_time unchanged: no spreading happens within 30 ms of the last
  // one.
  EXPECT_EQ(PieceOn(0, 0).start_time, lead - 200);
  Tick(16);
  EXPECT_EQ(PieceOn(0, 0).start_time, lead - 300);
  // The third tick moves the leader only the remaining 100, up to touching, so the gap is exactly
  // 0.
  EXPECT_EQ(BeltAt().Gap(0), 0);
}

TEST_F(BeltMovementTest, DyingPiecesAreNotSpread) {
  AddBelt(kStraightPath, 0.0);
  const int32_t lead = At(6000);
  AddPiece(0, LayerBit(1), lead).dying_until = now_ + 900;
  AddPiece(0, LayerBit(2), lead + 520 - 300);
  Tick(16);
  EXPECT_EQ(PieceOn(0, 0).start_time, lead);
}

// While reverse_until is ahead, pieces step back 200 ms of path, at most once every 20 ms.
TEST_F(BeltMovementTest, ReversedBeltsStepBackEvery20Ms) {
  AddBelt();
  State().reverse_until = now_ + 5000;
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
    BeltAt().pieces.clear();
    // Resetting last_step lets each case step at its first tick.
    BeltAt().last_step = 0;
    const int32_t lead = At(c.lead_time);
    const std::vector<int32_t> starts = {lead, lead + 620, lead + 1140};
    for (const int32_t start : starts) AddPiece(0, LayerBit(1), start);
    Tick(16);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PieceOn(0, i).start_time, starts[i] + c.moved[i]) << i;
    EXPECT_EQ(BeltAt().Count(), 3);
    Tick(16);
    // The second tick falls within 20 ms of the step, so the newest piece only keeps its place.
    EXPECT_EQ(PieceOn(0, 2).start_time, starts[2] + c.moved[2] + 16);
  }
}

TEST_F(BeltMovementTest, ABallSetsOffFromTheHeadAndFliesToTheFinishBar) {
  AddBelt();
  const int32_t lead = At(7000);
  // A waiting ball at the head becomes a running one at the first tick, while the piece behind is
  // not pushed.
  AddPiece(0, LayerBit(3), lead).bonus_kind = bkBallWaiting;
  AddPiece(0, LayerBit(1), lead + 520);
  Tick(16);
  EXPECT_EQ(PieceOn(0, 0).bonus_kind, bkBallRunning);
  EXPECT_EQ(PieceOn(0, 1).start_time, lead + 520);
  Tick(16);
  // 800 ms ahead; then, with a gap behind it, on at the belt's speed (0.5 x 16).
  EXPECT_EQ(PieceOn(0, 0).start_time, lead - 800 - 8);

  // Putting the ball at 9500 of the path lets it finish at this tick.
  PieceOn(0, 0).start_time = At(9500);
  Tick(16);
  for (const Piece& piece : BeltAt().pieces) EXPECT_FALSE(piece.IsBall());
  EXPECT_EQ(events_.sounds.back(), (SoundCall{"ChickenComplete", kAtOnce}));
  const EffectStart& flight = events_.effects.back();
  EXPECT_EQ(flight.name, "MoveFB");
  EXPECT_EQ(flight.file, "efStarToFinishBar.xml");
  EXPECT_EQ(flight.script, "Set Linear; Set Timing 1.5; Path (1000,300) (118,25); Ending Stop;");
  EXPECT_EQ(flight.message, "CheckLevelComplete");

  // BallArrived is the step that scores the ball, once its flight has started.
  play_->BallArrived(now_);
  EXPECT_EQ(Level().completed_pieces, 1);
  EXPECT_EQ(events_.sounds.back(), (SoundCall{"ChickenIncFinishBar", kAtOnce}));
  // 564 / 20 rounds to 28.
  EXPECT_EQ(events_.effects.back().name, "FinishBarBlick");
  EXPECT_EQ(events_.effects.back().x, 146);
  EXPECT_EQ(Level().finish_bar_start_value, 0);
}

TEST_F(BeltMovementTest, ALeadingDragonVanishes) {
  AddBelt();
  AddPiece(0, LayerBit(1), At(3000)).bonus_kind = bkDragon;
  Tick(16);
  const Piece& dragon = PieceOn(0, 0);
  EXPECT_EQ(dragon.bonus_kind, bkNone);
  EXPECT_EQ(dragon.dying_until, now_ + 900);
  EXPECT_EQ(dragon.bonus_effect->file, "efDragonVanish.xml");
}

TEST_F(BeltMovementTest, APauseShiftsEveryPieceAndTheLevelStart) {
  AddBelt();
  AddBelt();
  AddPiece(0, LayerBit(1), 1000);
  AddPiece(1, LayerBit(2), 2000);
  Level().start_time = 500;
  // Every start_time and the level start move later by the pause length: 1000 + 4000 = 5000.
  play_->ShiftTimes(4000);
  EXPECT_EQ(PieceOn(0, 0).start_time, 5000);
  EXPECT_EQ(PieceOn(1, 0).start_time, 6000);
  EXPECT_EQ(Level().start_time, 4500);
}

TEST_F(BeltMovementTest, PiecesFollowThePath) {
  AddBelt(kStraightPath, 0.0);
  AddPiece(0, LayerBit(1), now_ - 2500);
  Tick(16);
  // Path time 2516: 251.6 pixels along y = 300; the 50 x 50 picture is centred there.
  EXPECT_NEAR(PieceOn(0, 0).x, 251.6 - 25, 0.001);
  EXPECT_EQ(PieceOn(0, 0).y, 275);
}

}  // namespace
}  // namespace sw::gameplay::testing
