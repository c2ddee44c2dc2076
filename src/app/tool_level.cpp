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
#include "engine/core/random.h"
#include "engine/data/file_folder.h"
#include "engine/fx/effect_folder.h"
#include "engine/fx/piecewise_func.h"
#include "gameplay/game_params.h"
#include "gameplay/game_play.h"
#include "gameplay/level_bot.h"
#include "gameplay/piece_types.h"
#include "platform/safe_file.h"

namespace sw::tool {

namespace {

using gameplay::GamePlay;

// Pieces have no pictures here: each counts as the smallest extent a piece takes on the path.
constexpr gameplay::PictureSize kPieceSize{47, 47};
// The bot is no faster than a quick player: one move, two clicks, at most this often.
constexpr int32_t kBotMoveInterval = 500;

// Rejects negative values, trailing text, empty text and anything beyond int32_t.
int32_t ParseNumber(const std::string& text, const std::string& what) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < 0) {
    throw UsageError(what + " must be a whole number of at least 0");
  }
  return value;
}

// One replayed press: its time in milliseconds and its screen position.
struct Click {
  int32_t time = 0;
  int32_t x = 0;
  int32_t y = 0;
};

// Reads one "TIME X Y" per line, dropping a trailing carriage return and skipping blank lines. A
// malformed line or an extra word fails with the file name and line number. The stable sort orders
// clicks by time and keeps file order among clicks with equal times.
std::vector<Click> ReadClicks(const std::string& path) {
  std::istringstream lines(platform::ReadWholeFile(path));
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

// Every picture counts as present and as kPieceSize, and loading and releasing do nothing.
class ToolPictures : public gameplay::GamePictures {
 public:
  gameplay::PictureSize SizeOf(std::string_view) const override { return kPieceSize; }
  bool Holds(std::string_view) const override { return true; }
  void LoadPicture(std::string_view, bool) override {}
  void ReleasePicture(std::string_view) override {}
};

// Effects are read from the archive, every surface is reported as present and every font as index
// 0. The random generator handed out here is the one the game itself was given.
class ToolEffectSources : public gameplay::EffectSources {
 public:
  ToolEffectSources(data::FileFolder& folder, core::RandomGenerator& random)
      : folder_(folder), random_(random) {}
  bool HasFile(std::string_view file) const override { return folder_.IndexOfFile(file) >= 0; }
  void LoadEffect(fx::ParticleEffect& effect, std::string_view file) override {
    fx::LoadEffectFromFolder(effect, folder_, file);
  }
  bool HasSurface(std::string_view) const override { return true; }
  std::optional<int> FontIndex(std::string_view) const override { return 0; }
  void Report(std::string_view message) override {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  }
  core::RandomGenerator& Random() override { return random_; }

 private:
  data::FileFolder& folder_;
  core::RandomGenerator& random_;
};

// Sounds, labels, the player file and the logs go nowhere. An effect that posts a message or
// adds points when it ends does so when its flight would have ended; effects that do not fly
// end as they start. The next level is looked for in the archive and beside the level file.
class ToolEvents : public gameplay::GameplayEvents {
 public:
  // A pending end of an effect: at the given time its message is acted on and its points are
  // added.
  struct Ending {
    int32_t time;
    std::string message;
    int32_t points;
  };

  ToolEvents(const data::FileFolder& folder, std::filesystem::path level_folder)
      : folder_(folder), level_folder_(std::move(level_folder)) {}

  void PlaySoundEvent(std::string_view) override {}
  void ScheduleSoundEvent(std::string_view, int32_t) override {}
  void AddLevelSound(std::string_view, int32_t, int32_t, int32_t) override {}
  void RemoveSoundEvents() override {}
  void StopAllSounds() override {}
  // Effects with neither a message nor points are ignored. With a script, the end is the start
  // plus the flight's total duration; without one, it is the start itself.
  void StartGameEffect(const gameplay::EffectStart& effect) override {
    if (effect.message.empty() && effect.points == 0) return;
    int32_t end = effect.start;
    if (!effect.script.empty()) {
      fx::PiecewiseFunc flight;
      flight.SetScript(effect.script);
      end = gameplay::AddTime(effect.start, flight.TotalDuration());
    }
    endings.push_back({end, effect.message, effect.points});
  }
  void ClearGameEffects() override { endings.clear(); }
  void SetProperty(std::string_view, std::string_view, std::string_view) override {}
  void Redraw(const core::Rect&) override {}
  // A name counts as present when it is an archive entry or a regular file beside the level file.
  // The error_code overload makes a filesystem error count as absent instead of throwing.
  bool HasFile(std::string_view name) const override {
    std::error_code error;
    return folder_.IndexOfFile(name) >= 0 ||
           std::filesystem::is_regular_file(level_folder_ / std::string(name), error);
  }
  void SavePlayer() override {}
  void WriteLevelStatistics(const gameplay::LevelStatistics&) override {}
  void WriteLastDefenceRing(int32_t, double) override {}
  // Only the last screen shown is kept; the main loop reads it to stop the run or to close the
  // help window.
  void ShowLevelScreen(gameplay::LevelScreen shown) override { screen = shown; }

  std::vector<Ending> endings;
  std::optional<gameplay::LevelScreen> screen;

 private:
  const data::FileFolder& folder_;
  std::filesystem::path level_folder_;
};

// Defaults: 600000 ms (ten minutes) of play in 16 ms steps, seed 1, one defence ring and no help
// elements.
struct LevelRun {
  std::string level, types, params, archive;
  gameplay::PlayMode mode = gameplay::PlayMode::Action;
  uint32_t seed = 1;
  int32_t run = 600000;
  int32_t step = 16;
  bool bot = false;
  std::string clicks;
  int32_t rings = 1;
  int32_t help_elements = 0;
};

LevelRun ParseArguments(const ToolArgs& args) {
  LevelRun run;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool takes_value = arg == "--types" || arg == "--params" || arg == "--archive" ||
                             arg == "--mode" || arg == "--seed" || arg == "--run" ||
                             arg == "--step" || arg == "--clicks" || arg == "--rings" ||
                             arg == "--help-elements";
    // The value check comes before the ++i in each branch, so an option at the end cannot read
    // past the arguments.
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
    } else if (arg == "--rings") {
      run.rings = ParseNumber(args[++i], "--rings");
      if (run.rings > gameplay::kMaxDefenceRings) throw UsageError("--rings is at most 3");
    } else if (arg == "--help-elements") {
      run.help_elements = ParseNumber(args[++i], "--help-elements");
      if (run.help_elements > gameplay::kMaxHelpElements) {
        throw UsageError("--help-elements is at most 5");
      }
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
  // A step of 0 would never advance the clock, so the run would never end.
  if (run.step == 0) throw UsageError("--step must be above 0");
  return run;
}

// Won and Completed both print as "won"; Running, and any value not listed, prints as "running".
const char* OutcomeName(gameplay::LevelOutcome outcome) {
  switch (outcome) {
    case gameplay::LevelOutcome::Won:
    case gameplay::LevelOutcome::Completed:
      return "won";
    case gameplay::LevelOutcome::Lost:
      return "lost";
    case gameplay::LevelOutcome::Running:
      break;
  }
  return "running";
}

// First replays every click due before until, all pressed at now, so with 16 ms steps the clicks
// at 0 to 15 ms land at 0. The mouse follows each click even while the level is stopped. The bot
// then acts only when enabled, the level is running and now has reached next_move. A help-element
// click is preferred over a move.
void PressAndBot(GamePlay& play, const LevelRun& run, const std::vector<Click>& clicks,
                 size_t& next_click, int32_t now, int32_t until, gameplay::ScreenClick& mouse,
                 int32_t& next_move) {
  for (; next_click < clicks.size() && clicks[next_click].time < until; ++next_click) {
    mouse = {clicks[next_click].x, clicks[next_click].y};
    if (!play.Level().level_stopped) play.LeftMouseDownInGamePlay(mouse.x, mouse.y, now);
  }
  if (!run.bot || play.Level().level_stopped || now < next_move) return;
  if (const std::optional<gameplay::ScreenClick> click = gameplay::ChooseBotClick(play, now)) {
    // As the game window takes a press: the field first, then the help-element button.
    next_move = now + kBotMoveInterval;
    mouse = *click;
    play.LeftMouseDownInGamePlay(click->x, click->y, now);
    play.PressHelpElementButton(click->x, click->y, now);
    return;
  }
  const std::optional<gameplay::BotMove> move = gameplay::ChooseBotMove(play, now);
  if (!move) return;
  next_move = now + kBotMoveInterval;
  // A selection left over from the last move is dropped first, as a player would.
  play.RightMouseDownInGamePlay();
  play.LeftMouseDownInGamePlay(move->source.x, move->source.y, now);
  play.LeftMouseDownInGamePlay(move->target.x, move->target.y, now);
  mouse = move->target;
}

// Won and moved on, or lost with every piece run off.
bool Ended(const std::optional<gameplay::LevelScreen>& screen) {
  // An empty screen compares unequal to each of these values, so a run with no screen shown has
  // not ended.
  return screen == gameplay::LevelScreen::BetweenLevels ||
         screen == gameplay::LevelScreen::GameComplete || screen == gameplay::LevelScreen::GameOver;
}

const char* ScreenName(const std::optional<gameplay::LevelScreen>& screen) {
  if (screen == gameplay::LevelScreen::BetweenLevels) return "between_levels";
  if (screen == gameplay::LevelScreen::GameComplete) return "game_complete";
  if (screen == gameplay::LevelScreen::GameOver) return "game_over";
  return "none";
}

// "Level7.xml" is level 7; a level file named otherwise plays as level 1.
int32_t LevelNumberOf(const std::string& name) {
  // "Level7.xml" has size 10, so substr(5, 1) gives "7". "Level.xml" is too short and gives 1, and
  // "Level0.xml" parses as 0, which also falls back to 1.
  const std::string digits = name.size() > 9 && name.starts_with("Level") && name.ends_with(".xml")
                                 ? name.substr(5, name.size() - 9)
                                 : "";
  int32_t number = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, number);
  return error == std::errc() && stop == end && number > 0 ? number : 1;
}

