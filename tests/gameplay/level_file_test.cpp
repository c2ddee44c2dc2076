/*
 * Checks LoadLevelFromBytes against level XML in the test data folder, with piece types and game
 * parameters read first from that folder's FishkaTypes.xml and GameParams.xml. A good load fills
 * the LevelRecord and its belts, writes the score and level captions, loads the needed pictures
 * and sets up the level's effects and sounds. A malformed file throws GameDataError with a message
 * that starts with the file name, and the level already running stays as it was. Unreadable bytes
 * return false and set BadData instead. Loading again releases only the pictures the new level no
 * longer uses.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/data/file_folder.h"
#include "engine/data/scrambling.h"
#include "gameplay/data_error.h"
#include "gameplay/game_play.h"
#include "gameplay_fakes.h"

namespace sw::gameplay {
namespace {

using testing::FakeEffectSources;
using testing::FakePictures;
using testing::RecordingEvents;

// The folder comes from the STARWEAVE_TEST_DATA compile-time definition.
const std::string kData = std::string(STARWEAVE_TEST_DATA) + "/gameplay/";

std::string ReadFile(const std::string& path) {
  // Binary mode keeps the \r\n line endings; a file that cannot be opened reads as an empty
  // string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Wraps body in a ChristmasLevel root with \r\n endings; any attributes given must begin with a
// space.
std::string Level(const std::string& body, const std::string& attributes = "") {
  return "<ChristmasLevel" + attributes + ">\r\n" + body + "</ChristmasLevel>\r\n";
}

const std::string kBelt =
    "<Belts><Belt Speed=\"0.5\"><Path>Set Linear; Set Timing +0.1; Path (0,0) (100,0);</Path>"
    "</Belt></Belts>\r\n";
// Color 1 in the file becomes colour index 0.
const std::string kFishes = "<LevelFishes><Fish Type=\"0\" Color=\"1\"/></LevelFishes>\r\n";

class LevelFileTest : public ::testing::Test {
 protected:
  LevelFileTest() {
    ReadPieceTypes(ReadFile(kData + "FishkaTypes.xml"), types_);
    params_ = LoadGameParams(kData + "GameParams.xml");
  }

  // The name given here is the one every error message starts with.
  bool Load(const std::string& bytes, const std::string& name = "Level7.xml") {
    return play_.LoadLevelFromBytes(bytes, name, effects_, 5000);
  }

  // Returns the GameDataError message, or "loaded" whenever nothing is thrown, whether Load
  // returned true or false.
  std::string LoadError(const std::string& bytes) {
    try {
      Load(bytes);
    } catch (const GameDataError& error) {
      return error.what();
    }
    return "loaded";
  }

  PieceTypes types_;
  GamePlayParams params_;
  core::RandomGenerator random_{7};
  FakePictures pictures_;
  RecordingEvents events_;
  FakeEffectSources effects_;
  // Declared last so that the members passed to it are constructed first; types_ and params_ are
  // filled only later, in the constructor body.
  GamePlay play_{types_, params_, random_, pictures_, events_};
};

TEST_F(LevelFileTest, ReadsTheOneBeltLevel) {
  // Set before the load: the belt's speed is its base speed times this multiplier, 0.2 x 1.5 here.
  play_.State().player.speed_multiplier = 1.5;
  ASSERT_TRUE(Load(ReadFile(kData + "LevelOneBelt.xml")));
  const LevelRecord& level = play_.Level();
  EXPECT_EQ(level.back_picture, "Sky1.jpg");
  EXPECT_EQ(level.clear, "Sky1Clear.jpg");
  EXPECT_EQ(level.music, "night.mo3");
  ASSERT_EQ(level.belts.size(), 1u);
  const Belt& belt = level.belts[0];
  EXPECT_DOUBLE_EQ(belt.base_speed, 0.2);
  EXPECT_DOUBLE_EQ(belt.speed, 0.2 * 1.5);
  EXPECT_EQ(belt.born_period, 20);
  // 720 + 200 + 720 + 200 + 720 pixels at 0.1 pixel per ms.
  EXPECT_EQ(belt.path_length, 2560);
  // path_duration is path_length x 10, the inverse of 0.1 pixel per ms.
  EXPECT_EQ(belt.path_duration, 25600);
  EXPECT_EQ(belt.min_n, 5);
  EXPECT_EQ(belt.born_ball_every, 50);
  EXPECT_EQ(belt.born_dragon_every, 50000);
  EXPECT_EQ(level.complete_piece_count, 12);
  EXPECT_EQ(level.completed_pieces, 0);
  // The second ring repeats the first one's y; Color is 1-based in the file.
  ASSERT_EQ(level.defence_rings.size(), 2u);
  EXPECT_EQ(level.defence_rings[1].x, 700);
  EXPECT_EQ(level.defence_rings[1].y, 540);
  ASSERT_EQ(level.level_pieces.size(), 3u);
  EXPECT_EQ(level.level_pieces[0].colour, 0);
  EXPECT_EQ(level.level_pieces[1].type, 0);
  EXPECT_EQ(level.level_pieces[1].colour, 1);
  EXPECT_EQ(level.level_pieces[2].type, 1);
  EXPECT_DOUBLE_EQ(level.quick_path, 0.5);
  EXPECT_DOUBLE_EQ(level.ghost_prob, 0.0);
  EXPECT_EQ(level.bonus_weights, std::vector<int32_t>{100});
  EXPECT_EQ(level.start_time, 7000);
  EXPECT_EQ(events_.properties["WGame_LScoreCount.Caption"], "0");
  EXPECT_EQ(events_.properties["WGame_LLevelCount.Caption"], "1");
  EXPECT_EQ(events_.properties["WGame_BHint.Left"], "-719");
  EXPECT_EQ(pictures_.loaded, (std::vector<std::string>{"Sky1.jpg jpeg", "Sky1Clear.jpg jpeg"}));
}

TEST_F(LevelFileTest, ReadsBeltSettingsQuickPathAndBonusWeights) {
  ASSERT_TRUE(Load(ReadFile(kData + "LevelTwoBelts.xml")));
  const LevelRecord& level = play_.Level();
  ASSERT_EQ(level.belts.size(), 2u);
  EXPECT_EQ(level.belts[0].min_n, 7);
  EXPECT_EQ(level.belts[0].born_ball_every, 30);
  EXPECT_EQ(level.belts[0].born_dragon_every, 1000);
  EXPECT_EQ(level.belts[1].min_n, 5);
  EXPECT_DOUBLE_EQ(level.quick_path, 0.4);
  EXPECT_EQ(level.bonus_weights, (std::vector<int32_t>{90, 6, 4}));
}

TEST_F(LevelFileTest, ARootOtherThanChristmasLevelGivesAnEmptyLevel) {
  // A root other than ChristmasLevel still loads and returns true, but nothing under it is read.
  ASSERT_TRUE(Load("<Level>\r\n" + kBelt + kFishes + "</Level>\r\n"));
  EXPECT_TRUE(play_.Level().belts.empty());
  EXPECT_EQ(play_.Level().complete_piece_count, 0);
}

TEST_F(LevelFileTest, AScrambledLevelLoadsAndAnUnreadableOneIsRefused) {
  ASSERT_TRUE(Load(data::ScrambleStream(ReadFile(kData + "LevelGhosts.xml"))));
  // LevelGhosts.xml sets ghost_prob to 0.3, read here through its scrambled form.
  EXPECT_DOUBLE_EQ(play_.Level().ghost_prob, 0.3);
  EXPECT_FALSE(play_.BadData());

  // Bytes that are plain text neither as they are nor unscrambled (to "\0p").
  EXPECT_FALSE(Load("r\x01"));
  // The refused bytes set BadData and leave the loaded level, ghost_prob included, as it was.
  EXPECT_TRUE(play_.BadData());
  EXPECT_DOUBLE_EQ(play_.Level().ghost_prob, 0.3);
}

TEST_F(LevelFileTest, ALevelTheFolderLacksLoadsNothing) {
  data::FileFolder folder = data::FileFolder::CreateEmptyFolder("unused.zxc");
  ASSERT_TRUE(Load(ReadFile(kData + "LevelOneBelt.xml")));
  // The empty folder has no Level9.xml; the call still returns true and the one-belt level stays.
  EXPECT_TRUE(play_.LoadLevelFromXML(folder, "Level9.xml", effects_, 6000));
  EXPECT_EQ(play_.Level().belts.size(), 1u);
}

TEST_F(LevelFileTest, ABrokenLevelNamesTheFileAndLeavesTheRunningLevelWhole) {
  ASSERT_TRUE(Load(ReadFile(kData + "LevelOneBelt.xml")));
  // Properties are cleared after the good load, so any write by a failing load would show at the
  // end.
  events_.properties.clear();
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "Level7.xmlXML file does not has tags!"},
      {Level("<Belts><Belt><Path>Path (0,0) (1,1);</Path></Belt></Belts>\r\n"),
       "Level7.xml: <Belt> tag has no \"Speed\" attribute"},
      {Level("<Belts><Belt Speed=\"1\"/></Belts>\r\n"), "Level7.xml: <Belt> tag has no <Path> tag"},
      {Level(kBelt + "<WinCondition><CompleteFishCount>1O</CompleteFishCount></WinCondition>"),
       "Level7.xml: '1O' is not a valid integer value"},
      {Level("<Belts><Belt Speed=\"1\"><Path>Set Timing x; Path (0,0) (1,1);</Path></Belt>"
             "</Belts>"),
       "Level7.xml: 'x' is not a valid floating point value"},
      {Level("<LevelFishes><Fish Type=\"2\" Color=\"1\"/></LevelFishes>"),
       "Level7.xml: piece type 2 is not in FishkaTypes.xml"},
      {Level("<LevelFishes><Fish Type=\"1\" Color=\"3\"/></LevelFishes>"),
       "Level7.xml: colour 3 of piece type 1 is not in FishkaTypes.xml"},
      {Level("<LevelFishes><Fish Type=\"0\" Color=\"0\"/></LevelFishes>"),
       "Level7.xml: colour 0 of piece type 0 is not in FishkaTypes.xml"},
      {Level("<BonusWeights bNone=\"1\" bBomb=\"2\"/>"),
       "Level7.xml: <BonusWeights> tag has no \"bColorBomb\" attribute"},
      {Level("<BonusWeights bNone=\"0\" bBomb=\"-2\" bColorBomb=\"0\"/>"),
       "Level7.xml: <BonusWeights> has no weight above 0"},
      {Level(kBelt), "Level7.xml: the level has belts but no <LevelFishes>"},
      {Level("<LevelEffects><Effect Filename=\"efGlow.xml\" x=\"1\" y=\"2\"/></LevelEffects>"),
       "Level7.xml: <Effect> tag has no \"Name\" attribute"},
      {Level("<LevelEffects><Effect Filename=\"efGone.xml\" x=\"1\" y=\"2\" Name=\"A\"/>"
             "</LevelEffects>"),
       "Level7.xml: Can not find file name efGone.xml in GameFolder"},
  };
  // The cases cover missing attributes and tags, values that are not numbers, piece types and
  // colours FishkaTypes.xml lacks (Color counts from 1, so 0 is refused), bonus weights with none
  // above 0, belts without fishes, and an effect file the folder lacks.
  for (const auto& c : cases) {
    EXPECT_EQ(LoadError(c.text), c.message);
    // After each failure the one-belt level with its goal of 12 is still the running one.
    EXPECT_EQ(play_.Level().belts.size(), 1u);
    EXPECT_EQ(play_.Level().complete_piece_count, 12);
  }
  EXPECT_TRUE(events_.properties.empty());
  // game_effects_cleared was not reset after the good load, so a count of 1 means no failing load
  // cleared the game effects.
  EXPECT_EQ(events_.game_effects_cleared, 1);
}

TEST_F(LevelFileTest, LevelEffectsAndSoundsAreCreated) {
  // Effect sources for the level effect and the intro; IntroStar.png is marked as already held.
  effects_.AddFile("efGlow.xml", testing::EffectText("2", "Glow.png"));
  effects_.AddFile("efIntroA.xml", testing::EffectText("1", "IntroStar.png"));
  pictures_.held.insert("IntroStar.png");
  ASSERT_TRUE(Load(Level(kBelt + kFishes +
                             "<LevelEffects>\r\n"
                             "<Effect Filename=\"efGlow.xml\" x=\"10\" y=\"20\" Name=\"Glow\" "
                             "Period=\"4000\"/>\r\n"
                             "<Effect Filename=\"efGlow.xml\" x=\"30\" y=\"40\" Name=\"Hidden\" "
                             "Visible=\"false\" Scrollable=\"false\"/>\r\n"
                             "<SoundEffect Name=\"Wind.ogg\" Period=\"500\" WorkPeriod=\"3000\" "
                             "PausePeriod=\"2000\"/>\r\n"
                             "</LevelEffects>\r\n",
                         " BackPicture=\"Sky.png\" Intro=\"efIntroA.xml\"")));
  const ScreenEffects& effects = play_.Level().effects;
  // Both <Effect> entries become screen effects; the <SoundEffect> goes to the level sounds
  // instead.
  ASSERT_EQ(effects.Count(), 2);
  EXPECT_EQ(effects[0].name, "Glow");
  EXPECT_EQ(effects[0].x, 10);
  EXPECT_EQ(effects[0].y, 20);
  EXPECT_EQ(effects[0].period, 4000);
  EXPECT_TRUE(effects[0].running);
  EXPECT_TRUE(effects[0].scrollable);
  EXPECT_EQ(effects[0].clip, (core::Rect{5, 30, 795, 596}));
  EXPECT_FALSE(effects[1].running);
  // Visible="false" leaves the effect stopped with next_start -1, and Scrollable="false" clears
  // scrollable.
  EXPECT_EQ(effects[1].next_start, -1);
  EXPECT_FALSE(effects[1].scrollable);
  // The sound's Name, Period, WorkPeriod and PausePeriod, in that order.
  EXPECT_EQ(events_.level_sounds, std::vector<std::string>{"Wind.ogg 500 3000 2000"});
  // The previous sound events are removed once during the load.
  EXPECT_EQ(events_.sound_events_removed, 1);
  // The intro's picture is held already; the effects' own picture is needed.
  EXPECT_EQ(play_.Level().pictures, (std::vector<std::string>{"Sky.png", "Glow.png"}));
  EXPECT_EQ(pictures_.loaded, (std::vector<std::string>{"Sky.png png", "Glow.png png"}));
}

TEST_F(LevelFileTest, LoadingAgainReleasesOnlyPicturesNoLongerNeeded) {
  ASSERT_TRUE(Load(ReadFile(kData + "LevelOneBelt.xml")));
  // The same level again needs the same two pictures, so nothing is released and nothing is loaded
  // a second time.
  ASSERT_TRUE(Load(ReadFile(kData + "LevelOneBelt.xml")));
  EXPECT_TRUE(pictures_.released.empty());
  EXPECT_EQ(pictures_.loaded.size(), 2u);
  ASSERT_TRUE(Load(Level(kBelt + kFishes, " BackPicture=\"Sky1.jpg\" Clear=\"Other.jpg\"")));
  // Sky1.jpg is still the back picture and stays; the old clear picture, Sky1Clear.jpg, is the one
  // let go.
  EXPECT_EQ(pictures_.released, std::vector<std::string>{"Sky1Clear.jpg"});
}

}  // namespace
}  // namespace sw::gameplay
