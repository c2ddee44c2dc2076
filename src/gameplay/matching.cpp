// Clicks on the field: the hit test, selection, insertion of one piece into another, and the
// groups of identical pieces that break together.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/random.h"
#include "gameplay/game_play.h"
#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

// How long an insertion runs on the game clock: its insert_until, its flight and its insert or
// completion sound all end this long after the click.
constexpr int32_t kInsertTime = 300;

// A ghost on either side matches any colour. Joins is stricter: there only the piece being tested
// may be the ghost.
bool SameColour(const Piece& a, const Piece& b) {
  return a.colour == b.colour || a.ghost || b.ghost;
}

// Rounded straight-line distance. For example, dx 60 and dy 80 give 100, which is just too far for
// the cross-belt link in CheckSamePieces.
int32_t Distance(double dx, double dy) {
  return RoundToInt(std::sqrt(dx * dx + dy * dy));
}

bool Contains(const std::vector<PieceRef>& group, const PieceRef& ref) {
  return std::find(group.begin(), group.end(), ref) != group.end();
}

}  // namespace

// Scans belts and pieces in order and skips dying ones. Vertical offsets weigh 1.1 times. The
// first piece whose radius of max(50, width)/2 contains the click wins at once, even if a later
// piece is closer. For example, for a piece 40 wide the radius is 25, and dx 0, dy 24 gives
// sqrt(633.6), which rounds to 25: a hit. Failing that, the nearest piece counts if it is under 40
// away; otherwise the result is an unset ref.
PieceRef GamePlay::FindPieceOnBelt(int32_t x, int32_t y) const {
  PieceRef nearest;
  int32_t nearest_distance = std::numeric_limits<int32_t>::max();
  const Belts& belts = state_.level.belts;
  for (int b = 0; b < static_cast<int>(belts.size()); ++b) {
    for (int i = 0; i < belts[b].Count(); ++i) {
      const Piece& piece = belts[b].pieces[i];
      if (piece.IsDying()) continue;
      const double dx = x - piece.CentreX();
      const double dy = y - piece.CentreY();
      const int32_t distance = RoundToInt(std::sqrt(dx * dx + 1.1 * dy * dy));
      if (distance <= std::max(50, piece.width) / 2) return {b, i};
      if (distance < nearest_distance) {
        nearest = {b, i};
        nearest_distance = distance;
      }
    }
  }
  return nearest_distance < 40 ? nearest : PieceRef{};
}

void GamePlay::LeftMouseDownInGamePlay(int32_t x, int32_t y, int32_t now) {
  const PieceRef hit = FindPieceOnBelt(x, y);
  // Clicking the piece that is already selected neither deselects it nor plays a sound.
  if (!hit.IsSet() || hit == state_.selected_piece) return;
  const Piece& piece = PieceAt(hit);
  if (piece.ghost) {
    events_.PlaySoundEvent("SelectSpectral");
  } else {
    events_.PlaySoundEvent(piece.type != 0 ? "SelectStar" : "SelectRing");
  }
  // Dragons answer clicks with their fire, balls not at all.
  if (piece.bonus_kind == bkDragon) {
    ClickOnDragonBonus(hit.belt, hit.index, now);
    return;
  }
  // A ball has had its sound but leaves the selection as it was.
  if (piece.IsBall()) return;
  const PieceRef selected = state_.selected_piece;
  if (selected.IsSet()) {
    // The selected piece is the source, and it goes into the clicked piece.
    const bool handled = selected.belt == hit.belt
                             ? PutPieceInsidePiece(hit.belt, hit.index, selected.index, now)
                             : PutPieceInsidePieceOnOtherBelt(hit.belt, hit.index, selected.index,
                                                              selected.belt, now);
    // Insert also answers true, without inserting, when either piece is still absorbing an earlier
    // insertion. Such a click therefore drops the selection too. A refused insertion instead makes
    // the clicked piece the new selection.
    if (handled) {
      state_.selected_piece = {};
      return;
    }
  }
  state_.selected_piece = hit;
}

