// Rewards for completing a group of identical pieces at once: a word of praise over the group,
// in the action game a help element for the larger groups, and a dragon from a group of three.
#include <algorithm>
#include <array>

#include "gameplay/game_play.h"
#include "gameplay/move_script.h"
#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

struct RewardKind {
  const char* picture;  // sets the size the reward must keep on the screen
  const char* name;
  const char* file;
  const char* sound;
  bool gives_help_element;
};

constexpr std::array<RewardKind, grCount> kRewards = {{
    {"BonusGreat.png", "+50", "efBonusGreat.xml", "GroupMadeGreat", false},
    {"BonusExcellent.png", "+50", "efBonusExcellent.xml", "GroupMadeExcellent", false},
    {"BonusIncredible.png", "efBonusIncredible.xml", "efBonusIncredible.xml", "GroupMadeIncredible",
     true},
    {"BonusFantastic.png", "+50", "efBonusFantastic.xml", "GroupMadeFantastic", true},
}};

// Groups this large earn nothing beyond their pieces' score.
constexpr int kRewardlessGroup = 65;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int32_t kHelpElementTargetX = 760;
constexpr int32_t kHelpElementTargetY = 87;
constexpr double kHelpElementFlight = 2.0;

GroupReward RewardOf(int count) {
  if (count == 2) return grGreat;
  if (count == 3) return grExcellent;
  if (count == 4) return grIncredible;
  return grFantastic;
}

}  // namespace

void GamePlay::CreateGroupEffect(int count, int32_t start, const std::vector<PieceRef>& group) {
  if (count < 2 || count >= kRewardlessGroup || group.empty()) return;
  const GroupReward reward = RewardOf(count);
  const RewardKind& kind = kRewards[reward];

  int64_t sum_x = 0;
  int64_t sum_y = 0;
  for (const PieceRef& ref : group) {
    sum_x += RoundToInt(PieceAt(ref).CentreX());
    sum_y += RoundToInt(PieceAt(ref).CentreY());
  }
  const int64_t members = static_cast<int64_t>(group.size());
  int32_t x = ClampTime(sum_x / members);
  int32_t y = ClampTime(sum_y / members);
  const PictureSize size = pictures_.SizeOf(kind.picture);
  x = std::max(std::min(x, kScreenWidth - size.width / 2), size.width / 2);
  y = std::min(std::max(y, size.height / 2), kScreenHeight - size.height / 2);

  StartEffect(kind.name, kind.file, x, y, start);
  events_.ScheduleSoundEvent(kind.sound, start);
  state_.counts.group_rewards[reward] = AddTime(state_.counts.group_rewards[reward], 1);
  if (state_.mode != PlayMode::Action || !kind.gives_help_element) return;

  PlayerStanding& player = state_.player;
  player.help_element_count = std::min(kMaxHelpElements, player.help_element_count + 1);
  CreateGiveHelpElementEffect(x, y, start);
  ShowHelpElementCount();
  events_.Redraw(HelpElementButton());
}

void GamePlay::CreateGiveHelpElementEffect(int32_t x, int32_t y, int32_t start) {
  EffectStart flight;
  flight.name = "GiveHelpElement";
  flight.file = "efBonusHelpElement.xml";
  flight.start = start;
  flight.script = MoveScript(x, y, kHelpElementTargetX, kHelpElementTargetY, kHelpElementFlight);
  events_.StartGameEffect(flight);
}

// In the action game the second member of a group of three or more becomes a dragon once its
// completion ends, as long as something ahead of it is left to burn.
void GamePlay::MakeDragonFromGroup(const std::vector<PieceRef>& group) {
  if (state_.mode != PlayMode::Action || group.size() < 3) return;
  const PieceRef second = group[1];
  const Pieces& pieces = state_.level.belts[second.belt].pieces;
  for (int i = 0; i < second.index; ++i) {
    const Piece& piece = pieces[i];
    if (piece.IsDying() || FullPiece(piece) || piece.IsBall()) continue;
    PieceAt(second).bonus_kind = bkDragon;
    return;
  }
}

}  // namespace sw::gameplay
