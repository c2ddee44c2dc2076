/*
 * Tests the matching rules: hit testing the pointer against pieces, selecting a piece with one
 * click and putting it inside another with the next, what an insertion leaves on the target
 * (staged layers, fly-in data, bonus, sounds), and the search for groups of identical pieces along
 * and across belts, with the hover preview built on it. Every test builds its belts and pieces
 * through the GamePlayTest fixture. MatchingTest adds helpers that place a piece by pixel offset,
 * click its centre and collect a group. Looping tests first clear the belts, and where needed the
 * selection and recorded events, so each case starts from an empty level.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gameplay_fixture.h"

namespace sw::gameplay::testing {
namespace {

// 60 pixels below the fixture's straight belt.
constexpr const char* kLowerPath = "Set Linear; Set Timing +0.1; Path (0,360) (1000,360);";

// Single-layer sets; in these tests a ring holding all three layers, such as k1 put into k2 | k3,
// counts as complete.
constexpr LayerSet k1 = LayerBit(1);
constexpr LayerSet k2 = LayerBit(2);
constexpr LayerSet k3 = LayerBit(3);

class MatchingTest : public GamePlayTest {
 protected:
  // A piece whose centre is `x` pixels along its belt, at 10 ms of path time per pixel.
  Piece& PieceAt(int belt, int32_t x, LayerSet layers, int colour = 0, int type = 0) {
    // The start time is counted back from now_, so a piece started x * 10 ms ago has travelled x
    // pixels; for x = 500 the start is now_ - 5000.
    return AddPiece(belt, layers, now_ - x * 10, colour, type);
  }
  void Click(int belt, int index) {
    // Clicks on the rounded centre, so the hit test sees the pointer right on the piece.
    const Piece& piece = PieceOn(belt, index);
    play_->LeftMouseDownInGamePlay(RoundToInt(piece.CentreX()), RoundToInt(piece.CentreY()), now_);
  }
  std::vector<PieceRef> Group(int belt, int index) {
    std::vector<PieceRef> group;
    // CheckSamePieces appends to the vector it is given, so a fresh vector keeps each result
    // apart.
    play_->CheckSamePieces(belt, index, group);
    return group;
  }
};

// Along the belt, 39 pixels from the centre still hits and 40 misses (539 and 461 hit, 540 and 460
// miss). Across the belt, 37 hits and 38 misses, so the reach differs with direction.
TEST_F(MatchingTest, TheHitTestFavoursThePieceUnderThePointerThenTheNearestWithin40) {
  AddBelt();
  PieceAt(0, 500, k1);
  const struct {
    int32_t x, y;
    bool hit;
  } cases[] = {{500, 300, true}, {525, 300, true},  {539, 300, true}, {540, 300, false},
               {500, 337, true}, {500, 338, false}, {461, 300, true}, {460, 300, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(play_->FindPieceOnBelt(c.x, c.y).IsSet(), c.hit) << c.x << "," << c.y;
  }
  // A piece that is still dying is never found, even with the pointer on its centre.
  PieceOn(0, 0).dying_until = now_ + 100;
  EXPECT_FALSE(play_->FindPieceOnBelt(500, 300).IsSet());
}

TEST_F(MatchingTest, TheFirstPieceWithinItsRadiusWinsOverANearerOne) {
  AddBelt();
  PieceAt(0, 500, k1);
  PieceAt(0, 530, k2);
  // The pointer at 520 is 20 pixels from piece 0 and 10 from piece 1. Piece 0 still wins, because
  // it is checked first and 520 lies within its radius.
  EXPECT_EQ(play_->FindPieceOnBelt(520, 300), (PieceRef{0, 0}));
  // Outside every radius the nearest one is taken.
  PieceOn(0, 0).width = 20;
  PieceOn(0, 1).width = 20;
  PieceOn(0, 0).x = 490;
  PieceOn(0, 1).x = 520;
  // The pointer at 528 is 38 pixels from piece 0 at 490 and 8 from piece 1 at 520, so piece 1 is
  // the nearest.
  EXPECT_EQ(play_->FindPieceOnBelt(528, 300), (PieceRef{0, 1}));
  // A wide piece has a wider radius.
  PieceOn(0, 1).width = 90;
  PieceOn(0, 1).x = 485;
  // The pointer is 90 pixels from this 90-wide piece, far beyond the 40-pixel reach of a plain
  // one, and it still hits.
  EXPECT_EQ(play_->FindPieceOnBelt(575, 300), (PieceRef{0, 1}));
}

// The first click selects the source. The second click either inserts it into the target or, when
// the pair cannot complete, just moves the selection to the target. Overlapping layers, a
// different colour or a different type all fall into the second case. A ghost source of another
// colour is still inserted.
TEST_F(MatchingTest, ClicksSelectAndInsertOrMoveTheSelection) {
  const struct {
    const char* name;
    LayerSet source_layers;
    int source_colour, source_type;
    bool source_ghost;
    bool handled;
  } cases[] = {
      {"completes", k1, 0, 0, false, true},
      {"a layer in both", k2, 0, 0, false, false},
      {"another colour", k1, 1, 0, false, false},
      {"another type", k1, 0, 1, false, false},
      {"a ghost of another colour", k1, 2, 0, true, true},
  };
  for (const auto& c : cases) {
    // Resets the belts, selection and recorded sounds, so each case is judged alone.
    Level().belts.clear();
    State().selected_piece = {};
    events_.Clear();
    AddBelt();
    PieceAt(0, 500, k2 | k3);
    PieceAt(0, 200, c.source_layers, c.source_colour, c.source_type).ghost = c.source_ghost;
    // Index 1 is the source, because pieces keep the order in which PieceAt added them.
    Click(0, 1);
    EXPECT_EQ(State().selected_piece, (PieceRef{0, 1})) << c.name;
    Click(0, 0);
    if (!c.handled) {
      EXPECT_EQ(State().selected_piece, (PieceRef{0, 0})) << c.name;
      EXPECT_EQ(BeltAt().Count(), 2) << c.name;
      EXPECT_EQ(PieceOn(0, 0).insert_until, -1) << c.name;
      continue;
    }
    EXPECT_FALSE(State().selected_piece.IsSet()) << c.name;
    ASSERT_EQ(BeltAt().Count(), 1) << c.name;
    const Piece& target = PieceOn(0, 0);
    // The union is staged in new_layers, while layers keeps the old set until insert_until, 300 ms
    // after the click.
    EXPECT_EQ(target.new_layers, k1 | k2 | k3) << c.name;
    EXPECT_EQ(target.layers, k2 | k3) << c.name;
    EXPECT_EQ(target.insert_until, now_ + 300) << c.name;
    // The fly-in starts from the source's centre: 200 pixels along a belt that lies at y 300.
    EXPECT_EQ(target.fly_x, 200) << c.name;
    EXPECT_EQ(target.fly_y, 300) << c.name;
    EXPECT_EQ(target.inserted_half_width, 25) << c.name;
    EXPECT_EQ(target.inserted_colour, c.source_colour) << c.name;
    EXPECT_EQ(target.inserted_ghost, c.source_ghost) << c.name;
    // A ghost source's picture takes the G suffix in place of a colour number.
    EXPECT_EQ(target.inserted_picture, c.source_ghost ? "Ring1cG" : "Ring1c1") << c.name;
    EXPECT_EQ(BeltAt().grace_until, now_ + 500) << c.name;
    // The sounds come in this order: the source's select sound from the first click, the immediate
    // SelectRing from the second, then the completion sound due when the insertion ends.
    ASSERT_EQ(events_.sounds.size(), 3u) << c.name;
    EXPECT_EQ(events_.sounds[0].event, c.source_ghost ? "SelectSpectral" : "SelectRing");
    EXPECT_EQ(events_.sounds[1], (SoundCall{"SelectRing", kAtOnce})) << c.name;
    // Only the first 12 characters of the completion sound's name are checked.
    EXPECT_EQ(events_.sounds[2].event.substr(0, 12), "CompleteRing") << c.name;
    EXPECT_EQ(events_.sounds[2].tick, now_ + 300) << c.name;
  }
}

// When an insertion does not complete, the sound depends on the type and on whether the target is
// a ghost. It plays as the insertion ends, followed by PushFishka at now_ + 500.
TEST_F(MatchingTest, AnInsertionThatDoesNotCompleteSoundsAsAnInsertion) {
  const struct {
    int type;
    bool ghost_target;
    const char* sound;
  } cases[] = {{0, false, "InsertRing"}, {1, false, "InsertStar"}, {0, true, "InsertSpectral"}};
  for (const auto& c : cases) {
    Level().belts.clear();
    events_.Clear();
    AddBelt();
    PieceAt(0, 500, k2, 0, c.type).ghost = c.ghost_target;
    PieceAt(0, 200, k1, 0, c.type);
    // The target is index 0 and the source index 1; the call returns true when it inserts.
    ASSERT_TRUE(play_->PutPieceInsidePiece(0, 0, 1, now_));
    EXPECT_EQ(events_.sounds,
              (std::vector<SoundCall>{{c.sound, now_ + 300}, {"PushFishka", now_ + 500}}));
  }
}

// The target is still taking an earlier insertion until now_ + 100. Clicking it with a source
// selected drops the selection, inserts nothing and leaves both pieces on the belt.
TEST_F(MatchingTest, APieceStillAbsorbingAnInsertionTakesNoOther) {
  AddBelt();
  AddBelt(kLowerPath);
  PieceAt(0, 500, k2).insert_until = now_ + 100;
  PieceAt(0, 200, k1);
  PieceAt(1, 300, k3);
  Click(0, 1);
  Click(0, 0);
  EXPECT_FALSE(State().selected_piece.IsSet());
  EXPECT_EQ(BeltAt(0).Count(), 2);
  EXPECT_EQ(PieceOn(0, 0).new_layers, 0);
  // Across belts too: the layers of the first insertion would be lost.
  EXPECT_TRUE(play_->PutPieceInsidePieceOnOtherBelt(0, 0, 0, 1, now_));
  EXPECT_EQ(BeltAt(1).Count(), 1);
}

// The source leaves belt 1 and flies from that belt's y of 360 into the target on belt 0.
TEST_F(MatchingTest, APieceFromAnotherBeltFliesAcross) {
  AddBelt();
  AddBelt(kLowerPath);
  PieceAt(0, 500, k2 | k3);
  PieceAt(1, 300, k1);
  Click(1, 0);
  Click(0, 0);
  EXPECT_EQ(BeltAt(1).Count(), 0);
  EXPECT_EQ(PieceOn(0, 0).new_layers, k1 | k2 | k3);
  EXPECT_EQ(PieceOn(0, 0).fly_y, 360);
}

// A source bonus replaces the target's, and the target's old bonus kind is kept in carried_bonus.
// A source without a bonus leaves the target's bonus and effect as they were, with nothing
// carried.
TEST_F(MatchingTest, BonusesMoveIntoTheTargetAndTheOldOneIsCarried) {
  const struct {
    uint8_t target, source, kind, carried;
  } cases[] = {{bkNone, bkBomb, bkBomb, bkNone},
               {bkColorBomb, bkBomb, bkBomb, bkColorBomb},
               {bkBomb, bkNone, bkBomb, bkNone}};
  for (const auto& c : cases) {
    Level().belts.clear();
    AddBelt();
    Piece& target = PieceAt(0, 500, k2 | k3);
    target.bonus_kind = c.target;
    target.bonus_effect = PieceEffect{"target.xml", "", 1};
    Piece& source = PieceAt(0, 200, k1);
    source.bonus_kind = c.source;
    if (c.source != bkNone) source.bonus_effect = PieceEffect{"source.xml", "", 2};
    ASSERT_TRUE(play_->PutPieceInsidePiece(0, 0, 1, now_));
    EXPECT_EQ(PieceOn(0, 0).bonus_kind, c.kind);
    EXPECT_EQ(PieceOn(0, 0).carried_bonus, c.carried);
    EXPECT_EQ(PieceOn(0, 0).bonus_effect->file, c.source != bkNone ? "source.xml" : "target.xml");
  }
}

TEST_F(MatchingTest, ClicksThatDoNothing) {
  AddBelt();
  PieceAt(0, 500, k1);
  PieceAt(0, 300, k2).bonus_kind = bkBallRunning;
  PieceAt(0, 100, k2).bonus_kind = bkDragon;
  // A click away from every piece plays no sound.
  play_->LeftMouseDownInGamePlay(800, 100, now_);
  EXPECT_TRUE(events_.sounds.empty());
  Click(0, 0);
  // Clicking the already selected piece again adds no sound: the count stays at the one from the
  // first click.
  Click(0, 0);
  EXPECT_EQ(events_.sounds.size(), 1u);
  // Balls and dragons sound but are never selected; a dragon burns.
  Click(0, 1);
  Click(0, 2);
  EXPECT_EQ(events_.sounds.size(), 4u);
  EXPECT_EQ(events_.sounds.back(), (SoundCall{"DragonFire", kAtOnce}));
  // Neither the ball nor the dragon took the selection, so it stays on piece 0.
  EXPECT_EQ(State().selected_piece, (PieceRef{0, 0}));
  // A right click drops the selection.
  play_->RightMouseDownInGamePlay();
  EXPECT_FALSE(State().selected_piece.IsSet());
}

TEST_F(MatchingTest, DeletingAPieceKeepsTheSelectionOnItsPiece) {
  AddBelt();
  PieceAt(0, 500, k1);
  PieceAt(0, 400, k2);
  PieceAt(0, 300, k3);
  State().selected_piece = {0, 2};
  // Deleting a piece in front of the selected one shifts the selection index down by one.
  play_->DeletePieceFromBelt(0, 0);
  EXPECT_EQ(State().selected_piece, (PieceRef{0, 1}));
  play_->DeletePieceFromBelt(0, 1);
  // Deleting the selected piece itself clears the selection.
  EXPECT_FALSE(State().selected_piece.IsSet());
}

// Pieces lie 52 pixels apart, and index 0 is the furthest along. A group lists the clicked piece
// first, then walks to higher indices, then to lower ones, and each walk stops at the first piece
// that differs. For Group(0, 1), piece 2 matches and piece 3 (k1 alone) stops the walk, then piece
// 0 matches.
TEST_F(MatchingTest, AGroupIsTheRunOfIdenticalPiecesAlongTheBelt) {
  AddBelt();
  PieceAt(0, 600, k1 | k2);
  PieceAt(0, 548, k1 | k2);
  PieceAt(0, 496, k1 | k2);
  PieceAt(0, 444, k1);
  PieceAt(0, 392, k1 | k2);
  PieceAt(0, 340, k1 | k2, 1);
  PieceAt(0, 288, k1 | k2).ghost = true;
  // Group(0, 4) is just piece 4, because piece 3 has other layers and piece 5 another colour.
  EXPECT_EQ(Group(0, 1), (std::vector<PieceRef>{{0, 1}, {0, 2}, {0, 0}}));
  EXPECT_EQ(Group(0, 4), (std::vector<PieceRef>{{0, 4}}));

  // The selected piece and dragons are stepped over; another colour ends the walk.
  State().selected_piece = {0, 3};
  EXPECT_EQ(Group(0, 1), (std::vector<PieceRef>{{0, 1}, {0, 2}, {0, 4}, {0, 0}}));
  State().selected_piece = {};
  PieceOn(0, 3).bonus_kind = bkDragon;
  EXPECT_EQ(Group(0, 4), (std::vector<PieceRef>{{0, 4}, {0, 2}, {0, 1}, {0, 0}}));
  PieceOn(0, 5).ghost = true;
  // Once piece 5 is a ghost, both ghosts join whatever their colour, and the walk goes on to 6.
  EXPECT_EQ(Group(0, 4), (std::vector<PieceRef>{{0, 4}, {0, 5}, {0, 6}, {0, 2}, {0, 1}, {0, 0}}));
  // Waiting balls never join.
  PieceOn(0, 2).bonus_kind = bkBallWaiting;
  // The waiting ball at index 2 cuts the walk, so only piece 0 is left to join.
  EXPECT_EQ(Group(0, 1), (std::vector<PieceRef>{{0, 1}, {0, 0}}));
}

// The lower belt lies 60 pixels down. Piece {1, 1}, 48 pixels along and 60 across, is reached
// first, and the walk then carries on along belt 1 to {1, 0}.
TEST_F(MatchingTest, AGroupReachesAcrossBeltsWithin100Pixels) {
  AddBelt();
  AddBelt(kLowerPath);
  PieceAt(0, 500, k1 | k2);
  PieceAt(1, 600, k1 | k2);
  PieceAt(1, 548, k1 | k2);  // 77 pixels from the first
  PieceAt(1, 400, k3);
  PieceAt(1, 420, k1 | k2);  // 100 pixels away, and cut off by the piece ahead of it
  EXPECT_EQ(Group(0, 0), (std::vector<PieceRef>{{0, 0}, {1, 1}, {1, 0}}));
}

// Each belt's piece lies 60 pixels from the one on the belt before and 120 from the one before
// that: the group is found belt after belt, as deep as the belts go.
TEST_F(MatchingTest, AGroupChainsAcrossEveryBelt) {
  // Belt b lies at y = 20 + 60b, so 16 belts reach y = 920. The expected chain follows belt order.
  constexpr int kBelts = 16;
  std::vector<std::string> paths;
  std::vector<PieceRef> chain;
  for (int b = 0; b < kBelts; ++b) {
    const std::string y = std::to_string(20 + 60 * b);
    paths.push_back("Set Linear; Set Timing +0.1; Path (0," + y + ") (1000," + y +
                    "); Ending Stop;");
    AddBelt(paths.back().c_str());
    PieceAt(b, 500, k1 | k2);
    chain.push_back({b, 0});
  }
  EXPECT_EQ(Group(0, 0), chain);
}

// With the k1 ring selected, hovering the k2 | k3 ring marks its whole group and sets
// group_marked. Hovering a lone k2 ring marks only that piece. Hovering empty space clears both
// the marks and the hover.
TEST_F(MatchingTest, TheHoverPreviewMarksTheGroupThatWouldComplete) {
  AddBelt();
  PieceAt(0, 600, k2 | k3);
  PieceAt(0, 548, k2 | k3);
  PieceAt(0, 200, k1);
  PieceAt(0, 100, k2);
  State().selected_piece = {0, 2};
  play_->ChangeMarkedPieceOn(600, 300);
  EXPECT_EQ(State().hover_piece, (PieceRef{0, 0}));
  EXPECT_TRUE(State().group_marked);
  EXPECT_EQ(State().marked_pieces, (std::vector<PieceRef>{{0, 0}, {0, 1}}));

  play_->ChangeMarkedPieceOn(100, 300);
  EXPECT_FALSE(State().group_marked);
  EXPECT_EQ(State().marked_pieces, (std::vector<PieceRef>{{0, 3}}));
  play_->ChangeMarkedPieceOn(900, 100);
  EXPECT_TRUE(State().marked_pieces.empty());
  EXPECT_FALSE(State().hover_piece.IsSet());
}

// A ghost ignores colour when completing. Hovering it repaints the ghost in the selected piece's
// colour, and it stays a ghost.
TEST_F(MatchingTest, AHoveredGhostTakesTheSelectedColour) {
  AddBelt();
  PieceAt(0, 600, k2 | k3, 2).ghost = true;
  PieceAt(0, 200, k1, 1);
  State().selected_piece = {0, 1};
  EXPECT_TRUE(play_->PutInsideMarkedToOnWillComplete({0, 1}, {0, 0}));
  play_->ChangeMarkedPieceOn(600, 300);
  EXPECT_EQ(PieceOn(0, 0).colour, 1);
  EXPECT_TRUE(PieceOn(0, 0).ghost);
}

// A pair completes only with disjoint layers whose union is k1 | k2 | k3, the same colour and the
// same type. A piece paired with itself, or an unset source, never completes.
TEST_F(MatchingTest, TheWouldCompleteTest) {
  AddBelt();
  const struct {
    LayerSet a, b;
    int colour_b, type_b;
    bool result;
  } cases[] = {{k1, k2 | k3, 0, 0, true},  {k1 | k2, k3, 0, 0, true},
               {k1, k2, 0, 0, false},      {k1, k1 | k2 | k3, 0, 0, false},
               {k1, k2 | k3, 1, 0, false}, {k1, k2 | k3, 0, 1, false}};
  for (const auto& c : cases) {
    BeltAt().pieces.clear();
    PieceAt(0, 600, c.a);
    PieceAt(0, 200, c.b, c.colour_b, c.type_b);
    EXPECT_EQ(play_->PutInsideMarkedToOnWillComplete({0, 0}, {0, 1}), c.result);
  }
  EXPECT_FALSE(play_->PutInsideMarkedToOnWillComplete({0, 0}, {0, 0}));
  EXPECT_FALSE(play_->PutInsideMarkedToOnWillComplete({}, {0, 0}));
}

}  // namespace
}  // namespace sw::gameplay::testing
