#include "gameplay/game_play.h"

#include <algorithm>
#include <cctype>

#include "engine/media/file_folder.h"
#include "engine/media/scrambling.h"
#include "gameplay/data_file_reading.h"
#include "gameplay/game_time.h"
#include "gameplay/level_file.h"

namespace sw::gameplay {

namespace {

const platform::Rect kComboMeterArea{0, 167, 38, 429};
const platform::Rect kFinishBarArea{116, 4, 683, 34};

bool IsPngName(const std::string& name) {
  if (name.size() < 3) return false;
  std::string tail = name.substr(name.size() - 3);
  for (char& ch : tail) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return tail == "png";
}

}  // namespace

GamePlay::GamePlay(const TFishkaTypes& types, const GamePlayParams& params,
                   ui::RandomGenerator& random, GamePictures& pictures, GameplayEvents& events)
    : types_(types), params_(params), random_(random), pictures_(pictures), events_(events) {}

const TFish& GamePlay::Fish(const FishRef& ref) const {
  return state_.Level.Lentas[ref.Belt].Fishkas[ref.Index];
}

TFish& GamePlay::Fish(const FishRef& ref) {
  return state_.Level.Lentas[ref.Belt].Fishkas[ref.Index];
}

bool GamePlay::LoadLevelFromXML(media::TFileFolder& folder, std::string_view name,
                                EffectSources& effects, int32_t now) {
  const int index = folder.IndexOfFile(name);
  if (index < 0) return true;
  return LoadLevelFromBytes(folder.ReadFile(index).Text(), name, effects, now);
}

bool GamePlay::LoadLevelFromBytes(std::string_view bytes, std::string_view name,
                                  EffectSources& effects, int32_t now) {
  const std::string text = PlainOrUnscrambled(bytes);
  if (!media::IsPlainText(text)) {
    bad_data_ = true;
    return false;
  }
  const auto document = ParseDataFile(text, name);
  const LevelReadContext context{params_, types_,    state_.Player.SpeedMultiplier,
                                 effects, pictures_, now};
  LevelFile file = ReadLevelFile(document->GetTag(0), name, context);

  const std::vector<std::string> previous = std::move(state_.Level.Pictures);
  ResetLevel(now);
  state_.Level = std::move(file.Level);
  for (const LevelSound& sound : file.Sounds) {
    events_.AddLevelSound(sound.Name, sound.Period, sound.WorkPeriod, sound.PausePeriod);
  }
  ReplacePictures(previous);
  RefreshLabels();
  state_.Level.StartTime = AddTime(now, 2000);
  return true;
}

void GamePlay::ResetLevel(int32_t now) {
  events_.ClearGameEffects();
  events_.RemoveSoundEvents();
  events_.SetProperty("WGame_BHint", "Left", "-719");
  events_.SetProperty("WGame_BHint", "Top", "519");
  state_.Level = TLevel{};
  state_.Level.StartTime = now;
  state_.SelectedFish = {};
  state_.HoverFish = {};
  state_.MarkedFishes.clear();
  state_.GroupMarked = false;
  state_.ComboDecayTime = 0;
  state_.Outcome = LevelOutcome::Running;
  state_.Counts = {};
  state_.HelpElementWindowArmed = true;
  state_.LoseSpeed = 0;
}

void GamePlay::ReplacePictures(const std::vector<std::string>& previous) {
  std::vector<std::string> released = previous;
  const std::vector<std::string>& needed = state_.Level.Pictures;
  std::erase_if(released, [&](const std::string& name) {
    return std::find(needed.begin(), needed.end(), name) != needed.end();
  });
  for (const std::string& name : needed) {
    if (!pictures_.Holds(name)) pictures_.LoadPicture(name, IsPngName(name));
  }
  for (const std::string& name : released) pictures_.ReleasePicture(name);
}

void GamePlay::RefreshLabels() {
  const bool action = state_.Mode == PlayMode::Action;
  const PlayerStanding& player = state_.Player;
  events_.SetProperty("WGame_LScoreCount", "Caption",
                      std::to_string(action ? player.ActionScore : player.StrategicScore));
  events_.SetProperty("WGame_LLevelCount", "Caption",
                      std::to_string(action ? player.ActionLevel : player.StrategicLevel));
}

void GamePlay::AddScore(int32_t points) {
  int32_t& score =
      state_.Mode == PlayMode::Action ? state_.Player.ActionScore : state_.Player.StrategicScore;
  score = AddTime(score, points);
  RefreshLabels();
}

int GamePlay::ComboMultiplier() const {
  const int32_t combo = state_.Level.ComboLevel;
  if (combo >= 201) return 4;
  if (combo >= 138) return 3;
  if (combo >= 74) return 2;
  return 1;
}

void GamePlay::TickGamePlayTimer(const TickInput& input) {
  if (state_.Mode == PlayMode::Action) {
    TickLentasTimer(input);
  } else {
    TickStrategicLentasTimer(input);
  }
  TickLentasMovePiecesTimer(input.Now, input.Elapsed);
  ChangeMarkedFishkaOn(input.MouseX, input.MouseY);
  TickComboDecay(input.Now);
}

void GamePlay::TickComboDecay(int32_t now) {
  if (now <= state_.ComboDecayTime) return;
  state_.Level.ComboLevel = std::max(0, state_.Level.ComboLevel - 1);
  state_.ComboDecayTime = AddTime(now, params_.DownComboTime);
  events_.Redraw(kComboMeterArea);
}

void GamePlay::ShiftTimes(int32_t pause) {
  for (TFishkaLenta& belt : state_.Level.Lentas) {
    for (TFish& piece : belt.Fishkas) piece.StartTime = AddTime(piece.StartTime, pause);
  }
  state_.Level.StartTime = AddTime(state_.Level.StartTime, pause);
}

int32_t GamePlay::FinishBarTipX() const {
  const TLevel& level = state_.Level;
  // A level without a goal shows a full bar rather than dividing by nothing.
  if (level.CompleteFishCount <= 0) return 118 + 564;
  return RoundToInt(static_cast<double>(level.CompletedFishes) * 564 / level.CompleteFishCount) +
         118;
}

void GamePlay::GrowFinishBar(int32_t before, int32_t now) {
  state_.Level.FinishBarStartTime = now;
  state_.Level.FinishBarStartValue = before;
  events_.Redraw(kFinishBarArea);
  StartEffect("FinishBarBlick", "efFinishBarLight.xml", FinishBarTipX(), 25, now);
}

void GamePlay::BallArrived(int32_t now) {
  TLevel& level = state_.Level;
  events_.PlaySoundEvent("ChickenIncFinishBar");
  const int32_t before = level.CompletedFishes;
  level.CompletedFishes = std::min(AddTime(before, 1), level.CompleteFishCount);
  state_.Counts.BallsArrived = AddTime(state_.Counts.BallsArrived, 1);
  GrowFinishBar(before, now);
  CheckGoal(now);
}

void GamePlay::StartEffect(std::string name, std::string file, double x, double y, int32_t start) {
  EffectStart effect;
  effect.Name = std::move(name);
  effect.File = std::move(file);
  effect.X = RoundToInt(x);
  effect.Y = RoundToInt(y);
  effect.Start = start;
  events_.StartGameEffect(effect);
}

}  // namespace sw::gameplay
