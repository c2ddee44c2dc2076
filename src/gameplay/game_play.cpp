/*
 * Carries the level lifecycle and bookkeeping of the belt rules: loading a level file and swapping
 * its pictures and sounds in, resetting per-level state, the score and level labels, the combo
 * meter and its decay, pause compensation and the finish bar. Each tick runs the action or the
 * strategic belt movement, then piece moves, the hover preview and combo decay, in that order.
 * Time sums go through AddTime so they saturate instead of wrapping.
 */
#include "gameplay/game_play.h"

#include <algorithm>
#include <cctype>

#include "engine/data/file_folder.h"
#include "engine/data/scrambling.h"
#include "gameplay/data_file_reading.h"
#include "gameplay/game_time.h"
#include "gameplay/level_file.h"

namespace sw::gameplay {

namespace {

const core::Rect kComboMeterArea{0, 167, 38, 429};
const core::Rect kFinishBarArea{116, 4, 683, 34};

// Compares the last three characters without regard to case, so "tile.PNG" counts as PNG; names
// shorter than three characters and every other ending load as JPEG.
bool IsPngName(const std::string& name) {
  if (name.size() < 3) return false;
  std::string tail = name.substr(name.size() - 3);
  for (char& ch : tail) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return tail == "png";
}

}  // namespace

GamePlay::GamePlay(const PieceTypes& types, const GamePlayParams& params,
                   core::RandomGenerator& random, GamePictures& pictures, GameplayEvents& events)
    : types_(types), params_(params), random_(random), pictures_(pictures), events_(events) {}

const Piece& GamePlay::PieceAt(const PieceRef& ref) const {
  return state_.level.belts[ref.belt].pieces[ref.index];
}

Piece& GamePlay::PieceAt(const PieceRef& ref) {
  return state_.level.belts[ref.belt].pieces[ref.index];
}

bool GamePlay::LoadLevelFromXML(data::FileFolder& folder, std::string_view name,
                                EffectSources& effects, int32_t now) {
  const int index = folder.IndexOfFile(name);
  if (index < 0) return true;
  return LoadLevelFromBytes(folder.ReadFile(index).Text(), name, effects, now);
}

bool GamePlay::LoadLevelFromBytes(std::string_view bytes, std::string_view name,
                                  EffectSources& effects, int32_t now) {
  const std::string text = PlainOrUnscrambled(bytes);
  // Text that is still not plain after PlainOrUnscrambled sets bad_data_ and returns before any
  // part of the running level is touched.
  if (!data::IsPlainText(text)) {
    bad_data_ = true;
    return false;
  }
  const auto document = ParseDataFile(text, name);
  const LevelReadContext context{params_, types_,    state_.player.speed_multiplier,
                                 effects, pictures_, now};
  // The whole level is read into a separate LevelFile before any state changes, so a GameDataError
  // thrown here leaves the current level intact.
  LevelFile file = ReadLevelFile(document->GetTag(0), name, context);

  // The old picture list is taken before ResetLevel clears the level record, so that
  // ReplacePictures can release what the new level no longer needs.
  const std::vector<std::string> previous = std::move(state_.level.pictures);
  ResetLevel(now);
  state_.level = std::move(file.level);
  for (const LevelSound& sound : file.sounds) {
    events_.AddLevelSound(sound.name, sound.period, sound.work_period, sound.pause_period);
  }
  ReplacePictures(previous);
  RefreshLabels();
  // This overrides the start time ResetLevel set to now, placing the level start 2000 ms ahead.
  state_.level.start_time = AddTime(now, 2000);
  return true;
}

void GamePlay::ResetLevel(int32_t now) {
  events_.ClearGameEffects();
  events_.RemoveSoundEvents();
  events_.SetProperty("WGame_BHint", "Left", "-719");
  events_.SetProperty("WGame_BHint", "Top", "519");
  state_.level = LevelRecord{};
  state_.level.start_time = now;
  state_.selected_piece = {};
  state_.hover_piece = {};
  state_.marked_pieces.clear();
  state_.group_marked = false;
  state_.combo_decay_time = 0;
  state_.outcome = LevelOutcome::Running;
  state_.counts = {};
  state_.help_element_window_armed = true;
  state_.lose_speed = 0;
}

// Pictures that both levels use are dropped from the release list, so they stay loaded; only
// missing needed pictures are loaded, and the release step comes after loading.
void GamePlay::ReplacePictures(const std::vector<std::string>& previous) {
  std::vector<std::string> released = previous;
  const std::vector<std::string>& needed = state_.level.pictures;
  std::erase_if(released, [&](const std::string& name) {
    return std::find(needed.begin(), needed.end(), name) != needed.end();
  });
  for (const std::string& name : needed) {
    if (!pictures_.Holds(name)) pictures_.LoadPicture(name, IsPngName(name));
  }
  for (const std::string& name : released) pictures_.ReleasePicture(name);
}

void GamePlay::RefreshLabels() {
  const bool action = state_.mode == PlayMode::Action;
  const PlayerStanding& player = state_.player;
  events_.SetProperty("WGame_LScoreCount", "Caption",
                      std::to_string(action ? player.action_score : player.strategic_score));
  events_.SetProperty("WGame_LLevelCount", "Caption",
                      std::to_string(action ? player.action_level : player.strategic_level));
}

void GamePlay::AddScore(int32_t points) {
  int32_t& score =
      state_.mode == PlayMode::Action ? state_.player.action_score : state_.player.strategic_score;
  score = AddTime(score, points);
  RefreshLabels();
}

// Thresholds on combo_level: 0 to 73 gives 1, 74 to 137 gives 2, 138 to 200 gives 3, and 201 or
// more gives 4.
int GamePlay::ComboMultiplier() const {
  const int32_t combo = state_.level.combo_level;
  if (combo >= 201) return 4;
  if (combo >= 138) return 3;
  if (combo >= 74) return 2;
  return 1;
}

void GamePlay::TickGamePlayTimer(const TickInput& input) {
  if (state_.mode == PlayMode::Action) {
    TickBeltsTimer(input);
  } else {
    TickStrategicBeltsTimer(input);
  }
  TickBeltsMovePiecesTimer(input.now, input.elapsed);
  ChangeMarkedPieceOn(input.mouse_x, input.mouse_y);
  TickComboDecay(input.now);
}

void GamePlay::TickComboDecay(int32_t now) {
  // With now 5000 and down_combo_time 300, the meter drops by one, never below zero, and the next
  // drop waits until 5300. A deadline left at 0 by a reset lets the first tick drop at once.
  if (now <= state_.combo_decay_time) return;
  state_.level.combo_level = std::max(0, state_.level.combo_level - 1);
  state_.combo_decay_time = AddTime(now, params_.down_combo_time);
  events_.Redraw(kComboMeterArea);
}

void GamePlay::ShiftTimes(int32_t pause) {
  for (Belt& belt : state_.level.belts) {
    for (Piece& piece : belt.pieces) piece.start_time = AddTime(piece.start_time, pause);
  }
  state_.level.start_time = AddTime(state_.level.start_time, pause);
}

int32_t GamePlay::FinishBarTipX() const {
  const LevelRecord& level = state_.level;
  // A level without a goal shows a full bar rather than dividing by nothing.
  if (level.complete_piece_count <= 0) return 118 + 564;
  // The bar spans 564 px starting at x 118; for example, 3 of 12 pieces gives 141 + 118 = 259.
  return RoundToInt(static_cast<double>(level.completed_pieces) * 564 /
                    level.complete_piece_count) +
         118;
}

void GamePlay::GrowFinishBar(int32_t before, int32_t now) {
  state_.level.finish_bar_start_time = now;
  state_.level.finish_bar_start_value = before;
  events_.Redraw(kFinishBarArea);
  StartEffect("FinishBarBlick", "efFinishBarLight.xml", FinishBarTipX(), 25, now);
}

void GamePlay::BallArrived(int32_t now) {
  LevelRecord& level = state_.level;
  events_.PlaySoundEvent("ChickenIncFinishBar");
  const int32_t before = level.completed_pieces;
  // Capped at the goal, so extra balls still count in balls_arrived and still play the bar effect
  // but never push completed_pieces past complete_piece_count.
  level.completed_pieces = std::min(AddTime(before, 1), level.complete_piece_count);
  state_.counts.balls_arrived = AddTime(state_.counts.balls_arrived, 1);
  GrowFinishBar(before, now);
  CheckGoal(now);
}

void GamePlay::StartEffect(std::string name, std::string file, double x, double y, int32_t start) {
  EffectStart effect;
  effect.name = std::move(name);
  effect.file = std::move(file);
  // Rounding is half to even, so 12.5 becomes 12 and 13.5 becomes 14.
  effect.x = RoundToInt(x);
  effect.y = RoundToInt(y);
  effect.start = start;
  events_.StartGameEffect(effect);
}

}  // namespace sw::gameplay
