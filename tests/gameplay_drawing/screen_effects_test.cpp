/*
 * Tests the ScreenEffects list through the fake effect sources. CreateEffectFromFile loads, places
 * and optionally starts an effect, and failures throw GameDataError without adding a record.
 * TickEffectsTimer ends effects that have finished or passed their end_time, deletes them and
 * passes each message to its callback. Repeating effects pause and restart instead of being
 * deleted. DeleteScreenEffect, Clear and SkipAll remove records with different callback rules. The
 * flight, preloaded, level and rule-driven starts build on the same list.
 */
#include "gameplay/drawing/screen_effects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/piecewise_func.h"
#include "gameplay/data_error.h"
#include "gameplay/drawing/effect_starts.h"
#include "gameplay/drawing/game_effect_templates.h"
#include "gameplay/gameplay_fakes.h"
#include "gameplay/move_script.h"

namespace sw::gameplay {
namespace {

using testing::EffectText;
using testing::FakeEffectSources;

// Each test gets fresh sources with two effect files, one list and an empty message log.
class ScreenEffectsTest : public ::testing::Test {
 protected:
  ScreenEffectsTest() {
    // efHalf finishes 500 ms after it starts: started at 1000, it is still listed at tick 1499 and
    // gone at 1500.
    sources_.AddFile("efHalf.xml", EffectText("0.5"));
    // efLong outlasts every tick used here, so it ends only through end_time, deletion, skipping
    // or clearing.
    sources_.AddFile("efLong.xml", EffectText("10"));
  }

  // The callback records every message an ending effect hands on, so tests can check which effects
  // were deleted through the normal path. The message defaults to empty.
  EffectFileOptions Options(std::string file, std::string message = {}) {
    EffectFileOptions options;
    options.name = "Test";
    options.file = std::move(file);
    options.message = std::move(message);
    options.callback = [this](const std::string& text) { messages_.push_back(text); };
    return options;
  }

