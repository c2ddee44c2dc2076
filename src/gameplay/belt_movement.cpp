// The belts' tick in the two ways of play: how fast each chain rides, how gaps close, when the
// player is warned, and what happens at the path end.
#include <algorithm>

#include "gameplay/game_play.h"
#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

// The empty belt refills at this many times its speed.
constexpr double kEmptyBeltFactor = 100.0;
constexpr double kQuickPathFactor = 100.0;
constexpr double kStrategicFillFactor = 300.0;
constexpr double kStrategicFill = 0.95;
constexpr int32_t kReverseStep = 20;
constexpr int32_t kOverlapStep = 30;
constexpr int32_t kStepPush = 200;

void FreezeAll(TFishkaLenta& belt, int32_t elapsed) {
  for (TFish& piece : belt.Fishkas) piece.StartTime = AddTime(piece.StartTime, elapsed);
}

bool IsStepDue(TFishkaLenta& belt, int32_t now, int32_t step) {
  if (!(int64_t{belt.LastStep} + step < now)) return false;
  belt.LastStep = now;
  return true;
}

// Speed while the chain is still riding in: fast while the compacted chain front is short of
// `fill` of the path, slowing down towards it, never below the belt's speed.
double RideInSpeed(const TFishkaLenta& belt, int32_t now, double fill, double factor) {
  const double compacted = belt.CountFishPath(now);
  const double quick = belt.PathDuration * fill;
  return std::max(belt.Speed, (quick - compacted) * belt.Speed * factor / quick);
}

}  // namespace

// Moves the newest piece forward by delta, and with it every piece up to the first that has a
// gap behind it; the pieces ahead of that gap are frozen when `freeze_front` is set.
void GamePlay::PushTailChain(TFishkaLenta& belt, int32_t delta, int32_t elapsed,
                             bool freeze_front) {
  int i = belt.Count() - 1;
  if (i < 0) return;
  belt.Fishkas[i].StartTime = AddTime(belt.Fishkas[i].StartTime, -int64_t{delta});
  for (--i; i >= 0 && belt.Gap(i) <= 0; --i) {
    belt.Fishkas[i].StartTime = AddTime(belt.Fishkas[i].StartTime, -int64_t{delta});
  }
  if (!freeze_front) return;
  for (; i >= 0; --i) belt.Fishkas[i].StartTime = AddTime(belt.Fishkas[i].StartTime, elapsed);
}

// Every 30 ms, a piece that overlaps the piece behind it is moved 200 ms ahead, but never
// further than touching.
void GamePlay::SpreadOverlaps(TFishkaLenta& belt, int32_t now) {
  if (!IsStepDue(belt, now, kOverlapStep)) return;
  for (int i = belt.Count() - 1; i >= 1; --i) {
    TFish& ahead = belt.Fishkas[i - 1];
    if (ahead.IsDying() || belt.Fishkas[i].IsDying() || belt.Gap(i - 1) >= 0) continue;
    ahead.StartTime = AddTime(ahead.StartTime, -kStepPush);
    if (belt.Gap(i - 1) > 0) belt.SetTouching(i - 1);
  }
}

void GamePlay::VanishLeadingDragon(TFishkaLenta& belt, int32_t now) {
  if (belt.Empty() || belt.Fishkas.front().BonusKind != bkDragon) return;
  TFish& dragon = belt.Fishkas.front();
  dragon.BonusEffect = PieceEffect{"efDragonVanish.xml", "", now};
  dragon.DyingUntil = AddTime(now, 900);
  dragon.BonusKind = bkNone;
  dragon.EffectEnd = AddTime(now, 900);
}

void GamePlay::ReverseBelt(TFishkaLenta& belt, int32_t now, int32_t elapsed) {
  FreezeAll(belt, elapsed);
  if (!IsStepDue(belt, now, kReverseStep) || belt.Empty()) return;
  TFish& newest = belt.Fishkas.back();
  if (belt.CountFishPath(now) >= belt.PathDuration * state_.Level.QuickPath) {
    newest.StartTime = AddTime(newest.StartTime, kStepPush);
    belt.PlacePiece(newest, now);
  }
  for (int i = belt.Count() - 2; i >= 0; --i) {
    if (belt.Gap(i) <= 0) continue;
    belt.Fishkas[i].StartTime = AddTime(belt.Fishkas[i].StartTime, kStepPush);
    belt.PlacePiece(belt.Fishkas[i], now);
  }
}

