// Level files of any bytes: a level either loads whole or fails with its error and leaves the
// running level as it was; whatever loads is then played for a few seconds by the bot, run off
// the belts when it is lost, and every piece reference the rules keep must stay on the field.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/fx/effect_folder.h"
#include "engine/media/file_folder.h"
#include "engine/ui/random.h"
#include "gameplay/fishka_types.h"
#include "gameplay/game_params.h"
#include "gameplay/game_play.h"
#include "gameplay/level_bot.h"
#include "gameplay/silent_gameplay_events.h"

namespace {

using namespace sw::gameplay;

class SquarePictures : public GamePictures {
 public:
  PictureSize SizeOf(std::string_view name) const override {
    return {static_cast<int32_t>(30 + name.size()), 50};
  }
  bool Holds(std::string_view) const override { return false; }
  void LoadPicture(std::string_view, bool) override {}
  void ReleasePicture(std::string_view) override {}
};

// No effect file exists: a level naming one fails to load.
class NoEffectFiles : public EffectSources {
 public:
  explicit NoEffectFiles(sw::ui::RandomGenerator& random)
      : folder_(sw::media::TFileFolder::CreateEmptyFolder("none.zxc")), random_(random) {}
  bool HasFile(std::string_view) const override { return false; }
  void LoadEffect(sw::fx::TKepParticleEffect& effect, std::string_view file) override {
    sw::fx::LoadEffectFromFolder(effect, folder_, file);
  }
  bool HasSurface(std::string_view) const override { return false; }
  std::optional<int> FontIndex(std::string_view) const override { return std::nullopt; }
  void Report(std::string_view) override {}
  sw::ui::RandomGenerator& Random() override { return random_; }

 private:
  sw::media::TFileFolder folder_;
  sw::ui::RandomGenerator& random_;
};

TFishkaTypes MakeTypes() {
  TFishkaTypes types(2);
  types[0].Name = "Ring";
  types[0].PieceCount = 3;
  types[0].ColorCount = 3;
  types[1].Name = "Star";
  types[1].PieceCount = 2;
  types[1].ColorCount = 2;
  return types;
}

bool RefValid(const GamePlay& play, const FishRef& ref) {
  if (!ref.IsSet()) return true;
  const TFishkaLentas& belts = play.Level().Lentas;
  return ref.Belt >= 0 && ref.Belt < static_cast<int>(belts.size()) &&
         ref.Index < belts[ref.Belt].Count();
}

void CheckState(const GamePlay& play) {
  const PlayState& state = play.State();
  if (!RefValid(play, state.SelectedFish) || !RefValid(play, state.HoverFish)) __builtin_trap();
  for (const FishRef& ref : state.MarkedFishes) {
    if (!RefValid(play, ref)) __builtin_trap();
  }
  if (state.Level.ComboLevel < 0 || state.Level.ComboLevel > kMaxComboLevel) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const TFishkaTypes types = MakeTypes();
  GamePlayParams params;
  params.BornPeriod = 20;
  params.PlusTile = 5;
  params.DownComboTime = 300;
  sw::ui::RandomGenerator random(1);
  SilentGameplayEvents events;
  SquarePictures pictures;
  NoEffectFiles effects(random);
  GamePlay play(types, params, random, pictures, events);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    if (!play.LoadLevelFromBytes(text, "Level1.xml", effects, 0)) return 0;
  } catch (const std::runtime_error&) {
    if (!play.Level().Lentas.empty() || play.Level().CompleteFishCount != 0) __builtin_trap();
    return 0;
  }
  for (const LevelFish& fish : play.Level().LevelFishes) {
    if (fish.Type < 0 || fish.Type >= 2 || fish.Colour < 0 ||
        fish.Colour >= types[fish.Type].ColorCount) {
      __builtin_trap();
    }
  }
  int32_t now = 0;
  for (int tick = 0; tick < 400; ++tick) {
    if (play.State().Outcome == LevelOutcome::Lost) {
      now += 16;
      play.TickLoseTimer(now, 16);
      CheckState(play);
      continue;
    }
    if (tick % 8 == 0) {
      if (const std::optional<ScreenClick> click = ChooseBotClick(play, now)) {
        play.LeftMouseDownInGamePlay(click->X, click->Y, now);
        play.PressHelpElementButton(click->X, click->Y, now);
      } else if (const std::optional<BotMove> move = ChooseBotMove(play, now)) {
        play.LeftMouseDownInGamePlay(move->Source.X, move->Source.Y, now);
        play.LeftMouseDownInGamePlay(move->Target.X, move->Target.Y, now);
      }
    }
    now += 16;
    TickInput input;
    input.Now = now;
    input.Elapsed = 16;
    input.MouseX = 400;
    input.MouseY = 300;
    if (tick % 100 == 50) play.State().Mode = PlayMode::Strategic;
    play.TickGamePlayTimer(input);
    CheckState(play);
  }
  return 0;
}
