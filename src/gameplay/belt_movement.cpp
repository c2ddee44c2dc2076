// The belts' tick in the two ways of play: how fast each chain rides, how gaps close, when the
// player is warned, and what happens at the path end.
#include <algorithm>

#include "gameplay/game_play.h"
#include "gameplay/move_script.h"
#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

// The empty belt refills at this many times its speed.
constexpr double kEmptyBeltFactor = 100.0;
// At the very start of the ride-in the Action belt runs this many times its speed, and the factor
// fades as the chain fills towards quick_path.
constexpr double kQuickPathFactor = 100.0;
// The strategic ride-in starts at this many times the belt's speed.
constexpr double kStrategicFillFactor = 300.0;
// The strategic belt halts once the compacted chain reaches this share of the path duration.
constexpr double kStrategicFill = 0.95;
// In ms: reversing pushes every 20, overlap spreading runs every 30, and each push moves a piece
// 200 of path time.
constexpr int32_t kReverseStep = 20;
constexpr int32_t kOverlapStep = 30;
constexpr int32_t kStepPush = 200;

// Shifting every start time forward by the elapsed ms holds each piece where it was, since moving
// a piece forward means lowering its start time.
void FreezeAll(Belt& belt, int32_t elapsed) {
  for (Piece& piece : belt.pieces) piece.start_time = AddTime(piece.start_time, elapsed);
}

// Due at most once per step ms, recording now as the last step; int64 keeps last_step + step from
// overflowing. With last_step 100 and step 30, now 130 is refused and 131 is due.
bool IsStepDue(Belt& belt, int32_t now, int32_t step) {
  if (!(int64_t{belt.last_step} + step < now)) return false;
  belt.last_step = now;
  return true;
}

// Speed while the chain is still riding in: fast while the compacted chain front is short of
// `fill` of the path, slowing down towards it, never below the belt's speed.
double RideInSpeed(const Belt& belt, int32_t now, double fill, double factor) {
  const double compacted = belt.CountPiecePath(now);
  const double quick = belt.path_duration * fill;
  // E.g. path_duration 10000, fill 0.95, compacted 4750, speed 0.1 and factor 300 give quick 9500
  // and 4750 × 0.1 × 300 / 9500 = 15.
  return std::max(belt.speed, (quick - compacted) * belt.speed * factor / quick);
}

}  // namespace

// Moves the newest piece forward by delta, and with it every piece up to the first that has a
// gap behind it; the pieces ahead of that gap are frozen when `freeze_front` is set.
void GamePlay::PushTailChain(Belt& belt, int32_t delta, int32_t elapsed, bool freeze_front) {
  // Lowering a start time by delta moves the piece forward; the walk goes from the tail towards
  // the front and stops on the first piece that still has a positive gap.
  int i = belt.Count() - 1;
  if (i < 0) return;
  belt.pieces[i].start_time = AddTime(belt.pieces[i].start_time, -int64_t{delta});
  // The gap is measured after the piece behind has moved, so a gap smaller than delta closes and
  // the piece ahead is carried along in the same tick.
  for (--i; i >= 0 && belt.Gap(i) <= 0; --i) {
    belt.pieces[i].start_time = AddTime(belt.pieces[i].start_time, -int64_t{delta});
  }
  if (!freeze_front) return;
  // With freeze_front, that piece and every piece ahead of it get elapsed added, so they stand
  // still while the tail catches up.
  for (; i >= 0; --i) belt.pieces[i].start_time = AddTime(belt.pieces[i].start_time, elapsed);
}

// Every 30 ms, a piece that overlaps the piece behind it is moved 200 ms ahead, but never
// further than touching.
void GamePlay::SpreadOverlaps(Belt& belt, int32_t now) {
  if (!IsStepDue(belt, now, kOverlapStep)) return;
  for (int i = belt.Count() - 1; i >= 1; --i) {
    Piece& ahead = belt.pieces[i - 1];
    // Dying pieces and pairs that touch or have a gap are skipped; only a negative gap is spread.
    if (ahead.IsDying() || belt.pieces[i].IsDying() || belt.Gap(i - 1) >= 0) continue;
    ahead.start_time = AddTime(ahead.start_time, -kStepPush);
    // If the push overshot into a gap, the pair is set exactly touching: an overlap of 50 becomes
    // a gap of 150, then 0.
    if (belt.Gap(i - 1) > 0) belt.SetTouching(i - 1);
  }
}