void GamePlay::TickLentasTimer(const TickInput& input) {
  TLevel& level = state_.Level;
  if (level.LevelStopped) return;
  if (input.FieldCovered) {
    for (TFishkaLenta& belt : level.Lentas) FreezeAll(belt, input.Elapsed);
    return;
  }
  if (input.Now < state_.ReverseUntil) {
    for (TFishkaLenta& belt : level.Lentas) ReverseBelt(belt, input.Now, input.Elapsed);
    return;
  }
  for (int b = 0; b < static_cast<int>(level.Lentas.size()); ++b) {
    bool lost = false;
    MoveBeltAction(b, input, lost);
    if (lost) return;
  }
}

void GamePlay::MoveBeltAction(int belt_index, const TickInput& input, bool& lost) {
  TFishkaLenta& belt = state_.Level.Lentas[belt_index];
  const int32_t now = input.Now;
  const int32_t elapsed = input.Elapsed;
  if (belt.Empty()) {
    belt.RunSpeed = belt.Speed * kEmptyBeltFactor;
  } else {
    const int32_t compacted = belt.CountFishPath(now);
    const bool riding_in = compacted >= 0 && compacted < belt.PathDuration * state_.Level.QuickPath;
    belt.RunSpeed =
        riding_in ? RideInSpeed(belt, now, state_.Level.QuickPath, kQuickPathFactor) : belt.Speed;
  }
  const int32_t delta = RoundToInt(elapsed * belt.RunSpeed);
  VanishLeadingDragon(belt, now);

  bool remove_leader = false;
  if (!belt.Empty()) {
    TFish& leader = belt.Fishkas.front();
    if (leader.BonusKind == bkBallWaiting) {
      // The ball sets off; nothing else moves this tick.
      leader.BonusKind = bkBallRunning;
    } else {
      if (leader.BonusKind == bkBallRunning) {
        leader.StartTime = AddTime(leader.StartTime, -800);
        if (leader.PathTime(now) > belt.PathDuration) {
          leader.StartTime = ClampTime(int64_t{now} - belt.PathDuration + 200);
          MakeEffectFinishBarBlisk(belt, now);
          remove_leader = true;
        }
      }
      PushTailChain(belt, delta, elapsed, false);
    }
  }
  belt.PrevScroll = belt.Scroll;
  belt.Scroll = AddTime(belt.Scroll, -int64_t{delta});
  SpreadOverlaps(belt, now);
  CheckAlert(belt_index, now);

  for (int i = belt.Count() - 1; i >= 0; --i) {
    TFish& piece = belt.Fishkas[i];
    if (piece.StartTime > now) continue;
    if (i == 0 && piece.PathTime(now) > belt.PathDuration && belt.GraceUntil < now &&
        piece.BonusKind != bkBallRunning) {
      if (state_.Mode == PlayMode::Action && state_.Player.CrystalCount > 0) {
        ClickOnHelpElement(now);
        piece.StartTime = ClampTime(int64_t{now} - belt.PathDuration + 100);
      } else {
        remove_leader = true;
        if (state_.Mode == PlayMode::Action) {
          LoseLevel(now);
          lost = true;
          return;
        }
      }
    }
    if (i < belt.Count() - 1 && belt.Gap(i) > 0) {
      const TFish& behind = belt.Fishkas[i + 1];
      const bool alike = (piece.Colour == behind.Colour || piece.Ghost || behind.Ghost) &&
                         piece.Type == behind.Type && piece.Layers == behind.Layers &&
                         !piece.IsBall() && !behind.IsBall();
      if (alike) {
        // Identical pieces pull the gap shut from the front.
        piece.StartTime = AddTime(piece.StartTime, int64_t{elapsed} + 20);
      } else if (!piece.IsBall()) {
        piece.StartTime = AddTime(piece.StartTime, int64_t{elapsed} - params_.PlusTile);
      } else {
        piece.StartTime = AddTime(piece.StartTime, -int64_t{RoundToInt(elapsed * belt.Speed)});
      }
      if (belt.Gap(i) <= 0) belt.SetTouching(i);
    }
    belt.PlacePiece(piece, now);
  }
  if (!state_.Level.LevelStopped) BornNewFish(belt_index, now);
  if (remove_leader) DeleteFishFromLenta(belt_index, 0);
}

void GamePlay::TickStrategicLentasTimer(const TickInput& input) {
  TLevel& level = state_.Level;
  if (level.LevelStopped) return;
  if (input.FieldCovered) {
    for (TFishkaLenta& belt : level.Lentas) FreezeAll(belt, input.Elapsed);
    return;
  }
  for (int b = 0; b < static_cast<int>(level.Lentas.size()); ++b) MoveBeltStrategic(b, input);
}

