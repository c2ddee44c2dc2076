// What the rules ask of the game window: effects started into the game list, faults logged
// once, flights that post their message, pictures kept or released.
#include "shell/play_services.h"
#include "gameplay/move_script.h"

#include <gtest/gtest.h>

#include "ui/ui_fixture.h"

#include <fstream>

#include "common/scratch_dir.h"
#include "recording_mixer.h"
#include "shell/stat_log.h"

namespace sw::shell {
namespace {

namespace fs = std::filesystem;

// A particle effect with a 0.3 lifetime and one particle whose position follows a two-dimensional
// path morph; the tests use it as the one valid effect file.
constexpr const char* kFlight =
    "<ParticleEffect Name=\"Fly\" Lifetime=\"0.3\"><Functions><Function Name=\"Path\" Dim=\"2\" "
    "Type=\"piecewise\"><Script>Set Linear; Set Timing 0.3; Path (0,0) (1,1);</Script></Function>"
    "</Functions><Morphs><Morph Name=\"FPath\" Dim=\"2\"><Functions><Function Name=\"Path\"/>"
    "</Functions></Morph></Morphs><Particles><Particle Name=\"P\"><Parameter Name=\"Position\" "
    "Dim=\"2\" Morph=\"FPath\"/></Particle></Particles><ParticleSystems><ParticleSystem "
    "Name=\"S\" Template=\"P\"><InitParticles>1</InitParticles></ParticleSystem>"
    "</ParticleSystems></ParticleEffect>";

class PlayServicesTest : public ::testing::Test {
 protected:
  // Wires PlayServices to a run log, game state, options, an archive, surfaces, a redraw grid, a
  // seeded generator, effects and templates, plus lambdas that report now_, collect posted
  // messages, add points to score_ and collect requested screens.
  PlayServicesTest()
      : dir_(testing_support::ScratchDir()),
        log_(dir_, "Starweave", clock_),
        services_({log_, state_, options_, folder_, surfaces_, grid_, random_, effects_, templates_,
                   [this] { return now_; },
                   [this](const std::string& message) { messages_.push_back(message); },
                   [this](int32_t points) { score_ += points; },
                   [this](gameplay::LevelScreen screen) { screens_.push_back(screen); }, sound_,
                   windows_.engine}) {
    // The run is started before any service writes to the log.
    log_.StartRun();
    state_.sound_enabled = true;
    // The archive holds one valid effect and one with only a bare root element; efGone.xml is left
    // out so that one start finds no file.
    auto folder = data::FileFolder::CreateEmptyFolder(dir_ / "game.zxc");
    folder.AddFile("efFly.xml", 0, data::AsBytes(kFlight));
    folder.AddFile("efBroken.xml", 0, data::AsBytes("<ParticleEffect Name=\"x\"/>"));
    folder_ = std::make_unique<data::FileFolder>(std::move(folder));
    surfaces_ = std::make_unique<media::SurfaceEngine>(
        platform::PixelFormat::kXrgb8888, 800, 600, [](const std::string&, const std::string&) {});
  }

  // Each log line has a prefix ending in "} " and one trailing character; the substring keeps only
  // what lies between, so "{x} abc\r" gives "abc".
  std::vector<std::string> LogTexts() const {
    std::ifstream in(dir_ / "Starweave.log", std::ios::binary);
    std::vector<std::string> texts;
    for (std::string line; std::getline(in, line);) {
      texts.push_back(line.substr(line.find("} ") + 2, line.size() - line.find("} ") - 3));
    }
    return texts;
  }

