// New pieces: when a belt may take one, what it is, and where it joins the chain.
#include <algorithm>
#include <bit>
#include <limits>

#include "engine/core/random.h"
#include "gameplay/effect_files.h"
#include "gameplay/game_play.h"
#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

// The smallest extent a piece takes on the path, and the extent of a waiting ball.
constexpr int32_t kBallExtent = 82;

// Weights stop growing here; the choice only needs their proportions.
constexpr uint64_t kWeightCap = uint64_t{1} << 62;

// Saturates at 2^62 instead of overflowing. For example, 2^61 × 3 gives 2^62. The factor must be
// nonzero; callers pass 3, 2 or 4.
uint64_t CappedProduct(uint64_t weight, uint64_t factor) {
  return weight > kWeightCap / factor ? kWeightCap : weight * factor;
}

// The weights as the random choice takes them. Beyond a handful of belts the weights outgrow
// one draw; they are then halved together until they fit, each kept at 1 or more.
std::vector<int32_t> DrawableWeights(std::vector<uint64_t> weights) {
  // Each weight must fit an int32, and their total must fit a uint32.
  auto fits = [&] {
    uint64_t total = 0;
    for (const uint64_t weight : weights) {
      if (weight > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
      total += weight;
    }
    return total <= std::numeric_limits<uint32_t>::max();
  };
  while (!fits()) {
    for (uint64_t& weight : weights) {
      // Zero weights stay zero and nonzero ones never drop below 1, so no possible candidate
      // becomes impossible. For example, {2^40, 10, 0} halves ten times to {2^30, 1, 0}.
      if (weight > 0) weight = std::max<uint64_t>(1, weight / 2);
    }
  }
  return {weights.begin(), weights.end()};
}

}  // namespace

// For example, type "Ring" with layers 0b101 and colour slot 0 gives "Ring5c1", and a ghost of it
// gives "Ring5cG".
std::string MakePieceSurfaceName(const PieceType& type, const Piece& piece) {
  std::string name =
      type.name + std::to_string(piece.layers) + "c" + std::to_string(piece.colour + 1);
  if (piece.ghost) name.back() = 'G';
  return name;
}

void GamePlay::SetPicture(Piece& piece, const Belt& belt) {
  piece.picture = MakePieceSurfaceName(types_[piece.type], piece);
  const PictureSize size = pictures_.SizeOf(piece.picture);
  piece.width = size.width;
  piece.height = size.height;
  // A waiting ball takes kBallExtent whatever its picture; other pieces take the largest of 47,
  // width and height. The belt turns the extent into path time.
  const int32_t extent = piece.bonus_kind == bkBallWaiting
                             ? kBallExtent
                             : std::max({kMinPieceExtent, piece.width, piece.height});
  piece.half_span = belt.HalfSpanOf(extent);
}

void GamePlay::BornNewPiece(int belt_index, int32_t now) {
  LevelRecord& level = state_.level;
  if (level.level_stopped) return;
  Belt& belt = level.belts[belt_index];
  if (belt.Empty()) {
    events_.PlaySoundEvent("FishesRideOut");
  } else {
    const Piece& last = belt.pieces.back();
    // On a non-empty belt, a birth waits until the last piece is half its span past the path
    // start, and is blocked while the front piece is a waiting ball.
    if (int64_t{now} - last.start_time < last.half_span) return;
    if (belt.pieces.front().bonus_kind == bkBallWaiting) return;
    if (last.start_time > now) return;
  }
  // Both counters grow before the type and bonus are chosen, so the born_ball_every-th birth is
  // the one that becomes a ball.
  belt.ball_counter = AddTime(belt.ball_counter, 1);
  belt.dragon_counter = AddTime(belt.dragon_counter, 1);
  belt.pieces.emplace_back();
  const int index = belt.Count() - 1;
  GeneratePieceType(belt_index, index, now);

  Piece& piece = belt.pieces[index];
  // Only type-0 pieces can be born as ghosts; a ball clears the flag again below.
  if (piece.type == 0 && random_.RandomFraction() < level.ghost_prob) piece.ghost = true;
  piece.dying_until = -1;
  piece.insert_until = -1;
  piece.bonus_kind = static_cast<uint8_t>(core::WeightedRandomIndex(random_, level.bonus_weights));
  // In Action mode, a due ball overrides whatever bonus was drawn.
  if (state_.mode == PlayMode::Action && belt.ball_counter >= belt.born_ball_every) {
    piece.bonus_kind = bkBallWaiting;
  }
  if (piece.bonus_kind == bkBomb) {
    piece.bonus_effect = PieceEffect{"efBonusBomb.xml", "", now};
  } else if (piece.bonus_kind == bkColorBomb) {
    piece.bonus_effect = PieceEffect{"efBonusColorBomb.xml", "", now};
  } else if (piece.bonus_kind == bkBallWaiting) {
    piece.type = 0;
    piece.layers = LayerBit(3);
    piece.ghost = false;
    piece.bonus_effect = PieceEffect{std::string(kBallEffect), "", now};
    belt.ball_counter = 0;
  }
  piece.x = -1000;
  piece.y = -1000;
  SetPicture(piece, belt);
  // A dragon comes only on a piece born without a bonus. MakeDragonPiece then replaces the
  // half_span just set, which the start time below uses.
  if (piece.bonus_kind == bkNone && belt.dragon_counter >= belt.born_dragon_every) {
    MakeDragonPiece(belt_index, index, now);
    belt.dragon_counter = 0;
  }
  // A newborn always joins the chain when there is one.
  if (index > 0) {
    const Piece& ahead = belt.pieces[index - 1];
    // The newborn queues right behind the piece ahead. For example, ahead start 1000, half 200,
    // own half 150 and born_period 50 give 1400.
    piece.start_time =
        ClampTime(int64_t{ahead.start_time} + ahead.half_span + piece.half_span + belt.born_period);
  } else {
    // With no piece ahead, start_time lies half_span after now.
    piece.start_time = AddTime(now, piece.half_span);
  }
  state_.counts.births = AddTime(state_.counts.births, 1);
}