void GamePlay::MoveBeltStrategic(int belt_index, const TickInput& input) {
  TFishkaLenta& belt = state_.Level.Lentas[belt_index];
  const int32_t now = input.Now;
  const int32_t elapsed = input.Elapsed;
  if (belt.Empty()) {
    belt.RunSpeed = belt.Speed * kEmptyBeltFactor;
  } else if (belt.CountFishPath(now) >= belt.PathDuration * kStrategicFill) {
    belt.RunSpeed = TFishkaLenta::kHalted;
  } else {
    belt.RunSpeed = RideInSpeed(belt, now, kStrategicFill, kStrategicFillFactor);
  }
  const bool halted = belt.RunSpeed == TFishkaLenta::kHalted;
  const int32_t delta = RoundToInt(elapsed * belt.RunSpeed);
  VanishLeadingDragon(belt, now);
  if (halted) {
    FreezeAll(belt, elapsed);
  } else {
    PushTailChain(belt, delta, elapsed, true);
  }
  belt.PrevScroll = belt.Scroll;
  belt.Scroll = AddTime(belt.Scroll, -int64_t{delta});
  SpreadOverlaps(belt, now);

  bool remove_leader = false;
  for (int i = belt.Count() - 1; i >= 0; --i) {
    TFish& piece = belt.Fishkas[i];
    if (piece.StartTime > now) continue;
    // In this game a piece at the path end just leaves.
    if (i == 0 && piece.PathTime(now) > belt.PathDuration && belt.GraceUntil < now &&
        piece.BonusKind != bkBallRunning) {
      remove_leader = true;
    }
    belt.PlacePiece(piece, now);
  }
  if (!halted && !state_.Level.LevelStopped) BornNewFish(belt_index, now);
  if (remove_leader) DeleteFishFromLenta(belt_index, 0);
}

void GamePlay::CheckAlert(int belt_index, int32_t now) {
  TFishkaLenta& belt = state_.Level.Lentas[belt_index];
  if (belt.Empty()) return;
  const TFish& leader = belt.Fishkas.front();
  if (leader.BonusKind == bkBallRunning || leader.BonusKind == bkDragon) return;
  if (!(int64_t{now} - leader.StartTime + 20000 > belt.PathDuration)) return;
  if (!(belt.NextAlert < now)) return;
  const int64_t remaining = int64_t{belt.PathDuration} - leader.PathTime(now);
  if (remaining >= 17001) {
    belt.NextAlert = AddTime(now, 3000);
    events_.PlaySoundEvent("Alert");
  } else if (remaining < 10001) {
    belt.NextAlert = AddTime(now, 1000);
    events_.PlaySoundEvent("AlertExtreme");
  } else {
    belt.NextAlert = AddTime(now, 2000);
    events_.PlaySoundEvent("Alert");
  }
  CreateAlertLentaEffect(belt_index, now);
}

void GamePlay::CreateAlertLentaEffect(int belt_index, int32_t now) {
  TFishkaLenta& belt = state_.Level.Lentas[belt_index];
  TFish& leader = belt.Fishkas.front();
  const int32_t leader_time = leader.PathTime(now);
  for (int64_t t = belt.PathDuration; t > leader_time; t -= 1000) {
    const fx::Vector3 point = belt.PathPoint(static_cast<int32_t>(t));
    StartEffect("Alert", "efAlertCloseToLose.xml", point[0], point[1], now);
  }
  if (leader.CompletionEffect) return;
  leader.CompletionEffect = PieceEffect{"efFishkaCloseToLose.xml", leader.Picture, now};
  leader.ShotHitTime = now;
  leader.EffectEnd = AddTime(now, 200);
}

void GamePlay::ClickOnHelpElement(int32_t now) {
  PlayerStanding& player = state_.Player;
  state_.ReverseUntil = AddTime(now, 5000);
  player.CrystalCount -= 1;
  state_.Counts.RingsUsed = AddTime(state_.Counts.RingsUsed, 1);
  if (player.CrystalCount == 0) {
    LowerSpeedMultiplier();
    for (TFishkaLenta& belt : state_.Level.Lentas) {
      belt.Speed = belt.BaseSpeed * player.SpeedMultiplier;
    }
    events_.WriteLastDefenceRing(player.ActionLevel, player.SpeedMultiplier);
  }
  StartHelperEffects(now);
}

void GamePlay::MakeEffectFinishBarBlisk(const TFishkaLenta& belt, int32_t now) {
  events_.PlaySoundEvent("ChickenComplete");
  const fx::Vector3 end = belt.PathPoint(belt.PathDuration);
  EffectStart flight;
  flight.Name = "MoveFB";
  flight.File = "efStarToFinishBar.xml";
  flight.Start = now;
  flight.Script = MoveScript(RoundToInt(end[0]), RoundToInt(end[1]), FinishBarTipX(), 25, 1.5);
  flight.Message = "CheckLevelComplete";
  events_.StartGameEffect(flight);
}

}  // namespace sw::gameplay
