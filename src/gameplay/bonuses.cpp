// Special pieces at work: bombs that blast their belt, colour bombs that shoot every piece of
// their kind, balls whose time runs out before they reach the head, and dragons that burn.
#include <algorithm>
#include <exception>
#include <functional>

#include "engine/fx/particle_effect.h"
#include "gameplay/effect_files.h"
#include "gameplay/game_play.h"
#include "gameplay/move_script.h"
#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

// Blast reach in ms of path time on either side of the bomb: 9000, or 18000 when doubled.
constexpr int32_t kBlastReach = 9000;
constexpr int32_t kDoubleBlastReach = 18000;
// Blasted pieces die 300 ms later; blaze effects are spaced 2000 ms of path apart.
constexpr int32_t kBlastTime = 300;
constexpr int32_t kBlazeStep = 2000;
// A colour shot flies 300 ms, and its target dies 2300 ms after firing.
constexpr int32_t kShotFlight = 300;
constexpr int32_t kShotBurnTime = 2300;
constexpr int32_t kDragonVanishTime = 900;
// Dragon fireballs are spaced 2000 ms of path apart, each one 30 ms later than the one before,
// reaching 18000 ms behind the dragon.
constexpr int32_t kFireBallStep = 2000;
constexpr int32_t kFireBallDelay = 30;
constexpr int32_t kDragonBurnBehind = 18000;

}  // namespace