// Prints "key value" lines; the score is the action score or the strategic score, depending on the
// mode.
void PrintSummary(const GamePlay& play, gameplay::PlayMode mode, int32_t now, double speed_before,
                  const std::optional<gameplay::LevelScreen>& screen) {
  const gameplay::PlayState& state = play.State();
  const gameplay::PlayCounts& counts = state.counts;
  const int32_t score =
      mode == gameplay::PlayMode::Action ? state.player.action_score : state.player.strategic_score;
  std::printf("births %d\ncompletions %d\nscore %d\ncombo %d\nmax_combo %d\noutcome %s\n",
              counts.births, counts.completions, score, play.Level().combo_level, counts.max_combo,
              OutcomeName(state.outcome));
  std::printf("time_ms %d\n", now);
  for (size_t b = 0; b < play.Level().belts.size(); ++b) {
    std::printf("belt%zu_pieces %d\n", b + 1, play.Level().belts[b].Count());
  }
  std::printf("bombs %d\ncolor_bombs %d\nballs %d\ndragons %d\nrings_used %d\nhelp_elements %d\n",
              counts.bombs_fired, counts.color_bombs_fired, counts.balls_arrived,
              counts.dragons_fired, counts.rings_used, state.player.help_element_count);
  std::printf("groups_great %d\ngroups_excellent %d\ngroups_incredible %d\ngroups_fantastic %d\n",
              counts.group_rewards[gameplay::grGreat], counts.group_rewards[gameplay::grExcellent],
              counts.group_rewards[gameplay::grIncredible],
              counts.group_rewards[gameplay::grFantastic]);
  std::printf("speed_before %g\nspeed_after %g\nscreen %s\n", speed_before,
              state.player.speed_multiplier, ScreenName(screen));
}

