// starweave-tool level: play a level without a window, on a virtual clock, by replayed clicks
// or by the bot, and print what came of it.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/tool_commands.h"
#include "engine/fx/effect_folder.h"
#include "engine/fx/piecewise_func.h"
#include "engine/media/file_folder.h"
#include "engine/ui/random.h"
#include "gameplay/fishka_types.h"
#include "gameplay/game_params.h"
#include "gameplay/game_play.h"
#include "gameplay/level_bot.h"

namespace sw::tool {

namespace {

using gameplay::GamePlay;

// Pieces have no pictures here: each counts as the smallest extent a piece takes on the path.
constexpr gameplay::PictureSize kPieceSize{47, 47};
// The bot is no faster than a quick player: one move, two clicks, at most this often.
constexpr int32_t kBotMoveInterval = 500;

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::system_error(errno, std::generic_category(), path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int32_t ParseNumber(const std::string& text, const std::string& what) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < 0) {
    throw UsageError(what + " must be a whole number of at least 0");
  }
  return value;
}

struct Click {
  int32_t time = 0;
  int32_t x = 0;
  int32_t y = 0;
};

std::vector<Click> ReadClicks(const std::string& path) {
  std::istringstream lines(ReadWholeFile(path));
  std::vector<Click> clicks;
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::istringstream words(line);
    Click click;
    std::string rest;
    if (!(words >> click.time >> click.x >> click.y) || (words >> rest)) {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": expected TIME X Y");
    }
    clicks.push_back(click);
  }
  std::stable_sort(clicks.begin(), clicks.end(),
                   [](const Click& a, const Click& b) { return a.time < b.time; });
  return clicks;
}

class ToolPictures : public gameplay::GamePictures {
 public:
  gameplay::PictureSize SizeOf(std::string_view) const override { return kPieceSize; }
  bool Holds(std::string_view) const override { return true; }
  void LoadPicture(std::string_view, bool) override {}
  void ReleasePicture(std::string_view) override {}
};

class ToolEffectSources : public gameplay::EffectSources {
 public:
  ToolEffectSources(media::TFileFolder& folder, ui::RandomGenerator& random)
      : folder_(folder), random_(random) {}
  bool HasFile(std::string_view file) const override { return folder_.IndexOfFile(file) >= 0; }
  void LoadEffect(fx::TKepParticleEffect& effect, std::string_view file) override {
    fx::LoadEffectFromFolder(effect, folder_, file);
  }
  bool HasSurface(std::string_view) const override { return true; }
  std::optional<int> FontIndex(std::string_view) const override { return 0; }
  void Report(std::string_view message) override {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  }
  ui::RandomGenerator& Random() override { return random_; }

 private:
  media::TFileFolder& folder_;
  ui::RandomGenerator& random_;
};

// Sounds and labels go nowhere; an effect that posts a message when it ends posts it when its
// flight would have ended.
class ToolEvents : public gameplay::GameplayEvents {
 public:
  struct Message {
    int32_t time;
    std::string text;
  };

  void PlaySoundEvent(std::string_view) override {}
  void ScheduleSoundEvent(std::string_view, int32_t) override {}
  void AddLevelSound(std::string_view, int32_t, int32_t, int32_t) override {}
  void RemoveSoundEvents() override {}
  void StopAllSounds() override {}
  void StartGameEffect(const gameplay::EffectStart& effect) override {
    if (effect.Message.empty()) return;
    fx::TKepPiecewiseFunc flight;
    flight.SetScript(effect.Script);
    messages.push_back({gameplay::AddTime(effect.Start, flight.TotalDuration()), effect.Message});
  }
  void ClearGameEffects() override { messages.clear(); }
  void SetProperty(std::string_view, std::string_view, std::string_view) override {}
  void Redraw(const platform::Rect&) override {}

  std::vector<Message> messages;
};

struct LevelRun {
  std::string level, types, params, archive;
  gameplay::PlayMode mode = gameplay::PlayMode::Action;
  uint32_t seed = 1;
  int32_t run = 600000;
  int32_t step = 16;
  bool bot = false;
  std::string clicks;
};

LevelRun ParseArguments(const ToolArgs& args) {
  LevelRun run;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool takes_value = arg == "--types" || arg == "--params" || arg == "--archive" ||
                             arg == "--mode" || arg == "--seed" || arg == "--run" ||
                             arg == "--step" || arg == "--clicks";
    if (takes_value && i + 1 == args.size()) throw UsageError("missing value for " + arg);
    if (arg == "--types") {
      run.types = args[++i];
    } else if (arg == "--params") {
      run.params = args[++i];
    } else if (arg == "--archive") {
      run.archive = args[++i];
    } else if (arg == "--mode") {
      const std::string& mode = args[++i];
      if (mode != "action" && mode != "strategic") {
        throw UsageError("--mode is action or strategic");
      }
      run.mode = mode == "action" ? gameplay::PlayMode::Action : gameplay::PlayMode::Strategic;
    } else if (arg == "--seed") {
      run.seed = static_cast<uint32_t>(ParseNumber(args[++i], "--seed"));
    } else if (arg == "--run") {
      run.run = ParseNumber(args[++i], "--run");
    } else if (arg == "--step") {
      run.step = ParseNumber(args[++i], "--step");
    } else if (arg == "--clicks") {
      run.clicks = args[++i];
    } else if (arg == "--bot") {
      run.bot = true;
    } else if (arg.starts_with("--") || !run.level.empty()) {
      throw UsageError("unexpected argument " + arg);
    } else {
      run.level = arg;
    }
  }
  if (run.level.empty()) throw UsageError("expects a level file");
  if (run.types.empty() || run.params.empty()) throw UsageError("expects --types and --params");
  if (run.step == 0) throw UsageError("--step must be above 0");
  return run;
}

