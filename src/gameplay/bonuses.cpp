// Special pieces at work: bombs that blast their belt, colour bombs that shoot every piece of
// their kind, balls whose time runs out before they reach the head, and dragons that burn.
#include <algorithm>
#include <functional>

#include "gameplay/game_play.h"
#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

constexpr int32_t kBlastReach = 9000;
constexpr int32_t kDoubleBlastReach = 18000;
constexpr int32_t kBlastTime = 300;
constexpr int32_t kBlazeStep = 2000;
constexpr int32_t kShotFlight = 300;
constexpr int32_t kShotBurnTime = 2300;
constexpr int32_t kDragonVanishTime = 900;
constexpr int32_t kFireBallStep = 2000;
constexpr int32_t kFireBallDelay = 30;
constexpr int32_t kDragonBurnBehind = 18000;

}  // namespace

// A piece's own bonus fires, and with it the one carried from the piece inserted into it. A
// blast or a shot is doubled only when both bonuses were of its kind.
void GamePlay::FireBonuses(int belt_index, int index, int32_t now) {
  const TFish& piece = state_.Level.Lentas[belt_index].Fishkas[index];
  const uint8_t kind = piece.BonusKind;
  const uint8_t carried = piece.CarriedBonus;
  const auto shoot = [&] {
    const TFish& bomb = state_.Level.Lentas[belt_index].Fishkas[index];
    if (bomb.Ghost) {
      FireGhostOnLenta(belt_index, index, now);
    } else {
      FireColorOnLenta(belt_index, index, bomb.Colour, now);
    }
  };
  if (kind == bkColorBomb) {
    shoot();
    if (carried == bkBomb) ExplodeBomb(belt_index, index, now);
  } else if (kind == bkBomb) {
    ExplodeBomb(belt_index, index, now);
    if (carried == bkColorBomb) shoot();
  }
}

void GamePlay::ExplodeBomb(int belt_index, int index, int32_t now) {
  TFishkaLenta& belt = state_.Level.Lentas[belt_index];
  TFish& bomb = belt.Fishkas[index];
  const bool doubled = bomb.BonusKind == bkBomb && bomb.CarriedBonus == bkBomb;
  const int64_t reach = doubled ? kDoubleBlastReach : kBlastReach;
  const int64_t centre = bomb.PathTime(now);
  bomb.BonusEffect.reset();
  bomb.BonusKind = bkNone;
  for (TFish& piece : belt.Fishkas) {
    const int64_t time = piece.PathTime(now);
    if (time <= centre - reach || time >= centre + reach) continue;
    if (piece.IsDying() || piece.BonusKind == bkBallWaiting) continue;
    piece.DyingUntil = AddTime(now, kBlastTime);
    if (piece.BonusKind == bkDragon) piece.BonusKind = bkNone;
  }
  for (int64_t time = std::max<int64_t>(0, centre - reach);
       time < centre + reach && time <= belt.PathDuration; time += kBlazeStep) {
    const fx::Vector3 point = belt.PathPoint(static_cast<int32_t>(time));
    StartEffect("Blaze", "efBonusBombMolniya.xml", point[0], point[1], now);
  }
  state_.Counts.BombsFired = AddTime(state_.Counts.BombsFired, 1);
}

void GamePlay::FireColorOnLenta(int belt_index, int index, uint8_t colour, int32_t now) {
  const TFish& bomb = state_.Level.Lentas[belt_index].Fishkas[index];
  const bool doubled = bomb.BonusKind == bkColorBomb && bomb.CarriedBonus == bkColorBomb;
  const int32_t type = bomb.Type;
  Shoot(
      belt_index, index,
      [&](const TFish& piece) {
        return !piece.Ghost && (doubled || (piece.Type == type && piece.Colour == colour));
      },
      now);
}

void GamePlay::FireGhostOnLenta(int belt_index, int index, int32_t now) {
  const int32_t type = state_.Level.Lentas[belt_index].Fishkas[index].Type;
  Shoot(
      belt_index, index, [&](const TFish& piece) { return piece.Ghost && piece.Type == type; },
      now);
}

