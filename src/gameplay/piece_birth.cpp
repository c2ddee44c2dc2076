// New pieces: when a belt may take one, what it is, and where it joins the chain.
#include <algorithm>
#include <bit>
#include <limits>

#include "engine/ui/random.h"
#include "gameplay/game_play.h"
#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

// The smallest extent a piece takes on the path, and the extent of a waiting ball.
constexpr int32_t kMinPieceExtent = 47;
constexpr int32_t kBallExtent = 82;

// Weights stop growing here; the choice only needs their proportions.
constexpr uint64_t kWeightCap = uint64_t{1} << 62;

uint64_t CappedProduct(uint64_t weight, uint64_t factor) {
  return weight > kWeightCap / factor ? kWeightCap : weight * factor;
}

// The weights as the random choice takes them. Beyond a handful of belts the weights outgrow
// one draw; they are then halved together until they fit, each kept at 1 or more.
std::vector<int32_t> DrawableWeights(std::vector<uint64_t> weights) {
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
      if (weight > 0) weight = std::max<uint64_t>(1, weight / 2);
    }
  }
  return {weights.begin(), weights.end()};
}

}  // namespace

std::string MakeFishSurfName(const TFishkaType& type, const TFish& piece) {
  std::string name =
      type.Name + std::to_string(piece.Layers) + "c" + std::to_string(piece.Colour + 1);
  if (piece.Ghost) name.back() = 'G';
  return name;
}

void GamePlay::SetPicture(TFish& piece, const TFishkaLenta& belt) {
  piece.Picture = MakeFishSurfName(types_[piece.Type], piece);
  const PictureSize size = pictures_.SizeOf(piece.Picture);
  piece.Width = size.Width;
  piece.Height = size.Height;
  const int32_t extent = piece.BonusKind == bkBallWaiting
                             ? kBallExtent
                             : std::max({kMinPieceExtent, piece.Width, piece.Height});
  piece.HalfSpan = belt.HalfSpanOf(extent);
}

void GamePlay::BornNewFish(int belt_index, int32_t now) {
  TLevel& level = state_.Level;
  if (level.LevelStopped) return;
  TFishkaLenta& belt = level.Lentas[belt_index];
  if (belt.Empty()) {
    events_.PlaySoundEvent("FishesRideOut");
  } else {
    const TFish& last = belt.Fishkas.back();
    if (int64_t{now} - last.StartTime < last.HalfSpan) return;
    if (belt.Fishkas.front().BonusKind == bkBallWaiting) return;
    if (last.StartTime > now) return;
  }
  belt.BallCounter = AddTime(belt.BallCounter, 1);
  belt.DragonCounter = AddTime(belt.DragonCounter, 1);
  belt.Fishkas.emplace_back();
  const int index = belt.Count() - 1;
  GenerateFishType(belt_index, index, now);

  TFish& piece = belt.Fishkas[index];
  if (piece.Type == 0 && random_.RandomFraction() < level.GhostProb) piece.Ghost = true;
  piece.DyingUntil = -1;
  piece.InsertUntil = -1;
  piece.BonusKind = static_cast<uint8_t>(ui::WeightedRandomIndex(random_, level.BonusWeights));
  if (state_.Mode == PlayMode::Action && belt.BallCounter >= belt.BornBallEvery) {
    piece.BonusKind = bkBallWaiting;
  }
  if (piece.BonusKind == bkBomb) {
    piece.BonusEffect = PieceEffect{"efBonusBomb.xml", "", now};
  } else if (piece.BonusKind == bkColorBomb) {
    piece.BonusEffect = PieceEffect{"efBonusColorBomb.xml", "", now};
  } else if (piece.BonusKind == bkBallWaiting) {
    piece.Type = 0;
    piece.Layers = LayerBit(3);
    piece.Ghost = false;
    piece.BonusEffect = PieceEffect{"efBonusBall.xml", "", now};
    belt.BallCounter = 0;
  }
  piece.X = -1000;
  piece.Y = -1000;
  SetPicture(piece, belt);
  if (piece.BonusKind == bkNone && belt.DragonCounter >= belt.BornDragonEvery) {
    MakeDragonFish(belt_index, index, now);
    belt.DragonCounter = 0;
  }
  // A newborn always joins the chain when there is one.
  if (index > 0) {
    const TFish& ahead = belt.Fishkas[index - 1];
    piece.StartTime =
        ClampTime(int64_t{ahead.StartTime} + ahead.HalfSpan + piece.HalfSpan + belt.BornPeriod);
  } else {
    piece.StartTime = AddTime(now, piece.HalfSpan);
  }
  state_.Counts.Births = AddTime(state_.Counts.Births, 1);
}