// A dragon that has reached the front of the chain plays its vanish effect and dies 900 ms later;
// clearing bonus_kind keeps it from being handled again on the next tick.
void GamePlay::VanishLeadingDragon(Belt& belt, int32_t now) {
  if (belt.Empty() || belt.pieces.front().bonus_kind != bkDragon) return;
  Piece& dragon = belt.pieces.front();
  dragon.bonus_effect = PieceEffect{"efDragonVanish.xml", "", now};
  dragon.dying_until = AddTime(now, 900);
  dragon.bonus_kind = bkNone;
  dragon.effect_end = AddTime(now, 900);
}

// While a reverse runs, the chain is frozen first, then every 20 ms pieces are moved 200 ms back
// along the path; each moved piece is placed at once, because the per-piece loop of the normal
// tick does not run during a reverse.
void GamePlay::ReverseBelt(Belt& belt, int32_t now, int32_t elapsed) {
  FreezeAll(belt, elapsed);
  if (!IsStepDue(belt, now, kReverseStep) || belt.Empty()) return;
  Piece& newest = belt.pieces.back();
  // The newest piece is pushed back only while the compacted chain still fills at least quick_path
  // of the path; any piece with a gap behind it is pushed back as well.
  if (belt.CountPiecePath(now) >= belt.path_duration * state_.level.quick_path) {
    newest.start_time = AddTime(newest.start_time, kStepPush);
    belt.PlacePiece(newest, now);
  }
  for (int i = belt.Count() - 2; i >= 0; --i) {
    if (belt.Gap(i) <= 0) continue;
    belt.pieces[i].start_time = AddTime(belt.pieces[i].start_time, kStepPush);
    belt.PlacePiece(belt.pieces[i], now);
  }
}

// A stopped level does nothing, a covered field freezes every belt, a running reverse moves belts
// backwards, and only otherwise does each belt move; a loss on one belt ends the tick before later
// belts move.
void GamePlay::TickBeltsTimer(const TickInput& input) {
  LevelRecord& level = state_.level;
  if (level.level_stopped) return;
  if (input.field_covered) {
    for (Belt& belt : level.belts) FreezeAll(belt, input.elapsed);
    return;
  }
  if (input.now < state_.reverse_until) {
    for (Belt& belt : level.belts) ReverseBelt(belt, input.now, input.elapsed);
    return;
  }
  for (int b = 0; b < static_cast<int>(level.belts.size()); ++b) {
    bool lost = false;
    MoveBeltAction(b, input, lost);
    if (lost) return;
  }
}