  FakeEffectSources sources_;
  ScreenEffects effects_;
  std::vector<std::string> messages_;
};

TEST_F(ScreenEffectsTest, AnEffectIsLoadedPlacedAndStarted) {
  EffectFileOptions options = Options("efHalf.xml");
  options.x = 120;
  options.y = 80;
  options.surface = "Spark.png";
  sources_.surfaces.insert("Spark.png");
  // The returned reference is read only before the next create call.
  const ScreenEffect& effect = effects_.CreateEffectFromFile(sources_, options, 5000);
  EXPECT_EQ(effect.name, "Test");
  EXPECT_EQ(effect.x, 120);
  EXPECT_EQ(effect.surface, "Spark.png");
  // -1 means no deadline, so the effect ends only when its particles finish.
  EXPECT_EQ(effect.end_time, -1);
  // With no clip given, the clip covers the whole 800 x 600 screen.
  EXPECT_EQ(effect.clip, (core::Rect{0, 0, 800, 600}));
  EXPECT_EQ(effect.effect->StartTime(), 5000u);
  // A running effect starts at once with the given time and already holds a particle. The paused
  // one at 213 holds none.
  EXPECT_EQ(effect.effect->System(0)->ParticleCount(), 1);

  // start_time overrides the time passed to the call. With running false, the effect only waits.
  options.start_time = 7000;
  options.running = false;
  const ScreenEffect& waiting = effects_.CreateEffectFromFile(sources_, options, 5000);
  EXPECT_EQ(waiting.effect->StartTime(), 7000u);
  EXPECT_EQ(waiting.effect->System(0)->ParticleCount(), 0);
}

TEST_F(ScreenEffectsTest, MissingFilesAndPicturesAreErrorsAMissingFontIsOnlyReported) {
  try {
    effects_.CreateEffectFromFile(sources_, Options("efNone.xml"), 0);
    ADD_FAILURE();
  } catch (const GameDataError& error) {
    EXPECT_STREQ(error.what(), "Can not find file name efNone.xml in GameFolder");
  }
  EffectFileOptions options = Options("efHalf.xml");
  options.surface = "Missing.png";
  try {
    effects_.CreateEffectFromFile(sources_, options, 0);
    ADD_FAILURE();
  } catch (const GameDataError& error) {
    EXPECT_STREQ(error.what(), "Can not find surface Missing.png in Effect Test!");
  }
  // Both failed creates left the list empty, so nothing is added before the checks pass.
  EXPECT_EQ(effects_.Count(), 0);

  // For a text effect, surface holds the text itself, so "+50" is not looked up as a picture.
  options.is_text = true;
  options.surface = "+50";
  options.font_name = "Gold";
  // A missing font is reported once through the sources and falls back to font 0 instead of
  // throwing.
  EXPECT_EQ(effects_.CreateEffectFromFile(sources_, options, 0).font, 0);
  EXPECT_EQ(sources_.reports, std::vector<std::string>{"Can not find font Gold in Effect Test!"});
  sources_.fonts["Gold"] = 2;
  EXPECT_EQ(effects_.CreateEffectFromFile(sources_, options, 0).font, 2);
}

TEST_F(ScreenEffectsTest, AnEndedEffectIsDeletedAndHandsOnItsMessage) {
  effects_.CreateEffectFromFile(sources_, Options("efHalf.xml", "ChangeToGamePlay"), 1000);
  effects_.TickEffectsTimer(1499);
  EXPECT_EQ(effects_.Count(), 1);
  effects_.TickEffectsTimer(1500);
  EXPECT_EQ(effects_.Count(), 0);
  EXPECT_EQ(messages_, std::vector<std::string>{"ChangeToGamePlay"});
}

// The deadline is strict: at tick 1200 the effect stays, and at 1201 it ends. Its callback still
// runs with an empty message.
TEST_F(ScreenEffectsTest, AnEffectPastItsEndTimeEndsThoughStillRunning) {
  ScreenEffect& effect = effects_.CreateEffectFromFile(sources_, Options("efLong.xml"), 1000);
  effect.end_time = 1200;
  effects_.TickEffectsTimer(1200);
  EXPECT_EQ(effects_.Count(), 1);
  effects_.TickEffectsTimer(1201);
  EXPECT_EQ(effects_.Count(), 0);
  EXPECT_EQ(messages_.size(), 1u);
}

// Period 2000 with start 1000: when efHalf finishes at 1500, the record pauses with next_start
// 1000 + 2000 = 3000 instead of being deleted. It restarts at the first tick strictly after 3000,
// taking that tick as its start time, and no message is sent.
TEST_F(ScreenEffectsTest, ARepeatingEffectShowsAgainAPeriodAfterItsLastStart) {
  EffectFileOptions options = Options("efHalf.xml");
  options.period = 2000;
  effects_.CreateEffectFromFile(sources_, options, 1000);
  effects_.TickEffectsTimer(1500);
  ASSERT_EQ(effects_.Count(), 1);
  EXPECT_FALSE(effects_[0].running);
  EXPECT_EQ(effects_[0].next_start, 3000);
  effects_.TickEffectsTimer(3000);
  EXPECT_FALSE(effects_[0].running);
  effects_.TickEffectsTimer(3001);
  EXPECT_TRUE(effects_[0].running);
  EXPECT_EQ(effects_[0].next_start, -1);
  EXPECT_EQ(effects_[0].effect->StartTime(), 3001u);
  EXPECT_TRUE(messages_.empty());
}

// Paused with next_start -1, nothing ever restarts or removes it, even far in the future.
TEST_F(ScreenEffectsTest, AnEffectPausedWithoutNextStartStaysInert) {
  EffectFileOptions options = Options("efHalf.xml");
  options.running = false;
  effects_.CreateEffectFromFile(sources_, options, 1000);
  effects_.TickEffectsTimer(100000);
  ASSERT_EQ(effects_.Count(), 1);
  EXPECT_FALSE(effects_[0].running);
}

// The callback runs only after the record is erased, so it sees a count of 0.
TEST_F(ScreenEffectsTest, DeletingCallsTheCallbackAfterTheRecordIsGone) {
  effects_.CreateEffectFromFile(sources_, Options("efLong.xml", "ChangeToBetweenLevels"), 0);
  // The lambda reads the list through this pointer to see its state during the callback.
  ScreenEffects* list = &effects_;
  int count_seen = -1;
  effects_[0].callback = [&](const std::string&) { count_seen = list->Count(); };
  effects_.DeleteScreenEffect(0);
  EXPECT_EQ(count_seen, 0);
  // Clearing a list calls nobody.
  effects_.CreateEffectFromFile(sources_, Options("efLong.xml", "x"), 0);
  effects_.Clear();
  EXPECT_TRUE(messages_.empty());
}

// SkipAll removes every effect without calling callbacks. It returns the last non-empty message:
// the later efHalf has none, so "ChangeToBetweenLevels" wins. On an empty list it returns "".
TEST_F(ScreenEffectsTest, SkippingDropsEveryEffectAndKeepsTheLastMessage) {
  effects_.CreateEffectFromFile(sources_, Options("efLong.xml", "ChangeToIntro"), 0);
  effects_.CreateEffectFromFile(sources_, Options("efLong.xml", "ChangeToBetweenLevels"), 0);
  effects_.CreateEffectFromFile(sources_, Options("efHalf.xml"), 0);
  EXPECT_EQ(effects_.SkipAll(), "ChangeToBetweenLevels");
  EXPECT_EQ(effects_.Count(), 0);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(effects_.SkipAll(), "");
}

// CreateMoveEffect works on a copy of the model. The placement lives in the script, so x stays 0,
// and the 0.3 s timing becomes a 300 ms FPath. At 150 ms the value is 100 + (400 - 100) / 2 = 250.
// The model's own path keeps its 1000 ms.
TEST_F(ScreenEffectsTest, AMoveEffectTravelsItsStraightPath) {
  EXPECT_EQ(MoveScript(10, 20, 118, 25, 1.5),
            "Set Linear; Set Timing 1.5; Path (10,20) (118,25); Ending Stop;");
  fx::ParticleEffect model(sources_.Random());
  sources_.LoadEffect(model, "efLong.xml");
  const ScreenEffect& effect =
      effects_.CreateMoveEffect("Shot", model, 100, 200, 400, 200, "Star.png", 0.3, 9000);
  EXPECT_EQ(effect.script, "Set Linear; Set Timing 0.3; Path (100,200) (400,200); Ending Stop;");
  EXPECT_EQ(effect.x, 0);
  EXPECT_EQ(effect.period, 0);
  EXPECT_FALSE(effect.scrollable);
  EXPECT_EQ(effect.effect->StartTime(), 9000u);
  const auto* path =
      dynamic_cast<fx::PiecewiseFunc*>(effect.effect->MorphByName("FPath")->Function(0));
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->TotalDuration(), 300u);
  EXPECT_FLOAT_EQ(path->GetValue(150, false)[0], 250.0f);
  // The model keeps its own path.
  const auto* own = dynamic_cast<fx::PiecewiseFunc*>(model.MorphByName("FPath")->Function(0));
  EXPECT_EQ(own->TotalDuration(), 1000u);
}

// LoadGameEffects stamps each template with the time it is given. The checks show efSelect2
// already emitting while efBreakFishka has no particles yet.
TEST_F(ScreenEffectsTest, PreloadedEffectsAreLoadedOnceAndTheHighlightsKeepRunning) {
  const char* files[] = {
      "efBreakFishka.xml",    "efBonusBomb.xml",    "efBonusColorBomb.xml",    "efMove.xml",
      "efBonusColorShot.xml", "efMoveJumpBall.xml", "efMouseOver_1.xml",       "efMouseOver_2.xml",
      "efMouseOver_3.xml",    "efBombMove.xml",     "efFireBallMove.xml",      "efAlphaNul.xml",
      "efSparkle.xml",        "efIntro0.xml",       "efSelect1.xml",           "efSelect2.xml",
      "efSelect3.xml",        "efGroupSelect.xml",  "efDragonSleepOnTitle.xml"};
  // Every listed file is given to the sources with the same one-second text.
  for (const char* file : files) sources_.AddFile(file, EffectText("1"));
  GameEffectTemplates templates;
  templates.LoadGameEffects(sources_, 4000);
  for (const char* file : files) EXPECT_NE(templates.Find(file), nullptr) << file;
  EXPECT_EQ(templates.Find("efNone.xml"), nullptr);
  EXPECT_EQ(templates.Find("efSelect2.xml")->StartTime(), 4000u);
  EXPECT_EQ(templates.Find("efSelect2.xml")->System(0)->ParticleCount(), 1);
  EXPECT_EQ(templates.Find("efBreakFishka.xml")->System(0)->ParticleCount(), 0);
}

// A level's effects start with it, inside the field, as the level file describes them.
TEST_F(ScreenEffectsTest, LevelEffectsStartClippedToTheField) {
  // The fields are name, file, x, y, period, running and scrollable, matching the checks below.
  const std::vector<LevelEffect> level{{"Glow", "efLong.xml", 10, 20, 4000, true, true},
                                       {"Hidden", "efHalf.xml", 30, 40, 0, false, false}};
  StartLevelEffects(effects_, level, sources_, 5000);
  ASSERT_EQ(effects_.Count(), 2);
  const ScreenEffect& glow = effects_[0];
  EXPECT_EQ(glow.name, "Glow");
  EXPECT_EQ(glow.x, 10);
  EXPECT_EQ(glow.y, 20);
  EXPECT_EQ(glow.period, 4000);
  EXPECT_TRUE(glow.running);
  EXPECT_TRUE(glow.scrollable);
  EXPECT_EQ(glow.effect->StartTime(), 5000u);
  // Level effects are clipped to the field rectangle 5, 30, 795, 596 instead of the whole screen.
  EXPECT_EQ(glow.clip.left, 5);
  EXPECT_EQ(glow.clip.top, 30);
  EXPECT_EQ(glow.clip.right, 795);
  EXPECT_EQ(glow.clip.bottom, 596);
  EXPECT_FALSE(effects_[1].running);
  EXPECT_FALSE(effects_[1].scrollable);
  EXPECT_EQ(effects_[1].effect->System(0)->ParticleCount(), 0);
}

// What the rules ask for starts the same way in the game, its tests and its benchmarks: in
// place from the file, or as a flight along the given script from the preloaded effect.
TEST_F(ScreenEffectsTest, AGameEffectStartsInPlaceOrAsAFlight) {
  // The templates stay empty, yet both starts succeed from the sources' files. A start with no
  // script is placed at its x and y, and the EffectStart's time replaces the 5000 passed in.
  GameEffectTemplates templates;
  EffectStart still{"Mark", "efHalf.xml", 100, 200, 6000, "", "", 0};
  const ScreenEffect& mark = StartGameEffect(effects_, still, sources_, templates, 5000, {});
  EXPECT_EQ(mark.x, 100);
  EXPECT_EQ(mark.effect->StartTime(), 6000u);
  EXPECT_TRUE(mark.script.empty());

  const std::string script = "Set Linear; Set Timing 1; Path (0,0) (300,40); Ending Stop;";
  EffectStart flight{"Fly", "efLong.xml", 0, 0, 7000, script, "CheckLevelComplete", 0};
  std::vector<std::string> ended;
  const ScreenEffect& fly =
      StartGameEffect(effects_, flight, sources_, templates, 5000,
                      [&ended](const std::string& message) { ended.push_back(message); });
  EXPECT_EQ(fly.script, script);
  ASSERT_NE(FlightPath(*fly.effect), nullptr);
  EXPECT_EQ(fly.effect->StartTime(), 7000u);
  // The flight is record 1. Deleting it hands its message to the callback given to
  // StartGameEffect.
  effects_.DeleteScreenEffect(1);
  EXPECT_EQ(ended, std::vector<std::string>{"CheckLevelComplete"});

  EffectStart missing{"Gone", "efGone.xml", 0, 0, 0, "", "", 0};
  // A file neither preloaded nor in the sources makes StartGameEffect throw.
  EXPECT_THROW(StartGameEffect(effects_, missing, sources_, templates, 5000, {}), GameDataError);
}

}  // namespace
}  // namespace sw::gameplay
