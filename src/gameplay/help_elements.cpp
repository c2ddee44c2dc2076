// Help elements: earned by large groups in the action game and spent on the button in the top
// right corner, each sends the belts backwards for a while, as a Defence Ring does.
#include "gameplay/game_play.h"
#include "gameplay/game_time.h"
#include "gameplay/play_screen_layout.h"

namespace sw::gameplay {

namespace {

constexpr int32_t kReverseTime = 5000;

}  // namespace

core::Rect GamePlay::HelpElementButton() const {
  const PictureSize size = pictures_.SizeOf(kHelpElementPicture);
  return HelpElementButtonRect(size.width, size.height);
}

bool GamePlay::PressHelpElementButton(int32_t x, int32_t y, int32_t now) {
  if (state_.mode != PlayMode::Action) return false;
  const core::Rect button = HelpElementButton();
  if (x < button.left || x >= button.right || y < button.top || y >= button.bottom) return false;
  return ClickOnreverseElement(now);
}

bool GamePlay::ClickOnreverseElement(int32_t now) {
  PlayerStanding& player = state_.player;
  if (player.help_element_count <= 0) return false;
  state_.reverse_until = AddTime(now, kReverseTime);
  player.help_element_count -= 1;
  ShowHelpElementCount();
  events_.Redraw(HelpElementButton());
  StartHelperEffects(now);
  return true;
}

void GamePlay::ShowHelpElementCount() {
  const int32_t count = state_.player.help_element_count;
  events_.SetProperty("WGame_LHelpElementCount", "Caption", std::to_string(count));
  events_.SetProperty("WGame_LHelpElementCount", "Visible", count > 0 ? "true" : "false");
}

// The Defence Ring marks of the level light up.
void GamePlay::StartHelperEffects(int32_t now) {
  for (const ScreenPoint& ring : state_.level.defence_rings) {
    StartEffect("efHelpElementOnEndPath", "efHelpElementOnEndPath.xml", ring.x, ring.y, now);
  }
  events_.PlaySoundEvent("HelperSound");
}

}  // namespace sw::gameplay