void GamePlay::MoveBeltAction(int belt_index, const TickInput& input, bool& lost) {
  Belt& belt = state_.level.belts[belt_index];
  const int32_t now = input.now;
  const int32_t elapsed = input.elapsed;
  // An empty belt runs at 100 times its speed.
  if (belt.Empty()) {
    belt.run_speed = belt.speed * kEmptyBeltFactor;
  } else {
    const int32_t compacted = belt.CountPiecePath(now);
    // A negative compacted value gives plain speed, just as a chain past quick_path does.
    const bool riding_in =
        compacted >= 0 && compacted < belt.path_duration * state_.level.quick_path;
    belt.run_speed =
        riding_in ? RideInSpeed(belt, now, state_.level.quick_path, kQuickPathFactor) : belt.speed;
  }
  // delta is the path time the pushed pieces gain this tick, e.g. 16 ms at run speed 2.5 gives 40.
  const int32_t delta = RoundToInt(elapsed * belt.run_speed);
  VanishLeadingDragon(belt, now);

  bool remove_leader = false;
  if (!belt.Empty()) {
    Piece& leader = belt.pieces.front();
    if (leader.bonus_kind == bkBallWaiting) {
      // The ball sets off; nothing else moves this tick.
      leader.bonus_kind = bkBallRunning;
    } else {
      // A running ball races 800 ms ahead each tick; once past the end it is set 200 ms short of
      // the end, the finish-bar flight starts, and it is removed at the end of this tick.
      if (leader.bonus_kind == bkBallRunning) {
        leader.start_time = AddTime(leader.start_time, -800);
        if (leader.PathTime(now) > belt.path_duration) {
          leader.start_time = ClampTime(int64_t{now} - belt.path_duration + 200);
          MakeEffectFinishBarBlisk(belt, now);
          remove_leader = true;
        }
      }
      PushTailChain(belt, delta, elapsed, false);
    }
  }
  // scroll follows the chain: it is lowered by delta like a start time, and the old value is kept
  // in prev_scroll.
  belt.prev_scroll = belt.scroll;
  belt.scroll = AddTime(belt.scroll, -int64_t{delta});
  SpreadOverlaps(belt, now);
  CheckAlert(belt_index, now);

  // Pieces are handled from the newest to the leader, skipping any whose start time is still in
  // the future.
  for (int i = belt.Count() - 1; i >= 0; --i) {
    Piece& piece = belt.pieces[i];
    if (piece.start_time > now) continue;
    // A leader past the end after its grace time, unless it is a running ball: in Action play a
    // defence ring sends it back to 100 ms before the end and starts the reverse; with no ring the
    // level is lost and this belt stops at once. In any other mode the leader is just removed.
    if (i == 0 && piece.PathTime(now) > belt.path_duration && belt.grace_until < now &&
        piece.bonus_kind != bkBallRunning) {
      if (state_.mode == PlayMode::Action && state_.player.defence_ring_count > 0) {
        ClickOnHelpElement(now);
        piece.start_time = ClampTime(int64_t{now} - belt.path_duration + 100);
      } else {
        remove_leader = true;
        if (state_.mode == PlayMode::Action) {
          LoseLevel(now);
          lost = true;
          return;
        }
      }
    }
    // Each case lowers the gap behind piece i by its own amount: alike pieces by elapsed + 20 ms
    // per tick, other pieces by elapsed - plus_tile, while a ball moves forward by elapsed ×
    // speed; any overshoot is undone by setting the pair touching.
    if (i < belt.Count() - 1 && belt.Gap(i) > 0) {
      const Piece& behind = belt.pieces[i + 1];
      const bool alike = (piece.colour == behind.colour || piece.ghost || behind.ghost) &&
                         piece.type == behind.type && piece.layers == behind.layers &&
                         !piece.IsBall() && !behind.IsBall();
      if (alike) {
        // Identical pieces pull the gap shut from the front.
        piece.start_time = AddTime(piece.start_time, int64_t{elapsed} + 20);
      } else if (!piece.IsBall()) {
        piece.start_time = AddTime(piece.start_time, int64_t{elapsed} - params_.plus_tile);
      } else {
        piece.start_time = AddTime(piece.start_time, -int64_t{RoundToInt(elapsed * belt.speed)});
      }
      if (belt.Gap(i) <= 0) belt.SetTouching(i);
    }
    // Every started piece is placed again, so its picture follows this tick's start times.
    belt.PlacePiece(piece, now);
  }
  // The leader is deleted last, so the indexes used above stay valid through the whole loop.
  if (!state_.level.level_stopped) BornNewPiece(belt_index, now);
  if (remove_leader) DeletePieceFromBelt(belt_index, 0);
}

// Differs from the Action tick by having no reverse case and by never stopping on a loss.
void GamePlay::TickStrategicBeltsTimer(const TickInput& input) {
  LevelRecord& level = state_.level;
  if (level.level_stopped) return;
  if (input.field_covered) {
    for (Belt& belt : level.belts) FreezeAll(belt, input.elapsed);
    return;
  }
  for (int b = 0; b < static_cast<int>(level.belts.size()); ++b) MoveBeltStrategic(b, input);
}

void GamePlay::MoveBeltStrategic(int belt_index, const TickInput& input) {
  Belt& belt = state_.level.belts[belt_index];
  const int32_t now = input.now;
  const int32_t elapsed = input.elapsed;
  // Strategic speed: refill fast when empty, halt once 95% of the path is filled, otherwise ride
  // in at up to 300 times speed.
  if (belt.Empty()) {
    belt.run_speed = belt.speed * kEmptyBeltFactor;
  } else if (belt.CountPiecePath(now) >= belt.path_duration * kStrategicFill) {
    belt.run_speed = Belt::kHalted;
  } else {
    belt.run_speed = RideInSpeed(belt, now, kStrategicFill, kStrategicFillFactor);
  }
  const bool halted = belt.run_speed == Belt::kHalted;
  const int32_t delta = RoundToInt(elapsed * belt.run_speed);
  VanishLeadingDragon(belt, now);
  // A halted belt freezes; a moving one pushes its tail while the pieces ahead of the first gap
  // stand still, so gaps close from behind.
  if (halted) {
    FreezeAll(belt, elapsed);
  } else {
    PushTailChain(belt, delta, elapsed, true);
  }
  belt.prev_scroll = belt.scroll;
  belt.scroll = AddTime(belt.scroll, -int64_t{delta});
  SpreadOverlaps(belt, now);

  bool remove_leader = false;
  for (int i = belt.Count() - 1; i >= 0; --i) {
    Piece& piece = belt.pieces[i];
    if (piece.start_time > now) continue;
    // In this game a piece at the path end just leaves.
    if (i == 0 && piece.PathTime(now) > belt.path_duration && belt.grace_until < now &&
        piece.bonus_kind != bkBallRunning) {
      remove_leader = true;
    }
    belt.PlacePiece(piece, now);
  }
  // A halted belt gets no new pieces.
  if (!halted && !state_.level.level_stopped) BornNewPiece(belt_index, now);
  if (remove_leader) DeletePieceFromBelt(belt_index, 0);
}

