// Clicks on the field: the hit test, selection, insertion of one piece into another, and the
// groups of identical pieces that break together.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/random.h"
#include "gameplay/game_play.h"
#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

constexpr int32_t kInsertTime = 300;

bool SameColour(const TFish& a, const TFish& b) {
  return a.Colour == b.Colour || a.Ghost || b.Ghost;
}

int32_t Distance(double dx, double dy) {
  return RoundToInt(std::sqrt(dx * dx + dy * dy));
}

bool Contains(const std::vector<FishRef>& group, const FishRef& ref) {
  return std::find(group.begin(), group.end(), ref) != group.end();
}

}  // namespace

FishRef GamePlay::FindFishkaOnLenta(int32_t x, int32_t y) const {
  FishRef nearest;
  int32_t nearest_distance = std::numeric_limits<int32_t>::max();
  const TFishkaLentas& belts = state_.Level.Lentas;
  for (int b = 0; b < static_cast<int>(belts.size()); ++b) {
    for (int i = 0; i < belts[b].Count(); ++i) {
      const TFish& piece = belts[b].Fishkas[i];
      if (piece.IsDying()) continue;
      const double dx = x - piece.CentreX();
      const double dy = y - piece.CentreY();
      const int32_t distance = RoundToInt(std::sqrt(dx * dx + 1.1 * dy * dy));
      if (distance <= std::max(50, piece.Width) / 2) return {b, i};
      if (distance < nearest_distance) {
        nearest = {b, i};
        nearest_distance = distance;
      }
    }
  }
  return nearest_distance < 40 ? nearest : FishRef{};
}

void GamePlay::LeftMouseDownInGamePlay(int32_t x, int32_t y, int32_t now) {
  const FishRef hit = FindFishkaOnLenta(x, y);
  if (!hit.IsSet() || hit == state_.SelectedFish) return;
  const TFish& piece = Fish(hit);
  if (piece.Ghost) {
    events_.PlaySoundEvent("SelectSpectral");
  } else {
    events_.PlaySoundEvent(piece.Type != 0 ? "SelectStar" : "SelectRing");
  }
  // Dragons answer clicks with their fire, balls not at all.
  if (piece.BonusKind == bkDragon) {
    ClickOnDragonBonus(hit.Belt, hit.Index, now);
    return;
  }
  if (piece.IsBall()) return;
  const FishRef selected = state_.SelectedFish;
  if (selected.IsSet()) {
    const bool handled =
        selected.Belt == hit.Belt
            ? PutFishInsideFish(hit.Belt, hit.Index, selected.Index, now)
            : PutFishInsideFishDifLenta(hit.Belt, hit.Index, selected.Index, selected.Belt, now);
    if (handled) {
      state_.SelectedFish = {};
      return;
    }
  }
  state_.SelectedFish = hit;
}

bool GamePlay::PutFishInsideFish(int belt, int target, int source, int32_t now) {
  return Insert(belt, target, belt, source, now);
}

bool GamePlay::PutFishInsideFishDifLenta(int target_belt, int target, int source, int source_belt,
                                         int32_t now) {
  return Insert(target_belt, target, source_belt, source, now);
}

bool GamePlay::Insert(int target_belt, int target, int source_belt, int source, int32_t now) {
  {
    const TFish& into = state_.Level.Lentas[target_belt].Fishkas[target];
    const TFish& from = state_.Level.Lentas[source_belt].Fishkas[source];
    if (!SameColour(into, from)) return false;
    // A piece still absorbing an insertion takes no other, on any belt: the layers of the
    // first would be lost.
    if (into.InsertUntil > 0 || from.InsertUntil > 0) return true;
    if (into.Type != from.Type) return false;
    if ((into.Layers & from.Layers) != 0) return false;
  }
  TFish& into = state_.Level.Lentas[target_belt].Fishkas[target];
  const TFish from = state_.Level.Lentas[source_belt].Fishkas[source];
  const LayerSet full = FullLayers(types_[into.Type].PieceCount);
  into.NewLayers = (into.Layers | from.Layers) & full;

  uint8_t carried = bkNone;
  if (into.BonusKind == bkNone) {
    into.BonusKind = from.BonusKind;
    into.BonusEffect = from.BonusEffect;
  } else if (from.BonusKind != bkNone) {
    carried = into.BonusKind;
    into.BonusKind = from.BonusKind;
    into.BonusEffect = from.BonusEffect;
  }

  into.InsertUntil = AddTime(now, kInsertTime);
  into.InsertedPicture = from.Picture;
  if (from.Ghost && !into.InsertedPicture.empty()) into.InsertedPicture.back() = 'G';
  into.FlyX = RoundToInt(from.CentreX());
  into.FlyY = RoundToInt(from.CentreY());
  into.InsertedHalfWidth = from.Width / 2;
  into.InsertedHalfHeight = from.Height / 2;
  into.InsertedColour = from.Colour;
  into.InsertedGhost = from.Ghost;

  DeleteFishFromLenta(source_belt, source);
  if (source_belt == target_belt && source < target) --target;
  const TFish& inserted = state_.Level.Lentas[target_belt].Fishkas[target];

  if (inserted.NewLayers == full) {
    state_.SelectedFish = {};
    const std::string digit = std::to_string(random_.Random(3) + 1);
    events_.ScheduleSoundEvent((inserted.Type != 0 ? "CompleteStar" : "CompleteRing") + digit,
                               AddTime(now, kInsertTime));
    std::vector<FishRef> group;
    CheckSameFishes(target_belt, target, group);
    const TFish model = inserted;
    for (const FishRef& ref : group) {
      TFish& member = Fish(ref);
      if (!(ref == FishRef{target_belt, target})) {
        member.NewLayers = model.NewLayers;
        member.InsertUntil = model.InsertUntil;
        member.InsertedPicture = model.InsertedPicture;
        member.FlyX = model.FlyX;
        member.FlyY = model.FlyY;
        member.InsertedHalfWidth = model.InsertedHalfWidth;
        member.InsertedHalfHeight = model.InsertedHalfHeight;
        member.InsertedColour = model.InsertedColour;
        member.InsertedGhost = model.InsertedGhost;
      }
      if (group.size() >= 2) member.Marked = true;
      member.CarriedBonus = carried;
    }
    CreateGroupEffect(static_cast<int>(group.size()), AddTime(now, 500), group);
    MakeDragonFromGroup(group);
  } else {
    const char* sound = inserted.Ghost       ? "InsertSpectral"
                        : inserted.Type != 0 ? "InsertStar"
                                             : "InsertRing";
    events_.ScheduleSoundEvent(sound, AddTime(now, kInsertTime));
    events_.ScheduleSoundEvent("PushFishka", AddTime(now, 500));
  }
  state_.Level.Lentas[target_belt].GraceUntil = AddTime(now, 500);
  return true;
}