// A piece's own bonus fires, and with it the one carried from the piece inserted into it. A
// blast or a shot is doubled only when both bonuses were of its kind.
void GamePlay::FireBonuses(int belt_index, int index, int32_t now) {
  const Piece& piece = state_.level.belts[belt_index].pieces[index];
  // kind and carried are copied first, because firing clears the piece's bonus_kind.
  const uint8_t kind = piece.bonus_kind;
  const uint8_t carried = piece.carried_bonus;
  // shoot reads the piece again when it fires, after any blast; a ghost bomb shoots ghosts of its
  // type, any other bomb its own colour.
  const auto shoot = [&] {
    const Piece& bomb = state_.level.belts[belt_index].pieces[index];
    if (bomb.ghost) {
      FireGhostOnBelt(belt_index, index, now);
    } else {
      FireColourOnBelt(belt_index, index, bomb.colour, now);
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
  Belt& belt = state_.level.belts[belt_index];
  Piece& bomb = belt.pieces[index];
  // Doubled only for a bomb carrying a bomb; this is read before bonus_kind is cleared below.
  const bool doubled = bomb.bonus_kind == bkBomb && bomb.carried_bonus == bkBomb;
  const int64_t reach = doubled ? kDoubleBlastReach : kBlastReach;
  const int64_t centre = bomb.PathTime(now);
  bomb.bonus_effect.reset();
  bomb.bonus_kind = bkNone;
  for (Piece& piece : belt.pieces) {
    const int64_t time = piece.PathTime(now);
    // Pieces strictly inside the reach die in 300 ms: centre 20000 and reach 9000 hit path times
    // 11001 to 28999, the bomb included. Dying pieces and waiting balls are skipped, and a hit
    // dragon loses its bonus.
    if (time <= centre - reach || time >= centre + reach) continue;
    if (piece.IsDying() || piece.bonus_kind == bkBallWaiting) continue;
    piece.dying_until = AddTime(now, kBlastTime);
    if (piece.bonus_kind == bkDragon) piece.bonus_kind = bkNone;
  }
  // Blaze effects go every 2000 ms from the start of the reach, never before 0 and never past the
  // reach or the path: centre 5000, reach 9000 and path 10000 give 0, 2000 up to 10000.
  for (int64_t time = std::max<int64_t>(0, centre - reach);
       time < centre + reach && time <= belt.path_duration; time += kBlazeStep) {
    const fx::Vector3 point = belt.PathPoint(static_cast<int32_t>(time));
    StartEffect("Blaze", "efBonusBombMolniya.xml", point[0], point[1], now);
  }
  state_.counts.bombs_fired = AddTime(state_.counts.bombs_fired, 1);
}

void GamePlay::FireColourOnBelt(int belt_index, int index, uint8_t colour, int32_t now) {
  const Piece& bomb = state_.level.belts[belt_index].pieces[index];
  // Doubled is read before Shoot clears bonus_kind: a doubled colour bomb shoots every non-ghost
  // piece, any other only non-ghost pieces of the bomb's type and the given colour.
  const bool doubled = bomb.bonus_kind == bkColorBomb && bomb.carried_bonus == bkColorBomb;
  const int32_t type = bomb.type;
  Shoot(
      belt_index, index,
      [&](const Piece& piece) {
        return !piece.ghost && (doubled || (piece.type == type && piece.colour == colour));
      },
      now);
}

void GamePlay::FireGhostOnBelt(int belt_index, int index, int32_t now) {
  // Ghost targets must share the bomb's type, whatever their colour.
  const int32_t type = state_.level.belts[belt_index].pieces[index].type;
  Shoot(
      belt_index, index, [&](const Piece& piece) { return piece.ghost && piece.type == type; },
      now);
}

// The colour bomb catches fire and a shot flies to every alive piece the rule picks; dragons
// and balls are never shot.
void GamePlay::Shoot(int belt_index, int index, const std::function<bool(const Piece&)>& target,
                     int32_t now) {
  events_.PlaySoundEvent("CompleteColorBombBonus");
  const int32_t hit = AddTime(now, kShotFlight);
  Piece& bomb = state_.level.belts[belt_index].pieces[index];
  // The bomb's fire effect starts when the shots land, 300 ms from now.
  bomb.bonus_effect = PieceEffect{"efFireFishka.xml", bomb.picture, hit};
  bomb.bonus_kind = bkNone;
  const int32_t from_x = RoundToInt(bomb.CentreX());
  const int32_t from_y = RoundToInt(bomb.CentreY());
  Belts& belts = state_.level.belts;
  // Every belt is searched, not only the bomb's own; the bomb itself, dying pieces, balls, dragons
  // and pieces the rule rejects are skipped.
  for (int b = 0; b < static_cast<int>(belts.size()); ++b) {
    for (int i = 0; i < belts[b].Count(); ++i) {
      Piece& piece = belts[b].pieces[i];
      if ((b == belt_index && i == index) || piece.IsDying() || piece.IsBall() ||
          piece.bonus_kind == bkDragon || !target(piece)) {
        continue;
      }
      EffectStart shot;
      shot.name = "Shot";
      shot.file = "efBonusColorShot.xml";
      shot.start = now;
      shot.script = MoveScript(from_x, from_y, RoundToInt(piece.CentreX()),
                               RoundToInt(piece.CentreY()), kShotFlight / 1000.0);
      events_.StartGameEffect(shot);
      // Each target dies 2300 ms from now, and its fire effect begins as the shot arrives at 300
      // ms.
      piece.dying_until = AddTime(now, kShotBurnTime);
      piece.shot_hit_time = hit;
      piece.effect_end = AddTime(now, kShotBurnTime);
      piece.completion_effect = PieceEffect{"efFireFishka.xml", piece.picture, hit};
      piece.bonus_effect = piece.completion_effect;
      piece.bonus_kind = bkNone;
    }
  }
  state_.counts.color_bombs_fired = AddTime(state_.counts.color_bombs_fired, 1);
}

std::optional<int32_t> GamePlay::ReadBallWait(EffectSources& effects) {
  // A missing file, a load error, which is reported, or an effect without a lifetime all give no
  // value.
  if (!effects.HasFile(kBallEffect)) return std::nullopt;
  fx::ParticleEffect look(effects.Random());
  try {
    effects.LoadEffect(look, kBallEffect);
  } catch (const std::exception& error) {
    effects.Report(error.what());
    return std::nullopt;
  }
  if (!look.HasLifetime()) return std::nullopt;
  return ClampTime(look.Lifetime());
}

void GamePlay::CancelExpiredBalls(int32_t now) {
  // Without a known wait, no ball is cancelled.
  if (!ball_wait_) return;
  for (int b = 0; b < static_cast<int>(state_.level.belts.size()); ++b) {
    const Belt& belt = state_.level.belts[b];
    for (int i = 0; i < belt.Count(); ++i) {
      const Piece& piece = belt.pieces[i];
      if (piece.bonus_kind == bkBallWaiting && piece.bonus_effect &&
          int64_t{now} - piece.bonus_effect->start >= *ball_wait_) {
        ResumeBonus(b, i);
      }
    }
  }
}

void GamePlay::ResumeBonus(int belt_index, int index) {
  Belt& belt = state_.level.belts[belt_index];
  Piece& piece = belt.pieces[index];
  // Only a waiting ball turns back into an ordinary piece; other kinds are left alone.
  if (piece.bonus_kind != bkBallWaiting) return;
  piece.bonus_kind = bkNone;
  piece.bonus_effect.reset();
  // Its span on the path is now an ordinary piece's.
  SetPicture(piece, belt);
  events_.PlaySoundEvent("BonusBallCancel");
}

void GamePlay::ClickOnDragonBonus(int belt_index, int index, int32_t now) {
  Belt& belt = state_.level.belts[belt_index];
  Piece& dragon = belt.pieces[index];
  dragon.bonus_effect = PieceEffect{"efDragonVanish.xml", "", now};
  dragon.dying_until = AddTime(now, kDragonVanishTime);
  dragon.effect_end = AddTime(now, kDragonVanishTime);
  dragon.bonus_kind = bkNone;
  const int64_t start = dragon.PathTime(now);

  // burn starts a fireball at a path time and marks the pieces in [from, to) that the fire has
  // swept past to die at `at`: ahead of the dragon those below that time, behind it those above.
  // Dying pieces and balls are spared, and a burnt dragon loses its bonus; the dragon itself is in
  // neither range.
  const auto burn = [&](int64_t time, int32_t at, int from, int to, bool ahead) {
    const fx::Vector3 point = belt.PathPoint(ClampTime(time));
    StartEffect("FireBall", "efFireBall.xml", point[0], point[1], at);
    for (int i = from; i < to; ++i) {
      Piece& piece = belt.pieces[i];
      const int64_t piece_time = piece.PathTime(now);
      if (ahead ? piece_time >= time : piece_time <= time) continue;
      if (piece.IsDying() || piece.IsBall()) continue;
      piece.dying_until = at;
      if (piece.bonus_kind == bkDragon) piece.bonus_kind = bkNone;
    }
  };
  int32_t delay = 0;
  // Ahead, a dragon at 5000 on a 10000 path fires at 5000, 7000 and 9000 with delays 0, 30 and 60.
  for (int64_t time = start; time < belt.path_duration; time += kFireBallStep) {
    burn(time, AddTime(now, delay), 0, index, true);
    delay = AddTime(delay, kFireBallDelay);
  }
  delay = 0;
  // Behind, a dragon at 5000 fires at 5000, 3000 and down to -11000; PathPoint draws negative
  // times at the path start, while the burn test uses the time as it is.
  for (int64_t time = start; time > start - kDragonBurnBehind; time -= kFireBallStep) {
    burn(time, AddTime(now, delay), index + 1, belt.Count(), false);
    delay = AddTime(delay, kFireBallDelay);
  }
  events_.PlaySoundEvent("DragonFire");
  state_.counts.dragons_fired = AddTime(state_.counts.dragons_fired, 1);
}

}  // namespace sw::gameplay