  fs::path dir_;
  platform::VirtualTickSource clock_{0, 16};
  RunLog log_;
  GameStateRecord state_;
  GameOptions options_;
  std::unique_ptr<data::FileFolder> folder_;
  std::unique_ptr<media::SurfaceEngine> surfaces_;
  media::RedrawGrid grid_;
  core::RandomGenerator random_{5};
  gameplay::ScreenEffects effects_;
  gameplay::GameEffectTemplates templates_;
  // The game time the services read through the now lambda; effects in these tests start at 1000.
  int32_t now_ = 1000;
  std::vector<std::string> messages_;
  int32_t score_ = 0;
  std::vector<gameplay::LevelScreen> screens_;
  testing::RecordingMixer mixer_;
  NullTraceSink no_trace_;
  // Maps the event GameOver to GameOver.ogg and plays through the recording mixer, so sound calls
  // can be read back as text.
  SoundFrontEnd sound_{state_, options_, no_trace_, &mixer_, {{"GameOver", "GameOver.ogg"}}};
  ui::testing::EngineFixture windows_;
  // Declared last so that everything handed to it is constructed first.
  PlayServices services_;
};

// Three rounds of a broken and a missing effect give only two log lines, so each failure is logged
// once, and neither enters the effect list; a valid effect started afterwards still runs.
TEST_F(PlayServicesTest, AnEffectThatFailsIsLoggedOnceAndLeftOut) {
  for (int i = 0; i < 3; ++i) {
    services_.StartGameEffect({"Broken", "efBroken.xml", 10, 10, now_, "", ""});
    services_.StartGameEffect({"Gone", "efGone.xml", 10, 10, now_, "", ""});
  }
  EXPECT_EQ(effects_.Count(), 0);
  const auto texts = LogTexts();
  ASSERT_EQ(texts.size(), 2u);
  // The effects engine's text, then the file it was reading.
  EXPECT_NE(texts[0].find("(effect file efBroken.xml)"), std::string::npos) << texts[0];
  EXPECT_EQ(texts[1], "Can not find file name efGone.xml in GameFolder");
  services_.StartGameEffect({"Fly", "efFly.xml", 10, 20, now_, "", ""});
  ASSERT_EQ(effects_.Count(), 1);
  // The started effect keeps the x of 10 given at its start.
  EXPECT_EQ(effects_[0].x, 10);
}

// MoveScript(100, 100, 400, 25, 0.3) gives a path whose x runs from 100 to 400; at now_ + 150,
// half the 0.3 s, x is near 250. At now_ + 300 the effect ends, is removed and posts its message
// once.
TEST_F(PlayServicesTest, AFlightTakesItsPathAndPostsItsMessageAtTheEnd) {
  const std::string script = gameplay::MoveScript(100, 100, 400, 25, 0.3);
  services_.StartGameEffect({"MoveFB", "efFly.xml", 0, 0, now_, script, "CheckLevelComplete"});
  ASSERT_EQ(effects_.Count(), 1);
  EXPECT_EQ(effects_[0].script, script);
  effects_.TickEffectsTimer(now_ + 150);
  const fx::Particle& particle = *effects_[0].effect->System(0)->ParticleAt(0);
  EXPECT_NEAR(particle.Value(0)[0], 250.0, 1.0);
  EXPECT_TRUE(messages_.empty());
  effects_.TickEffectsTimer(now_ + 300);
  EXPECT_EQ(effects_.Count(), 0);
  EXPECT_EQ(messages_, (std::vector<std::string>{"CheckLevelComplete"}));
}

// Points set on the start are paid only when the effect ends: none at now_ + 100, all 50 at now_ +
// 300, and no message since the start named none.
TEST_F(PlayServicesTest, AMarkPaysItsPointsWhenItEnds) {
  gameplay::EffectStart mark{"LevelCompleteBonus", "efFly.xml", 5, 5, now_, "", ""};
  mark.points = 50;
  services_.StartGameEffect(mark);
  effects_.TickEffectsTimer(now_ + 100);
  EXPECT_EQ(score_, 0);
  effects_.TickEffectsTimer(now_ + 300);
  EXPECT_EQ(score_, 50);
  EXPECT_TRUE(messages_.empty());
}

// game_clock minus play_start_tick is 125000, the time expected in the LevelStat line; the two
// statistics calls append exactly two lines to Stat.log.
TEST_F(PlayServicesTest, StatisticsGoToTheirLogAndScreensToTheGameWindow) {
  options_.player_name = "Ann";
  state_.game_mode = 2;
  state_.play_start_tick = 1000;
  state_.game_clock = 1000 + 125000;
  gameplay::LevelStatistics line;
  line.finished = true;
  line.level = 3;
  line.level_score = 420;
  line.speed_multiplier = 1.2;
  services_.WriteLevelStatistics(line);
  services_.WriteLastDefenceRing(4, 0.9);
  std::ifstream in(dir_ / "Stat.log", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string text; std::getline(in, text);) lines.push_back(text);
  ASSERT_EQ(lines.size(), 2u);
  LevelStat stat{"Ann", 3, 125000, 1.2, 2, true, 420};
  // The expected text comes from the same formatter, so this checks the values and their order,
  // not the format.
  EXPECT_NE(lines[0].find(LevelStatLine(stat)), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(LastDefenceRingLine("Ann", 4, 0.9)), std::string::npos) << lines[1];
  services_.ShowLevelScreen(gameplay::LevelScreen::GameOver);
  EXPECT_EQ(screens_, (std::vector<gameplay::LevelScreen>{gameplay::LevelScreen::GameOver}));
  // File lookups ignore letter case: EFFLY.XML finds efFly.xml.
  EXPECT_FALSE(services_.HasFile("Level9.xml"));
  EXPECT_TRUE(services_.HasFile("EFFLY.XML"));
}

// Redraw marks the grid cells under the rectangle; a picture kept for the whole run survives
// ReleasePicture, while another one is released.
TEST_F(PlayServicesTest, RedrawsGoToTheGridAndStartUpPicturesStay) {
  services_.Redraw({0, 167, 38, 429});
  EXPECT_EQ(grid_.Cell(1, 10), media::RedrawGrid::kChanged);
  surfaces_->CreateEmptySurface("Cursor.png", 8, 8);
  surfaces_->CreateEmptySurface("Sky.jpg", 8, 8);
  services_.KeepForWholeRun({"Cursor.png"});
  services_.ReleasePicture("Cursor.png");
  services_.ReleasePicture("Sky.jpg");
  EXPECT_TRUE(services_.Holds("Cursor.png"));
  EXPECT_FALSE(services_.Holds("Sky.jpg"));
  EXPECT_EQ(services_.SizeOf("Cursor.png").width, 8);
}

// The mixer sees both stops, the immediate GameOver sample, the scheduled one once the music timer
// passes 2100, and the level sound, each at volume 100.
TEST_F(PlayServicesTest, TheRulesSoundsGoToTheSoundFrontEnd) {
  state_.game_clock = 2000;
  services_.StopAllSounds();
  services_.PlaySoundEvent("GameOver");
  services_.ScheduleSoundEvent("GameOver", 2100);
  services_.AddLevelSound("Wind.ogg", 1000, 0, 0);
  sound_.TickMusicTimer(2200);
  EXPECT_EQ(mixer_.calls,
            (std::vector<std::string>{"stop music", "stop samples", "sample GameOver.ogg 100",
                                      "sample GameOver.ogg 100", "sample Wind.ogg 100"}));
  services_.RemoveSoundEvents();
  sound_.TickMusicTimer(5000);
  // After RemoveSoundEvents, a later tick adds no call.
  EXPECT_EQ(mixer_.calls.size(), 5u);
}

// A Caption set on an existing label reaches the window, while the invalid Visible value is logged
// with the object, property and value.
TEST_F(PlayServicesTest, LabelTextsReachTheWindowsAndAPropertyThatFailsIsLogged) {
  windows_.engine.LoadInterface(
      ui::testing::Li({ui::testing::Window("WGame"),
                       ui::testing::Child("WGame_LScoreCount", "WGame", {}, "TKepLabel")}));
  services_.SetProperty("WGame_LScoreCount", "Caption", "1250");
  services_.SetProperty("WGame_LNowhere", "Caption", "1");
  services_.SetProperty("WGame_LScoreCount", "Visible", "maybe");
  EXPECT_EQ(windows_.Get("WGame_LScoreCount", "Caption"), "1250");
  EXPECT_EQ(LogTexts().back(),
            "[TKepEngine.SetObjectProperty] Object \"WGame_LScoreCount\", property \"Visible\", "
            "value \"maybe\": Invalid property element");
}

}  // namespace
}  // namespace sw::shell
