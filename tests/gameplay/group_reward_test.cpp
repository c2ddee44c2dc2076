/*
 * Checks what CreateGroupEffect does for a group of a given size. It starts a reward effect and a
 * sound at the given start time and counts the reward's grade. In the action game a large group
 * also earns a help element, up to five, which flies to its counter. The help elements are spent
 * through PressHelpElementButton, which sets reverse_until and starts two efHelpElementOnEndPath
 * effects for the two defence rings. Pieces sit on a belt of speed 0, placed by start time now_ -
 * 10 * x so that each centre is at x pixels, since the path runs 0.1 pixel per ms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gameplay_fixture.h"

namespace sw::gameplay::testing {
namespace {

// Single layer bits; in these tests a k1 piece put into a k2 | k3 piece completes it.
constexpr LayerSet k1 = LayerBit(1);
constexpr LayerSet k2 = LayerBit(2);
constexpr LayerSet k3 = LayerBit(3);

class GroupRewardTest : public GamePlayTest {
 protected:
  GroupRewardTest() {
    // Speed 0 keeps every piece where its start time places it, so the x values the tests check do
    // not drift.
    AddBelt(kStraightPath, 0.0);
    // 480 x 40 holds 24 frames of 20 x 40, which gives the 20-pixel-wide counter frame that is
    // redrawn and hit-tested below.
    pictures_.sizes["HelpElement.png"] = {480, 40};
  }
  // `count` pieces along the belt with their centres at `x`, `x` + 10, ...
  std::vector<PieceRef> Members(int count, int32_t x = 100) {
    std::vector<PieceRef> group;
    for (int i = 0; i < count; ++i) {
      // Path time (x + 10 * i) * 10 ms is x + 10 * i pixels at 0.1 pixel per ms; the ref takes the
      // index of the piece just pushed, so members can follow pieces already on the belt.
      AddPiece(0, k1, now_ - (x + 10 * i) * 10);
      group.push_back({0, BeltAt().Count() - 1});
    }
    return group;
  }
};

// Sizes 2, 3 and 4 each have their own grade, 5 and 64 share the Fantastic one, and only sizes
// from 4 on give a help element.
TEST_F(GroupRewardTest, EachGroupSizeHasItsRewardAndLargeOnesGiveAHelpElement) {
  const struct {
    int count;
    const char* name;
    const char* file;
    const char* sound;
    bool help_element;
  } cases[] = {
      {2, "+50", "efBonusGreat.xml", "GroupMadeGreat", false},
      {3, "+50", "efBonusExcellent.xml", "GroupMadeExcellent", false},
      {4, "efBonusIncredible.xml", "efBonusIncredible.xml", "GroupMadeIncredible", true},
      {5, "+50", "efBonusFantastic.xml", "GroupMadeFantastic", true},
      {64, "+50", "efBonusFantastic.xml", "GroupMadeFantastic", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // Each case starts from an empty belt, no recorded events and no help elements, so the checks
    // see only that case's effects and a count of exactly 1.
    BeltAt().pieces.clear();
    events_.Clear();
    State().player.help_element_count = 0;
    play_->CreateGroupEffect(c.count, now_ + 500, Members(c.count));
    ASSERT_FALSE(events_.effects.empty());
    const EffectStart& reward = events_.effects[0];
    EXPECT_EQ(reward.name, c.name);
    EXPECT_EQ(reward.file, c.file);
    EXPECT_EQ(reward.start, now_ + 500);
    EXPECT_EQ(events_.sounds, (std::vector<SoundCall>{{c.sound, now_ + 500}}));
    EXPECT_EQ(State().player.help_element_count, c.help_element ? 1 : 0);
    if (!c.help_element) {
      EXPECT_EQ(events_.effects.size(), 1u);
      continue;
    }
    ASSERT_EQ(events_.effects.size(), 2u);
    const EffectStart& flight = events_.effects[1];
    EXPECT_EQ(flight.file, "efBonusHelpElement.xml");
    EXPECT_EQ(flight.start, now_ + 500);
    // The flight starts at the reward's x on the belt's y of 300.
    EXPECT_EQ(flight.script, "Set Linear; Set Timing 2; Path (" + std::to_string(reward.x) +
                                 ",300) (760,87); Ending Stop;");
    EXPECT_EQ(events_.properties["WGame_LHelpElementCount.Caption"], "1");
    EXPECT_EQ(events_.properties["WGame_LHelpElementCount.Visible"], "true");
    // One frame of the 24 in "HelpElement.png".
    EXPECT_EQ(events_.redraws, (std::vector<core::Rect>{{745, 47, 765, 87}}));
  }
  // Sizes 5 and 64 both count in the last grade, hence 2 there and 1 for each of sizes 2, 3 and 4.
  EXPECT_EQ(State().counts.group_rewards, (std::array<int32_t, grCount>{1, 1, 1, 2}));

  // 65 pieces and more earn nothing beyond their own score.
  BeltAt().pieces.clear();
  events_.Clear();
  State().player.help_element_count = 0;
  play_->CreateGroupEffect(65, now_ + 500, Members(65));
  EXPECT_TRUE(events_.effects.empty());
  EXPECT_TRUE(events_.sounds.empty());
  EXPECT_EQ(State().player.help_element_count, 0);
}

TEST_F(GroupRewardTest, TheRewardSitsOverTheGroupAndStaysOnTheScreen) {
  // BonusGreat.png is 300 x 100; the cases show the reward held between x 150 and 650 and between
  // y 50 and 550, so a group near an edge gets its reward moved inward.
  pictures_.sizes["BonusGreat.png"] = {300, 100};
  const struct {
    const char* path;
    int32_t first_x;
    int32_t x, y;
  } cases[] = {
      // Centres 200 and 211 average 205 (whole pixels).
      {"Set Linear; Set Timing +0.1; Path (0,300) (1000,300);", 200, 205, 300},
      {"Set Linear; Set Timing +0.1; Path (0,20) (1000,20);", 900, 650, 50},
      {"Set Linear; Set Timing +0.1; Path (0,590) (1000,590);", 30, 150, 550},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Level().belts.clear();
    AddBelt(c.path, 0.0);
    events_.Clear();
    AddPiece(0, k1, now_ - c.first_x * 10);
    AddPiece(0, k1, now_ - (c.first_x + 11) * 10);
    play_->CreateGroupEffect(2, now_, {{0, 0}, {0, 1}});
    ASSERT_EQ(events_.effects.size(), 1u);
    // Case two: centres 900 and 911 on y 20 would put the reward near 905, 20, and it is held at
    // 650, 50; case three moves 35, 590 to 150, 550.
    EXPECT_EQ(events_.effects[0].x, c.x);
    EXPECT_EQ(events_.effects[0].y, c.y);
  }
}

TEST_F(GroupRewardTest, HelpElementsStopAtFiveAndComeOnlyInTheActionGame) {
  State().player.help_element_count = 4;
  // From 4 the count reaches 5; the second group of four leaves it at 5, and the caption still
  // shows 5.
  play_->CreateGroupEffect(4, now_, Members(4));
  EXPECT_EQ(State().player.help_element_count, 5);
  play_->CreateGroupEffect(4, now_, Members(4, 300));
  EXPECT_EQ(State().player.help_element_count, 5);
  EXPECT_EQ(events_.properties["WGame_LHelpElementCount.Caption"], "5");

  State().mode = PlayMode::Strategic;
  State().player.help_element_count = 0;
  events_.Clear();
  // In the strategic game even a group of 10 gives only the reward effect, with no flight and no
  // help element.
  play_->CreateGroupEffect(10, now_, Members(10, 500));
  EXPECT_EQ(State().player.help_element_count, 0);
  EXPECT_EQ(events_.effects.size(), 1u);
}

TEST_F(GroupRewardTest, ACompletedGroupOfFourIsIncredibleHalfASecondAfterTheClick) {
  // Centres 52 pixels apart are 520 ms of path time, the Behind spacing, so the four same-colour
  // pieces touch; the k1 piece at index 4 sits at 200.
  for (const int32_t x : {700, 648, 596, 544}) AddPiece(0, k2 | k3, now_ - x * 10);
  AddPiece(0, k1, now_ - 2000);
  // Target index 1 and source index 4: the reward chosen is the size-4 one, efBonusIncredible.xml.
  ASSERT_TRUE(play_->PutPieceInsidePiece(0, 1, 4, now_));
  const auto reward =
      std::find_if(events_.effects.begin(), events_.effects.end(),
                   [](const EffectStart& e) { return e.file == "efBonusIncredible.xml"; });
  ASSERT_NE(reward, events_.effects.end());
  EXPECT_EQ(reward->start, now_ + 500);
  // Centres 700, 648, 596 and 544 average 622.
  EXPECT_EQ(reward->x, 622);
  // A group of four in the action game brings one help element.
  EXPECT_EQ(State().player.help_element_count, 1);
}

class HelpElementTest : public GroupRewardTest {
 protected:
  // Two defence rings; effects[1] of a press appears at the second ring's x, 700.
  HelpElementTest() { Level().defence_rings = {{100, 550}, {700, 550}}; }
};

TEST_F(HelpElementTest, APressOnTheButtonSendsTheBeltsBackAndSpendsOne) {
  State().player.help_element_count = 2;
  // Just outside the 20 x 40 frame at 745, 47: left of it, then on its right edge 765 and its
  // bottom edge 87, both of which are excluded.
  EXPECT_FALSE(play_->PressHelpElementButton(744, 60, now_));
  EXPECT_FALSE(play_->PressHelpElementButton(765, 60, now_));
  EXPECT_FALSE(play_->PressHelpElementButton(750, 87, now_));
  EXPECT_EQ(State().player.help_element_count, 2);
  EXPECT_TRUE(events_.effects.empty());

  // The frame's top-left corner counts as inside; the press sets reverse_until 5000 ms ahead and
  // spends one element.
  EXPECT_TRUE(play_->PressHelpElementButton(745, 47, now_));
  EXPECT_EQ(State().reverse_until, now_ + 5000);
  EXPECT_EQ(State().player.help_element_count, 1);
  EXPECT_EQ(events_.properties["WGame_LHelpElementCount.Caption"], "1");
  EXPECT_EQ(events_.properties["WGame_LHelpElementCount.Visible"], "true");
  EXPECT_EQ(events_.redraws, (std::vector<core::Rect>{{745, 47, 765, 87}}));
  EXPECT_EQ(events_.EffectNames(),
            (std::vector<std::string>{"efHelpElementOnEndPath", "efHelpElementOnEndPath"}));
  EXPECT_EQ(events_.effects[1].file, "efHelpElementOnEndPath.xml");
  EXPECT_EQ(events_.effects[1].x, 700);
  EXPECT_EQ(events_.sounds, (std::vector<SoundCall>{{"HelperSound", kAtOnce}}));

  // The last one hides the count; with none left a press does nothing.
  EXPECT_TRUE(play_->PressHelpElementButton(764, 86, now_ + 10));
  // The press at 764, 86, the frame's last pixel, spent the last element and restarted the 5000 ms
  // from now_ + 10.
  EXPECT_EQ(events_.properties["WGame_LHelpElementCount.Caption"], "0");
  EXPECT_EQ(events_.properties["WGame_LHelpElementCount.Visible"], "false");
  EXPECT_FALSE(play_->PressHelpElementButton(750, 60, now_ + 20));
  EXPECT_EQ(State().reverse_until, now_ + 10 + 5000);
}

TEST_F(HelpElementTest, TheStrategicGameHasNoHelpElementButton) {
  State().mode = PlayMode::Strategic;
  State().player.help_element_count = 2;
  // Strategic mode refuses the press even with elements in hand.
  EXPECT_FALSE(play_->PressHelpElementButton(750, 60, now_));
  EXPECT_EQ(State().player.help_element_count, 2);
}

TEST_F(HelpElementTest, TheLastDefenceRingIsWrittenToTheStatistics) {
  // With mult_speed_dec 0.2 set here, the ring statistic below shows a multiplier of 0.8.
  params_.mult_speed_min = 0.5;
  params_.mult_speed_dec = 0.2;
  State().player.action_level = 6;
  State().player.defence_ring_count = 2;
  // A piece past the path end, twice.
  for (int ring = 0; ring < 2; ++ring) {
    BeltAt().pieces.clear();
    State().reverse_until = 0;
    // After Tick(16) the piece is 10001 ms along, one past the 10000 ms the straight path lasts,
    // so it reaches the end and uses a ring.
    AddPiece(0, k1, now_ + 16 - 10001);
    Tick(16);
  }
  // Two rings are used, one per run, and the level keeps running; only the use that leaves none is
  // written to last_rings, with action level 6.
  EXPECT_EQ(State().player.defence_ring_count, 0);
  EXPECT_EQ(State().counts.rings_used, 2);
  ASSERT_EQ(events_.last_rings.size(), 1u);
  EXPECT_EQ(events_.last_rings[0].first, 6);
  EXPECT_DOUBLE_EQ(events_.last_rings[0].second, 0.8);
  EXPECT_EQ(State().outcome, LevelOutcome::Running);
}

}  // namespace
}  // namespace sw::gameplay::testing