bool GamePlay::Joins(const TFish& piece, const TFish& model) const {
  return (piece.Colour == model.Colour || piece.Ghost) && piece.Type == model.Type &&
         piece.BonusKind != bkBallWaiting && piece.Layers == model.Layers;
}

bool GamePlay::IsSteppedOver(const FishRef& ref) const {
  return ref == state_.SelectedFish || Fish(ref).BonusKind == bkDragon;
}

void GamePlay::WalkGroup(int belt, int from, int step, const TFish& model,
                         std::vector<FishRef>& group) const {
  const int count = state_.Level.Lentas[belt].Count();
  for (int i = from; i >= 0 && i < count; i += step) {
    const FishRef ref{belt, i};
    const TFish& piece = Fish(ref);
    if (piece.Colour != model.Colour && !piece.Ghost) {
      if (IsSteppedOver(ref)) continue;
      return;
    }
    if (Joins(piece, model) && !Contains(group, ref)) {
      group.push_back(ref);
      continue;
    }
    if (!IsSteppedOver(ref)) return;
  }
}

void GamePlay::CheckSameFishes(int belt, int index, std::vector<FishRef>& group) const {
  const FishRef start{belt, index};
  if (!Contains(group, start)) group.push_back(start);
  const TFish& model = Fish(start);
  WalkGroup(belt, index + 1, 1, model, group);
  WalkGroup(belt, index - 1, -1, model, group);

  std::vector<FishRef> on_belt;
  for (const FishRef& ref : group) {
    if (ref.Belt == belt) on_belt.push_back(ref);
  }
  const TFishkaLentas& belts = state_.Level.Lentas;
  for (int other = 0; other < static_cast<int>(belts.size()); ++other) {
    if (other == belt) continue;
    for (const FishRef& member_ref : on_belt) {
      const TFish& member = Fish(member_ref);
      for (int i = 0; i < belts[other].Count(); ++i) {
        const FishRef ref{other, i};
        const TFish& piece = Fish(ref);
        if (Contains(group, ref) || !Joins(piece, model)) continue;
        if (Distance(piece.CentreX() - member.CentreX(), piece.CentreY() - member.CentreY()) >=
            100) {
          continue;
        }
        group.push_back(ref);
        CheckSameFishes(other, i, group);
      }
    }
  }
}

bool GamePlay::PutInsideMarkedToOnWillComplete(const FishRef& selected,
                                               const FishRef& hover) const {
  if (!selected.IsSet() || !hover.IsSet() || selected == hover) return false;
  const TFish& a = Fish(selected);
  const TFish& b = Fish(hover);
  const LayerSet all = FullLayers(kMaxLayers);
  return a.Type == b.Type && SameColour(a, b) && (a.Layers & b.Layers) == 0 &&
         (a.Layers | b.Layers) == all;
}

void GamePlay::ChangeMarkedFishkaOn(int32_t x, int32_t y) {
  state_.HoverFish = FindFishkaOnLenta(x, y);
  state_.MarkedFishes.clear();
  if (PutInsideMarkedToOnWillComplete(state_.SelectedFish, state_.HoverFish)) {
    TFish& hovered = Fish(state_.HoverFish);
    if (hovered.Ghost) hovered.Colour = Fish(state_.SelectedFish).Colour;
    CheckSameFishes(state_.HoverFish.Belt, state_.HoverFish.Index, state_.MarkedFishes);
    state_.GroupMarked = true;
    return;
  }
  state_.GroupMarked = false;
  if (state_.HoverFish.IsSet()) state_.MarkedFishes.push_back(state_.HoverFish);
}

void GamePlay::DeleteFishFromLenta(int belt, int index) {
  TFishkas& pieces = state_.Level.Lentas[belt].Fishkas;
  pieces.erase(pieces.begin() + index);
  for (FishRef* ref : {&state_.SelectedFish, &state_.HoverFish}) {
    if (!ref->IsSet() || ref->Belt != belt) continue;
    if (ref->Index == index) {
      *ref = {};
    } else if (ref->Index > index) {
      --ref->Index;
    }
  }
}

}  // namespace sw::gameplay