bool GamePlay::PutPieceInsidePiece(int belt, int target, int source, int32_t now) {
  // Target comes before source here; in the other-belt variant the source belt is passed last.
  return Insert(belt, target, belt, source, now);
}

bool GamePlay::PutPieceInsidePieceOnOtherBelt(int target_belt, int target, int source,
                                              int source_belt, int32_t now) {
  return Insert(target_belt, target, source_belt, source, now);
}

// Refuses, returning false, unless the colours match (ghosts allowed), the types are equal and no
// layer is on both pieces. Otherwise the source is removed and the target carries a pending
// insertion: new_layers replaces nothing yet, and its layers stay as they were until insert_until
// passes.
bool GamePlay::Insert(int target_belt, int target, int source_belt, int source, int32_t now) {
  {
    const Piece& into = state_.level.belts[target_belt].pieces[target];
    const Piece& from = state_.level.belts[source_belt].pieces[source];
    if (!SameColour(into, from)) return false;
    // A piece still absorbing an insertion takes no other, on any belt: the layers of the
    // first would be lost.
    if (into.insert_until > 0 || from.insert_until > 0) return true;
    if (into.type != from.type) return false;
    if ((into.layers & from.layers) != 0) return false;
  }
  Piece& into = state_.level.belts[target_belt].pieces[target];
  // Taken by value because DeletePieceFromBelt below erases the source, and a reference to it
  // would dangle.
  const Piece from = state_.level.belts[source_belt].pieces[source];
  const LayerSet full = FullLayers(types_[into.type].piece_count);
  // Masked to the type's layer count. For example, a three-layer type has full 0b111, and 0b001
  // plus 0b110 gives 0b111, a completion.
  into.new_layers = (into.layers | from.layers) & full;

  uint8_t carried = bkNone;
  // The incoming bonus wins when both pieces have one. The target's own kind is then kept in
  // `carried`, and later stored in carried_bonus on every group member. A target with a bonus
  // keeps it when the source has none.
  if (into.bonus_kind == bkNone) {
    into.bonus_kind = from.bonus_kind;
    into.bonus_effect = from.bonus_effect;
  } else if (from.bonus_kind != bkNone) {
    carried = into.bonus_kind;
    into.bonus_kind = from.bonus_kind;
    into.bonus_effect = from.bonus_effect;
  }

  into.insert_until = AddTime(now, kInsertTime);
  into.inserted_picture = from.picture;
  // Ghost pictures end in 'G' in place of the colour digit, as MakePieceSurfaceName names them.
  if (from.ghost && !into.inserted_picture.empty()) into.inserted_picture.back() = 'G';
  // The flight starts from the source's centre.
  into.fly_x = RoundToInt(from.CentreX());
  into.fly_y = RoundToInt(from.CentreY());
  into.inserted_half_width = from.width / 2;
  into.inserted_half_height = from.height / 2;
  into.inserted_colour = from.colour;
  into.inserted_ghost = from.ghost;

  DeletePieceFromBelt(source_belt, source);
  // Erasing an earlier piece on the same belt shifts the target down. For example, source 2 and
  // target 5 leave the target at 4. `into` may now be stale, so the piece is looked up again.
  if (source_belt == target_belt && source < target) --target;
  const Piece& inserted = state_.level.belts[target_belt].pieces[target];

  if (inserted.new_layers == full) {
    state_.selected_piece = {};
    // The draw plus one becomes the suffix of the completion sound's name.
    const std::string digit = std::to_string(random_.Random(3) + 1);
    events_.ScheduleSoundEvent((inserted.type != 0 ? "CompleteStar" : "CompleteRing") + digit,
                               AddTime(now, kInsertTime));
    // The group is built from the target's current layers, not new_layers. Identical neighbours of
    // the target, with the same type, colour and layers, therefore complete along with it.
    std::vector<PieceRef> group;
    CheckSamePieces(target_belt, target, group);
    // Copied so that the values handed to members stay those of the target even while members are
    // written through PieceAt.
    const Piece model = inserted;
    for (const PieceRef& ref : group) {
      Piece& member = PieceAt(ref);
      // Every other member gets the target's pending insertion, so the whole group finishes and
      // flies together.
      if (!(ref == PieceRef{target_belt, target})) {
        member.new_layers = model.new_layers;
        member.insert_until = model.insert_until;
        member.inserted_picture = model.inserted_picture;
        member.fly_x = model.fly_x;
        member.fly_y = model.fly_y;
        member.inserted_half_width = model.inserted_half_width;
        member.inserted_half_height = model.inserted_half_height;
        member.inserted_colour = model.inserted_colour;
        member.inserted_ghost = model.inserted_ghost;
      }
      // A single completed piece is not marked. Every member, the target included, gets the
      // carried bonus kind.
      if (group.size() >= 2) member.marked = true;
      member.carried_bonus = carried;
    }
    CreateGroupEffect(static_cast<int>(group.size()), AddTime(now, 500), group);
    MakeDragonFromGroup(group);
  } else {
    const char* sound = inserted.ghost       ? "InsertSpectral"
                        : inserted.type != 0 ? "InsertStar"
                                             : "InsertRing";
    events_.ScheduleSoundEvent(sound, AddTime(now, kInsertTime));
    events_.ScheduleSoundEvent("PushFishka", AddTime(now, 500));
  }
  state_.level.belts[target_belt].grace_until = AddTime(now, 500);
  return true;
}