std::vector<uint64_t> GamePlay::FishTypeWeights(int belt_index, int index, int32_t now) const {
  const TLevel& level = state_.Level;
  const size_t candidates = level.LevelFishes.size() * kMaxLayers;
  std::vector<uint64_t> weights(candidates, 10);
  std::vector<bool> possible(candidates, true);
  std::vector<uint64_t> multipliers(candidates, 0);

  for (int b = 0; b < static_cast<int>(level.Lentas.size()); ++b) {
    const TFishkaLenta& belt = level.Lentas[b];
    // On the new piece's own belt only the pieces ahead of it count.
    const int count = b == belt_index ? index : belt.Count();
    for (int i = 0; i < count; ++i) {
      const TFish& piece = belt.Fishkas[i];
      if (piece.Ghost || piece.IsBall() || piece.BonusKind == bkDragon) continue;
      const auto found = std::find_if(
          level.LevelFishes.begin(), level.LevelFishes.end(),
          [&](const LevelFish& f) { return f.Type == piece.Type && f.Colour == piece.Colour; });
      if (found == level.LevelFishes.end()) continue;
      const size_t first = static_cast<size_t>(found - level.LevelFishes.begin()) * kMaxLayers;
      const LayerSet layers = piece.Layers & FullLayers(kMaxLayers);
      if (std::popcount(layers) == 1) {
        possible[first + std::countr_zero(layers)] = false;
      } else if (std::popcount(layers) == 2) {
        const int missing = std::countr_zero(static_cast<LayerSet>(~layers));
        const bool near_end = i == 0 && piece.PathTime(now) > int64_t{belt.PathDuration} - 10000;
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
    if (layer > types_[level.LevelFishes[c / kMaxLayers].Type].PieceCount) weights[c] = 0;
  }
  return weights;
}

void GamePlay::GenerateFishType(int belt_index, int index, int32_t now) {
  const TLevel& level = state_.Level;
  const int chosen =
      ui::WeightedRandomIndex(random_, DrawableWeights(FishTypeWeights(belt_index, index, now)));
  TFish& piece = state_.Level.Lentas[belt_index].Fishkas[index];
  const LevelFish& fish = level.LevelFishes[chosen / kMaxLayers];
  piece.Type = fish.Type;
  piece.Colour = static_cast<uint8_t>(fish.Colour);
  piece.Layers = LayerBit(chosen % kMaxLayers + 1);
}

void GamePlay::MakeDragonFish(int belt_index, int index, int32_t now) {
  TFishkaLenta& belt = state_.Level.Lentas[belt_index];
  TFish& piece = belt.Fishkas[index];
  piece.BonusKind = bkDragon;
  piece.DyingUntil = -1;
  piece.BonusEffect = PieceEffect{"efDragon.xml", "", now};
  piece.EffectEnd = std::numeric_limits<int32_t>::max();
  piece.HalfSpan = belt.HalfSpanOf(pictures_.SizeOf("DragonRed.png").Width);
  events_.PlaySoundEvent("DragonOn");
}

}  // namespace sw::gameplay
