// Level files of any bytes: a level either loads whole or fails with its error and leaves the
// running level as it was; whatever loads is then played for a few seconds by the bot, run off
// the belts when it is lost, and every piece reference the rules keep must stay on the field.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/core/random.h"
#include "engine/data/file_folder.h"
#include "engine/fx/effect_folder.h"
#include "gameplay/game_params.h"
#include "gameplay/game_play.h"
#include "gameplay/level_bot.h"
#include "gameplay/piece_types.h"
#include "gameplay/silent_gameplay_events.h"

namespace {

using namespace sw::gameplay;
namespace data = sw::data;

// Every picture reports a size of 30 plus the length of its name wide and 50 high. For example,
// "Ring.png" is 38 x 50. No picture is ever held, and loading or releasing one does nothing.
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
  // The folder has no entries, and HasFile answers false for every name, so any LoadEffect call
  // looks in an empty folder.
  explicit NoEffectFiles(sw::core::RandomGenerator& random)
      : folder_(sw::data::FileFolder::CreateEmptyFolder("none.zxc")), random_(random) {}
  bool HasFile(std::string_view) const override { return false; }
  void LoadEffect(sw::fx::ParticleEffect& effect, std::string_view file) override {
    sw::fx::LoadEffectFromFolder(effect, folder_, file);
  }
  bool HasSurface(std::string_view) const override { return false; }
  std::optional<int> FontIndex(std::string_view) const override { return std::nullopt; }
  void Report(std::string_view) override {}
  sw::core::RandomGenerator& Random() override { return random_; }

 private:
  sw::data::FileFolder folder_;
  // This holds only a reference, so the generator given to the constructor must outlive the
  // object. The entry point shares one generator between this object and GamePlay.
  sw::core::RandomGenerator& random_;
};

// The level-piece check in the entry point depends on these values: type indices are 0 and 1, Ring
// allows colours 0 to 2 and Star allows 0 and 1.
PieceTypes MakeTypes() {
  PieceTypes types(2);
  types[0].name = "Ring";
  types[0].piece_count = 3;
  types[0].color_count = 3;
  types[1].name = "Star";
  types[1].piece_count = 2;
  types[1].color_count = 2;
  return types;
}

// An unset reference always passes. A set one passes only if its belt is one of the loaded belts
// and its index is below that belt's count.
bool RefValid(const GamePlay& play, const PieceRef& ref) {
  if (!ref.IsSet()) return true;
  const Belts& belts = play.Level().belts;
  return ref.belt >= 0 && ref.belt < static_cast<int>(belts.size()) &&
         ref.index < belts[ref.belt].Count();
}

void CheckState(const GamePlay& play) {
  const PlayState& state = play.State();
  if (!RefValid(play, state.selected_piece) || !RefValid(play, state.hover_piece)) __builtin_trap();
  for (const PieceRef& ref : state.marked_pieces) {
    if (!RefValid(play, ref)) __builtin_trap();
  }
  // The combo level must stay within 0 to kMaxComboLevel, inclusive.
  if (state.level.combo_level < 0 || state.level.combo_level > kMaxComboLevel) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The types are built once and shared by every run.
  static const PieceTypes types = MakeTypes();
  GamePlayParams params;
  params.born_period = 20;
  params.plus_tile = 5;
  params.down_combo_time = 300;
  sw::core::RandomGenerator random(1);
  SilentGameplayEvents events;
  SquarePictures pictures;
  NoEffectFiles effects(random);
  GamePlay play(types, params, random, pictures, events);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    // If the load returns false, the run ends with no checks. If it throws, the level must be left
    // with no belts and a complete_piece_count of zero.
    if (!play.LoadLevelFromBytes(text, "Level1.xml", effects, 0)) return 0;
  } catch (const std::runtime_error&) {
    if (!play.Level().belts.empty() || play.Level().complete_piece_count != 0) __builtin_trap();
    return 0;
  }
  // Each allowed piece must name type 0 or 1, with a colour below that type's color_count.
  for (const LevelPiece& allowed : play.Level().level_pieces) {
    if (allowed.type < 0 || allowed.type >= 2 || allowed.colour < 0 ||
        allowed.colour >= types[allowed.type].color_count) {
      __builtin_trap();
    }
  }
  int32_t now = 0;
  // 400 ticks of 16 ms give 6.4 seconds of game time.
  for (int tick = 0; tick < 400; ++tick) {
    // Once the level is lost, only the lose timer advances and the bot makes no move.
    if (play.State().outcome == LevelOutcome::Lost) {
      now += 16;
      play.TickLoseTimer(now, 16);
      CheckState(play);
      continue;
    }
    // The bot acts every eighth tick, which is every 128 ms. A click is sent both as a mouse press
    // and as a help-button press. Otherwise a move is sent as two presses, first the source and
    // then the target.
    if (tick % 8 == 0) {
      if (const std::optional<ScreenClick> click = ChooseBotClick(play, now)) {
        play.LeftMouseDownInGamePlay(click->x, click->y, now);
        play.PressHelpElementButton(click->x, click->y, now);
      } else if (const std::optional<BotMove> move = ChooseBotMove(play, now)) {
        play.LeftMouseDownInGamePlay(move->source.x, move->source.y, now);
        play.LeftMouseDownInGamePlay(move->target.x, move->target.y, now);
      }
    }
    now += 16;
    TickInput input;
    input.now = now;
    input.elapsed = 16;
    input.mouse_x = 400;
    input.mouse_y = 300;
    // On ticks 50, 150, 250 and 350 the mode is forced to Strategic before the timer runs.
    if (tick % 100 == 50) play.State().mode = PlayMode::Strategic;
    play.TickGamePlayTimer(input);
    CheckState(play);
  }
  return 0;
}