// The colour bomb catches fire and a shot flies to every alive piece the rule picks; dragons
// and balls are never shot.
void GamePlay::Shoot(int belt_index, int index, const std::function<bool(const TFish&)>& target,
                     int32_t now) {
  events_.PlaySoundEvent("CompleteColorBombBonus");
  const int32_t hit = AddTime(now, kShotFlight);
  TFish& bomb = state_.Level.Lentas[belt_index].Fishkas[index];
  bomb.BonusEffect = PieceEffect{"efFireFishka.xml", bomb.Picture, hit};
  bomb.BonusKind = bkNone;
  const int32_t from_x = RoundToInt(bomb.CentreX());
  const int32_t from_y = RoundToInt(bomb.CentreY());
  TFishkaLentas& belts = state_.Level.Lentas;
  for (int b = 0; b < static_cast<int>(belts.size()); ++b) {
    for (int i = 0; i < belts[b].Count(); ++i) {
      TFish& piece = belts[b].Fishkas[i];
      if ((b == belt_index && i == index) || piece.IsDying() || piece.IsBall() ||
          piece.BonusKind == bkDragon || !target(piece)) {
        continue;
      }
      EffectStart shot;
      shot.Name = "Shot";
      shot.File = "efBonusColorShot.xml";
      shot.Start = now;
      shot.Script = MoveScript(from_x, from_y, RoundToInt(piece.CentreX()),
                               RoundToInt(piece.CentreY()), kShotFlight / 1000.0);
      events_.StartGameEffect(shot);
      piece.DyingUntil = AddTime(now, kShotBurnTime);
      piece.ShotHitTime = hit;
      piece.EffectEnd = AddTime(now, kShotBurnTime);
      piece.CompletionEffect = PieceEffect{"efFireFishka.xml", piece.Picture, hit};
      piece.BonusEffect = piece.CompletionEffect;
      piece.BonusKind = bkNone;
    }
  }
  state_.Counts.ColorBombsFired = AddTime(state_.Counts.ColorBombsFired, 1);
}

void GamePlay::ResumeBonus(int belt_index, int index) {
  TFishkaLenta& belt = state_.Level.Lentas[belt_index];
  TFish& piece = belt.Fishkas[index];
  if (piece.BonusKind != bkBallWaiting) return;
  piece.BonusKind = bkNone;
  piece.BonusEffect.reset();
  // Its span on the path is now an ordinary piece's.
  SetPicture(piece, belt);
  events_.PlaySoundEvent("BonusBallCancel");
}

void GamePlay::ClickOnDragonBonus(int belt_index, int index, int32_t now) {
  TFishkaLenta& belt = state_.Level.Lentas[belt_index];
  TFish& dragon = belt.Fishkas[index];
  dragon.BonusEffect = PieceEffect{"efDragonVanish.xml", "", now};
  dragon.DyingUntil = AddTime(now, kDragonVanishTime);
  dragon.EffectEnd = AddTime(now, kDragonVanishTime);
  dragon.BonusKind = bkNone;
  const int64_t start = dragon.PathTime(now);

  const auto burn = [&](int64_t time, int32_t at, int from, int to, bool ahead) {
    const fx::Vector3 point = belt.PathPoint(ClampTime(time));
    StartEffect("FireBall", "efFireBall.xml", point[0], point[1], at);
    for (int i = from; i < to; ++i) {
      TFish& piece = belt.Fishkas[i];
      const int64_t piece_time = piece.PathTime(now);
      if (ahead ? piece_time >= time : piece_time <= time) continue;
      if (piece.IsDying() || piece.IsBall()) continue;
      piece.DyingUntil = at;
      if (piece.BonusKind == bkDragon) piece.BonusKind = bkNone;
    }
  };
  int32_t delay = 0;
  for (int64_t time = start; time < belt.PathDuration; time += kFireBallStep) {
    burn(time, AddTime(now, delay), 0, index, true);
    delay = AddTime(delay, kFireBallDelay);
  }
  delay = 0;
  for (int64_t time = start; time > start - kDragonBurnBehind; time -= kFireBallStep) {
    burn(time, AddTime(now, delay), index + 1, belt.Count(), false);
    delay = AddTime(delay, kFireBallDelay);
  }
  events_.PlaySoundEvent("DragonFire");
  state_.Counts.DragonsFired = AddTime(state_.Counts.DragonsFired, 1);
}

}  // namespace sw::gameplay