// There are three candidates per allowed (type, colour) pair, one per layer, each starting at 10.
// After each belt's scan, every still-possible candidate is multiplied by 3 and any candidate with
// a multiplier by that multiplier. `possible` and `multipliers` are never reset between belts, so
// a belt's findings also weigh on every later belt's step. With one belt, a free candidate ends at
// 30, one whose single layer already rides there at 10, and one completing a two-layer piece at
// 60.
std::vector<uint64_t> GamePlay::PieceTypeWeights(int belt_index, int index, int32_t now) const {
  const LevelRecord& level = state_.level;
  const size_t candidates = level.level_pieces.size() * kMaxLayers;
  std::vector<uint64_t> weights(candidates, 10);
  std::vector<bool> possible(candidates, true);
  std::vector<uint64_t> multipliers(candidates, 0);

  for (int b = 0; b < static_cast<int>(level.belts.size()); ++b) {
    const Belt& belt = level.belts[b];
    // On the new piece's own belt only the pieces ahead of it count.
    const int count = b == belt_index ? index : belt.Count();
    for (int i = 0; i < count; ++i) {
      const Piece& piece = belt.pieces[i];
      if (piece.ghost || piece.IsBall() || piece.bonus_kind == bkDragon) continue;
      const auto found = std::find_if(
          level.level_pieces.begin(), level.level_pieces.end(),
          [&](const LevelPiece& f) { return f.type == piece.type && f.colour == piece.colour; });
      if (found == level.level_pieces.end()) continue;
      const size_t first = static_cast<size_t>(found - level.level_pieces.begin()) * kMaxLayers;
      const LayerSet layers = piece.layers & FullLayers(kMaxLayers);
      if (std::popcount(layers) == 1) {
        // A lone layer already riding makes the same single layer no longer favoured.
        possible[first + std::countr_zero(layers)] = false;
      } else if (std::popcount(layers) == 2) {
        // The lowest clear bit is the missing layer. For example, layers 0b101 give bit 1, which
        // is layer 2.
        const int missing = std::countr_zero(static_cast<LayerSet>(~layers));
        // A leading piece within 10000 of its path's end doubles the pull toward its missing
        // layer.
        const bool near_end = i == 0 && piece.PathTime(now) > int64_t{belt.path_duration} - 10000;
        multipliers[first + missing] = near_end ? 4 : 2;
      }
    }
    for (size_t c = 0; c < candidates; ++c) {
      if (possible[c]) weights[c] = CappedProduct(weights[c], 3);
      if (multipliers[c] > 0) weights[c] = CappedProduct(weights[c], multipliers[c]);
    }
  }
  // A layer the type does not have would make a piece that can never be completed.
  for (size_t c = 0; c < candidates; ++c) {
    const int layer = static_cast<int>(c % kMaxLayers) + 1;
    if (layer > types_[level.level_pieces[c / kMaxLayers].type].piece_count) weights[c] = 0;
  }
  return weights;
}

void GamePlay::GeneratePieceType(int belt_index, int index, int32_t now) {
  const LevelRecord& level = state_.level;
  const int chosen =
      core::WeightedRandomIndex(random_, DrawableWeights(PieceTypeWeights(belt_index, index, now)));
  Piece& piece = state_.level.belts[belt_index].pieces[index];
  // For example, choice 7 is level piece 2 (7 / 3) with layer 2 (7 % 3 + 1).
  const LevelPiece& allowed = level.level_pieces[chosen / kMaxLayers];
  piece.type = allowed.type;
  piece.colour = static_cast<uint8_t>(allowed.colour);
  piece.layers = LayerBit(chosen % kMaxLayers + 1);
}

void GamePlay::MakeDragonPiece(int belt_index, int index, int32_t now) {
  Belt& belt = state_.level.belts[belt_index];
  Piece& piece = belt.pieces[index];
  // Type, colour and layers stay as they were; effect_end never passes, and the span follows the
  // width of DragonRed.png.
  piece.bonus_kind = bkDragon;
  piece.dying_until = -1;
  piece.bonus_effect = PieceEffect{"efDragon.xml", "", now};
  piece.effect_end = std::numeric_limits<int32_t>::max();
  piece.half_span = belt.HalfSpanOf(pictures_.SizeOf("DragonRed.png").width);
  events_.PlaySoundEvent("DragonOn");
}

}  // namespace sw::gameplay