void GamePlay::CheckAlert(int belt_index, int32_t now) {
  Belt& belt = state_.level.belts[belt_index];
  if (belt.Empty()) return;
  const Piece& leader = belt.pieces.front();
  if (leader.bonus_kind == bkBallRunning || leader.bonus_kind == bkDragon) return;
  // Warns only when the leader is within 20000 ms of the path end and the wait after the last
  // warning is over.
  if (!(int64_t{now} - leader.start_time + 20000 > belt.path_duration)) return;
  if (!(belt.next_alert < now)) return;
  const int64_t remaining = int64_t{belt.path_duration} - leader.PathTime(now);
  // With 17001 ms or more left Alert repeats every 3 s, under 10001 ms AlertExtreme every 1 s,
  // otherwise Alert every 2 s; e.g. 12000 ms left plays Alert and waits 2000.
  if (remaining >= 17001) {
    belt.next_alert = AddTime(now, 3000);
    events_.PlaySoundEvent("Alert");
  } else if (remaining < 10001) {
    belt.next_alert = AddTime(now, 1000);
    events_.PlaySoundEvent("AlertExtreme");
  } else {
    belt.next_alert = AddTime(now, 2000);
    events_.PlaySoundEvent("Alert");
  }
  CreateAlertBeltEffect(belt_index, now);
}

void GamePlay::CreateAlertBeltEffect(int belt_index, int32_t now) {
  Belt& belt = state_.level.belts[belt_index];
  // Expects a non-empty belt, as CheckAlert ensures before calling.
  Piece& leader = belt.pieces.front();
  const int32_t leader_time = leader.PathTime(now);
  // An effect every 1000 ms of path from the end back to just ahead of the leader: a leader at
  // 7500 on a 10000 path gives 10000, 9000 and 8000.
  for (int64_t t = belt.path_duration; t > leader_time; t -= 1000) {
    const fx::Vector3 point = belt.PathPoint(static_cast<int32_t>(t));
    StartEffect("Alert", "efAlertCloseToLose.xml", point[0], point[1], now);
  }
  // The leader's close-to-lose effect starts only if it has no completion effect yet.
  if (leader.completion_effect) return;
  leader.completion_effect = PieceEffect{"efFishkaCloseToLose.xml", leader.picture, now};
  leader.shot_hit_time = now;
  leader.effect_end = AddTime(now, 200);
}

void GamePlay::ClickOnHelpElement(int32_t now) {
  PlayerStanding& player = state_.player;
  // Spends a defence ring and reverses every belt for 5 s from now.
  state_.reverse_until = AddTime(now, 5000);
  player.defence_ring_count -= 1;
  state_.counts.rings_used = AddTime(state_.counts.rings_used, 1);
  // When the last ring is used, every belt's speed is recomputed from its base speed and the
  // player's multiplier after LowerSpeedMultiplier, and the result is reported.
  if (player.defence_ring_count == 0) {
    LowerSpeedMultiplier();
    for (Belt& belt : state_.level.belts) {
      belt.speed = belt.base_speed * player.speed_multiplier;
    }
    events_.WriteLastDefenceRing(player.action_level, player.speed_multiplier);
  }
  StartHelperEffects(now);
}

void GamePlay::MakeEffectFinishBarBlisk(const Belt& belt, int32_t now) {
  events_.PlaySoundEvent("ChickenComplete");
  const fx::Vector3 end = belt.PathPoint(belt.path_duration);
  EffectStart flight;
  flight.name = "MoveFB";
  flight.file = "efStarToFinishBar.xml";
  flight.start = now;
  // The flight runs from the path's end point to the finish bar tip at y 25 over 1.5 s, carrying
  // the message CheckLevelComplete.
  flight.script = MoveScript(RoundToInt(end[0]), RoundToInt(end[1]), FinishBarTipX(), 25, 1.5);
  flight.message = "CheckLevelComplete";
  events_.StartGameEffect(flight);
}

}  // namespace sw::gameplay