const char* OutcomeName(gameplay::LevelOutcome outcome) {
  switch (outcome) {
    case gameplay::LevelOutcome::Won:
      return "won";
    case gameplay::LevelOutcome::Lost:
      return "lost";
    case gameplay::LevelOutcome::Running:
      break;
  }
  return "running";
}

void PressAndBot(GamePlay& play, const LevelRun& run, const std::vector<Click>& clicks,
                 size_t& next_click, int32_t now, int32_t until, gameplay::ScreenClick& mouse,
                 int32_t& next_move) {
  for (; next_click < clicks.size() && clicks[next_click].time < until; ++next_click) {
    mouse = {clicks[next_click].x, clicks[next_click].y};
    if (!play.Level().LevelStopped) play.LeftMouseDownInGamePlay(mouse.X, mouse.Y, now);
  }
  if (!run.bot || play.Level().LevelStopped || now < next_move) return;
  const std::optional<gameplay::BotMove> move = gameplay::ChooseBotMove(play, now);
  if (!move) return;
  next_move = now + kBotMoveInterval;
  // A selection left over from the last move is dropped first, as a player would.
  play.RightMouseDownInGamePlay();
  play.LeftMouseDownInGamePlay(move->Source.X, move->Source.Y, now);
  play.LeftMouseDownInGamePlay(move->Target.X, move->Target.Y, now);
  mouse = move->Target;
}

// Lost, or won with every breaking piece gone.
bool Ended(const GamePlay& play) {
  if (play.State().Outcome == gameplay::LevelOutcome::Lost) return true;
  if (!play.Level().LevelStopped) return false;
  for (const gameplay::TFishkaLenta& belt : play.Level().Lentas) {
    for (const gameplay::TFish& piece : belt.Fishkas) {
      if (piece.IsDying()) return false;
    }
  }
  return true;
}

int RunLevel(const ToolArgs& args) {
  const LevelRun run = ParseArguments(args);
  gameplay::TFishkaTypes types;
  gameplay::ReadFishkaTypes(ReadWholeFile(run.types), types);
  const gameplay::GamePlayParams params = gameplay::LoadGameParams(run.params);
  media::TFileFolder folder = run.archive.empty()
                                  ? media::TFileFolder::CreateEmptyFolder("none.zxc")
                                  : media::TFileFolder::OpenFolder(run.archive);
  ui::RandomGenerator random(run.seed);
  ToolPictures pictures;
  ToolEvents events;
  ToolEffectSources effects(folder, random);
  GamePlay play(types, params, random, pictures, events);
  play.State().Mode = run.mode;

  int32_t now = 0;
  const std::string name = std::filesystem::path(run.level).filename().string();
  if (!play.LoadLevelFromBytes(ReadWholeFile(run.level), name, effects, now)) {
    throw std::runtime_error(run.level + ": the level cannot be unscrambled");
  }
  const std::vector<Click> clicks =
      run.clicks.empty() ? std::vector<Click>{} : ReadClicks(run.clicks);
  size_t next_click = 0;
  gameplay::ScreenClick mouse{-1000, -1000};
  int32_t next_move = 0;
  while (now < run.run && !Ended(play)) {
    const int32_t step = std::min(run.step, run.run - now);
    PressAndBot(play, run, clicks, next_click, now, now + step, mouse, next_move);
    now += step;
    gameplay::TickInput input;
    input.Now = now;
    input.Elapsed = step;
    input.MouseX = mouse.X;
    input.MouseY = mouse.Y;
    play.TickGamePlayTimer(input);
    for (size_t i = 0; i < events.messages.size();) {
      if (events.messages[i].time > now) {
        ++i;
        continue;
      }
      const std::string text = events.messages[i].text;
      events.messages.erase(events.messages.begin() + static_cast<std::ptrdiff_t>(i));
      if (text == "CheckLevelComplete") play.BallArrived(now);
    }
  }

  const gameplay::PlayState& state = play.State();
  const int32_t score = run.mode == gameplay::PlayMode::Action ? state.Player.ActionScore
                                                               : state.Player.StrategicScore;
  std::printf("births %d\ncompletions %d\nscore %d\ncombo %d\nmax_combo %d\noutcome %s\n",
              state.Counts.Births, state.Counts.Completions, score, play.Level().ComboLevel,
              state.Counts.MaxCombo, OutcomeName(state.Outcome));
  std::printf("time_ms %d\n", now);
  for (size_t b = 0; b < play.Level().Lentas.size(); ++b) {
    std::printf("belt%zu_pieces %d\n", b + 1, play.Level().Lentas[b].Count());
  }
  return 0;
}

const ToolCommandRegistration kLevel(
    {"level",
     "LEVEL --types FILE --params FILE [--archive ARCHIVE] [--mode action|strategic] "
     "[--seed N] [--run MS] [--step MS] [--bot] [--clicks FILE]",
     RunLevel});

}  // namespace

}  // namespace sw::tool