int RunLevel(const ToolArgs& args) {
  const LevelRun run = ParseArguments(args);
  gameplay::PieceTypes types;
  gameplay::ReadPieceTypes(platform::ReadWholeFile(run.types), types);
  const gameplay::GamePlayParams params = gameplay::LoadGameParams(run.params);
  // Without an archive, an empty folder makes every archive lookup fail, so files are found only
  // beside the level.
  data::FileFolder folder = run.archive.empty() ? data::FileFolder::CreateEmptyFolder("none.zxc")
                                                : data::FileFolder::OpenFolder(run.archive);
  // This one generator, seeded from --seed, serves both the game and the effects it loads.
  core::RandomGenerator random(run.seed);
  ToolPictures pictures;
  const std::filesystem::path level_path(run.level);
  ToolEvents events(folder, level_path.parent_path());
  ToolEffectSources effects(folder, random);
  GamePlay play(types, params, random, pictures, events);
  play.State().mode = run.mode;
  const std::string name = level_path.filename().string();
  gameplay::PlayerStanding& player = play.State().player;
  // Both level numbers come from the file name, so the level plays as the same number in either
  // mode.
  player.action_level = player.strategic_level = LevelNumberOf(name);
  player.defence_ring_count = run.rings;
  player.help_element_count = run.help_elements;
  // Read before the level is loaded, to be printed against the value after the run.
  const double speed_before = player.speed_multiplier;

  int32_t now = 0;
  if (!play.LoadLevelFromBytes(platform::ReadWholeFile(run.level), name, effects, now)) {
    throw std::runtime_error(run.level + ": the level cannot be unscrambled");
  }
  const std::vector<Click> clicks =
      run.clicks.empty() ? std::vector<Click>{} : ReadClicks(run.clicks);
  size_t next_click = 0;
  // The mouse starts far off the screen until a click or a bot move places it.
  gameplay::ScreenClick mouse{-1000, -1000};
  int32_t next_move = 0;
  while (now < run.run && !Ended(events.screen)) {
    // The last step is shortened to land exactly on the limit: with run 1000 and step 16, the
    // final step is 8 ms.
    const int32_t step = std::min(run.step, run.run - now);
    // Once the level is lost, only the lose timer runs; pending clicks and the bot wait.
    if (play.State().outcome == gameplay::LevelOutcome::Lost) {
      now += step;
      play.TickLoseTimer(now, step);
      continue;
    }
    // Presses happen at the start of the step, before the clock advances and the game timer runs.
    PressAndBot(play, run, clicks, next_click, now, now + step, mouse, next_move);
    now += step;
    gameplay::TickInput input;
    input.now = now;
    input.elapsed = step;
    input.mouse_x = mouse.x;
    input.mouse_y = mouse.y;
    play.TickGamePlayTimer(input);
    // Endings due by now are applied and removed, and i stays put after an erase. The size is
    // reread on every pass, so endings added while these are applied are checked in the same step.
    for (size_t i = 0; i < events.endings.size();) {
      if (events.endings[i].time > now) {
        ++i;
        continue;
      }
      const ToolEvents::Ending ending = events.endings[i];
      events.endings.erase(events.endings.begin() + static_cast<std::ptrdiff_t>(i));
      if (ending.points != 0) play.AddScore(ending.points);
      // This message is what lets a flying effect count as a ball that has arrived.
      if (ending.message == "CheckLevelComplete") play.BallArrived(now);
    }
    // The help-element window would otherwise wait for a player, so it is closed and level
    // completion resumes at once.
    if (events.screen == gameplay::LevelScreen::HelpElementWindow) {
      // The player reads about help elements and closes the window at once.
      events.screen.reset();
      play.ResumeLevelComplete();
    }
  }
  // The summary is printed whether the run ended on a screen or on the time limit.
  PrintSummary(play, run.mode, now, speed_before, events.screen);
  return 0;
}

const ToolCommandRegistration kLevel(
    {"level",
     "LEVEL --types FILE --params FILE [--archive ARCHIVE] [--mode action|strategic] "
     "[--seed N] [--run MS] [--step MS] [--bot] [--clicks FILE] [--rings N] "
     "[--help-elements N]",
     RunLevel});

}  // namespace

}  // namespace sw::tool