// Only the tested piece may be a ghost; a ghost model still needs an exact colour match. Waiting
// balls never join, and layer sets must be equal, not merely compatible.
bool GamePlay::Joins(const Piece& piece, const Piece& model) const {
  return (piece.colour == model.colour || piece.ghost) && piece.type == model.type &&
         piece.bonus_kind != bkBallWaiting && piece.layers == model.layers;
}

// The selected piece and dragons do not break a run; the walk passes over them.
bool GamePlay::IsSteppedOver(const PieceRef& ref) const {
  return ref == state_.selected_piece || PieceAt(ref).bonus_kind == bkDragon;
}

// Walks from `from` in steps of `step` until it leaves the belt or hits a stopper. A piece of
// another colour that is not a ghost stops the run unless it is stepped over. A same-coloured
// piece that joins is added; one that does not join also stops the run unless stepped over. For
// example, with a red model, the sequence red, dragon, red, green collects both reds and stops at
// green.
void GamePlay::WalkGroup(int belt, int from, int step, const Piece& model,
                         std::vector<PieceRef>& group) const {
  const int count = state_.level.belts[belt].Count();
  for (int i = from; i >= 0 && i < count; i += step) {
    const PieceRef ref{belt, i};
    const Piece& piece = PieceAt(ref);
    if (piece.colour != model.colour && !piece.ghost) {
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

// Adds to `group` the start piece, its runs on its own belt, and then any piece on another belt
// that joins the visit's model and lies under 100 from a member on the visit's belt. Each such
// piece starts a visit of its own, with itself as the model. For example, centres (100,200) and
// (160,279) are 99 apart and link, while (160,280) is 100 apart and does not.
void GamePlay::CheckSamePieces(int belt, int index, std::vector<PieceRef>& group) const {
  // A group may cross from belt to belt many times; the walk keeps its own stack rather than
  // recursing per piece, and visits pieces in the order a depth-first search would.
  struct Visit {
    int belt;
    const Piece* model;
    // This includes members found by earlier visits on the same belt.
    std::vector<PieceRef> on_belt;  // the members on this belt when the visit began
    // Together with member and piece, this lets a visit resume right after the piece it last found
    // once the nested visit is popped.
    int other = 0;                  // where the search of the other belts resumes
    size_t member = 0;
    int piece = 0;
  };
  const Belts& belts = state_.level.belts;
  std::vector<Visit> visits;
  const auto begin_visit = [&](int visit_belt, int visit_index) {
    const PieceRef start{visit_belt, visit_index};
    if (!Contains(group, start)) group.push_back(start);
    const Piece& model = PieceAt(start);
    WalkGroup(visit_belt, visit_index + 1, 1, model, group);
    WalkGroup(visit_belt, visit_index - 1, -1, model, group);
    Visit visit{visit_belt, &model, {}};
    for (const PieceRef& ref : group) {
      if (ref.belt == visit_belt) visit.on_belt.push_back(ref);
    }
    visits.push_back(std::move(visit));
  };
  begin_visit(belt, index);
  while (!visits.empty()) {
    // This reference must not be used after begin_visit, whose push_back may move the stack's
    // elements.
    Visit& visit = visits.back();
    std::optional<PieceRef> found;
    for (; !found && visit.other < static_cast<int>(belts.size()); ++visit.other) {
      if (visit.other == visit.belt) continue;
      for (; !found && visit.member < visit.on_belt.size(); ++visit.member) {
        const Piece& member = PieceAt(visit.on_belt[visit.member]);
        for (; visit.piece < belts[visit.other].Count(); ++visit.piece) {
          const PieceRef ref{visit.other, visit.piece};
          const Piece& piece = PieceAt(ref);
          if (Contains(group, ref) || !Joins(piece, *visit.model)) continue;
          if (Distance(piece.CentreX() - member.CentreX(), piece.CentreY() - member.CentreY()) >=
              100) {
            continue;
          }
          found = ref;
          // Advanced by hand because break skips the loop increment; without it the same piece
          // would be found again.
          ++visit.piece;
          break;
        }
        if (found) break;
        // Each member scans the other belt from its start.
        visit.piece = 0;
      }
      if (found) break;
      visit.member = 0;
    }
    if (!found) {
      visits.pop_back();
      continue;
    }
    group.push_back(*found);
    begin_visit(found->belt, found->index);
  }
}

// Predicts a completion only when the union of the two pieces makes all kMaxLayers layers (0b111)
// with no overlap. For example, 0b011 and 0b100 give true, while 0b011 and 0b110 overlap and give
// false. Running insertions are not checked.
bool GamePlay::PutInsideMarkedToOnWillComplete(const PieceRef& selected,
                                               const PieceRef& hover) const {
  if (!selected.IsSet() || !hover.IsSet() || selected == hover) return false;
  const Piece& a = PieceAt(selected);
  const Piece& b = PieceAt(hover);
  const LayerSet all = FullLayers(kMaxLayers);
  return a.type == b.type && SameColour(a, b) && (a.layers & b.layers) == 0 &&
         (a.layers | b.layers) == all;
}

void GamePlay::ChangeMarkedPieceOn(int32_t x, int32_t y) {
  state_.hover_piece = FindPieceOnBelt(x, y);
  state_.marked_pieces.clear();
  if (PutInsideMarkedToOnWillComplete(state_.selected_piece, state_.hover_piece)) {
    Piece& hovered = PieceAt(state_.hover_piece);
    // The ghost's colour is written into the piece itself and stays after the hover moves on.
    // Because the hovered piece is the model for the group, the preview collects pieces of the
    // selected colour.
    if (hovered.ghost) hovered.colour = PieceAt(state_.selected_piece).colour;
    CheckSamePieces(state_.hover_piece.belt, state_.hover_piece.index, state_.marked_pieces);
    state_.group_marked = true;
    return;
  }
  state_.group_marked = false;
  // With no predicted completion, only the hovered piece is marked, if there is one.
  if (state_.hover_piece.IsSet()) state_.marked_pieces.push_back(state_.hover_piece);
}

void GamePlay::DeletePieceFromBelt(int belt, int index) {
  Pieces& pieces = state_.level.belts[belt].pieces;
  pieces.erase(pieces.begin() + index);
  // Only the selected and hover refs are adjusted. A ref to the erased piece is cleared and later
  // indices shift down by one; any other PieceRef held across this call keeps its old index.
  for (PieceRef* ref : {&state_.selected_piece, &state_.hover_piece}) {
    if (!ref->IsSet() || ref->belt != belt) continue;
    if (ref->index == index) {
      *ref = {};
    } else if (ref->index > index) {
      --ref->index;
    }
  }
}

}  // namespace sw::gameplay
