#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/media/file_folder.h"
#include "engine/media/scrambling.h"
#include "gameplay/data_error.h"
#include "gameplay/fishka_types.h"
#include "gameplay/game_params.h"

namespace sw::gameplay {
namespace {

const std::string kData = std::string(STARWEAVE_TEST_DATA) + "/gameplay/";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GameParams, ReadsEveryValueOfTheFile) {
  const GamePlayParams params = LoadGameParams(kData + "GameParams.xml");
  EXPECT_EQ(params.BornPeriod, 20);
  EXPECT_EQ(params.PlusTile, 5);
  EXPECT_EQ(params.DownComboTime, 300);
  EXPECT_EQ(params.AccelerationMax, 10);
  EXPECT_EQ(params.AccelerationStep, 2);
  EXPECT_EQ(params.AccelerationSparkleTime, 300);
  EXPECT_EQ(params.AccelerationSparkleMax, 4);
  EXPECT_EQ(params.BallCheckBornTime, 1000);
  EXPECT_DOUBLE_EQ(params.BallBornProb, 0.25);
  EXPECT_DOUBLE_EQ(params.MultSpeedMin, 0.5);
  EXPECT_DOUBLE_EQ(params.MultSpeedMax, 2.0);
  EXPECT_DOUBLE_EQ(params.MultSpeedInc, 0.1);
  EXPECT_DOUBLE_EQ(params.MultSpeedDec, 0.2);
}

TEST(GameParams, AMissingFileLeavesEverythingZero) {
  const GamePlayParams params = LoadGameParams(kData + "NoSuchParams.xml");
  EXPECT_EQ(params.BornPeriod, 0);
  EXPECT_EQ(params.DownComboTime, 0);
  EXPECT_EQ(params.MultSpeedMax, 0.0);
}

TEST(GameParams, LenientValuesReadTheirLeadingDigitsOrZero) {
  const GamePlayParams params = ReadGameParams(
      "<GamePlayParams>\r\n<BornPeriod>35ms</BornPeriod>\r\n<PlusTile>x</PlusTile>\r\n"
      "<MultSpeed Min=\"fast\" Max=\"1.5\"/>\r\n</GamePlayParams>\r\n",
      "GameParams.xml");
  EXPECT_EQ(params.BornPeriod, 35);
  EXPECT_EQ(params.PlusTile, 0);
  EXPECT_EQ(params.MultSpeedMin, 0.0);
  EXPECT_EQ(params.MultSpeedMax, 1.5);
}

TEST(GameParams, AnotherRootTagReadsNothing) {
  const GamePlayParams params =
      ReadGameParams("<Params>\r\n<BornPeriod>35</BornPeriod>\r\n</Params>\r\n", "GameParams.xml");
  EXPECT_EQ(params.BornPeriod, 0);
}

TEST(GameParams, AScrambledFileIsReadUnscrambled) {
  const std::string plain = ReadFile(kData + "GameParams.xml");
  const GamePlayParams params = ReadGameParams(media::ScrambleStream(plain), "GameParams.xml");
  EXPECT_EQ(params.BornPeriod, 20);
  EXPECT_DOUBLE_EQ(params.MultSpeedDec, 0.2);
}

TEST(GameParams, FaultsNameTheFileAndTheProblem) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"no tags at all", "GameParams.xmlXML file does not has tags!"},
      {"<GamePlayParams><Acceleration Max=\"1x\" Step=\"1\" SparkleTime=\"1\" SparkleMax=\"1\"/>"
       "</GamePlayParams>",
       "GameParams.xml: '1x' is not a valid integer value"},
      {"<GamePlayParams><Acceleration Max=\"1\" Step=\"1\" SparkleTime=\"1\"/></GamePlayParams>",
       "GameParams.xml: <Acceleration> tag has no \"SparkleMax\" attribute"},
  };
  for (const auto& c : cases) {
    try {
      ReadGameParams(c.text, "GameParams.xml");
      ADD_FAILURE() << c.text;
    } catch (const GameDataError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(FishkaTypes, ReadsTypesLayersColoursAndDrawOrder) {
  TFishkaTypes types;
  ReadFishkaTypes(ReadFile(kData + "FishkaTypes.xml"), types);
  ASSERT_EQ(types.size(), 2u);
  const TFishkaType& ring = types[0];
  EXPECT_EQ(ring.Name, "Ring");
  EXPECT_EQ(ring.PieceCount, 3);
  EXPECT_EQ(ring.FrameCount, 1);
  EXPECT_FALSE(ring.MakeImages);
  // The Piece without Num goes on with layer 2.
  EXPECT_EQ(ring.Pieces[0], "Ring_1.png");
  EXPECT_EQ(ring.Pieces[1], "Ring_2b.png");
  EXPECT_EQ(ring.Pieces[2], "Ring_3.png");
  EXPECT_EQ(ring.ColorCount, 3);
  EXPECT_EQ(ring.Colors[0].ImagePostFix, "_gold");
  EXPECT_EQ(ring.Colors[1].Hue, 200);
  EXPECT_EQ(ring.Colors[1].Saturation, -20);
  EXPECT_EQ(ring.Colors[2].Lightnes, -10);
  EXPECT_EQ(ring.Colors[1].ImagePostFix, "");
  ASSERT_EQ(ring.DrawSequence.size(), 3u);
  EXPECT_EQ(ring.DrawSequence[0].Num, 3);
  EXPECT_EQ(ring.DrawSequence[0].Left, -1);
  // "2 4<tab>40": the missing fourth word counts 0.
  const TDrawStep& clipped = ring.DrawSequence[1];
  EXPECT_EQ(clipped.Num, 2);
  EXPECT_EQ(clipped.Left, 2);
  EXPECT_EQ(clipped.Top, 4);
  EXPECT_EQ(clipped.Right, 40);
  EXPECT_EQ(clipped.Bottom, 0);
  EXPECT_TRUE(types[1].MakeImages);
  EXPECT_EQ(types[1].ColorCount, 2);
  EXPECT_EQ(types[1].FrameCount, 4);
}

TEST(FishkaTypes, LoadsFromTheFolderAndAppends) {
  const std::string text = ReadFile(kData + "FishkaTypes.xml");
  media::TFileFolder folder = media::TFileFolder::CreateEmptyFolder("unused.zxc");
  folder.AddFile("FishkaTypes.xml", 0,
                 {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  TFishkaTypes types(1);
  LoadFishkaTypes(folder, types);
  EXPECT_EQ(types.size(), 3u);
  EXPECT_EQ(types[1].Name, "Ring");
}

TEST(FishkaTypes, RefusesBrokenFilesAndKeepsTheTypesItHad) {
  const std::string colour = "<Color Hue=\"1\" Saturation=\"1\" Lightnes=\"1\"/>";
  std::string nine_colours;
  for (int i = 0; i < 9; ++i) nine_colours += colour;
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "XML file does not has tags!"},
      {"<FishkaTypes><FishkaType Name=\"A\" PieceCount=\"three\" FrameCount=\"1\"/></FishkaTypes>",
       "FishkaTypes.xml: 'three' is not a valid integer value"},
      {"<FishkaTypes><FishkaType Name=\"A\" PieceCount=\"3\"/></FishkaTypes>",
       "FishkaTypes.xml: <FishkaType> tag has no \"FrameCount\" attribute"},
      {"<FishkaTypes><FishkaType Name=\"A\" PieceCount=\"4\" FrameCount=\"1\"/></FishkaTypes>",
       "FishkaTypes.xml: type A has 4 layers; a type has 1 to 3"},
      {"<FishkaTypes><FishkaType Name=\"A\" PieceCount=\"3\" FrameCount=\"1\"><PieceOrder>"
       "<Piece Num=\"4\" Picture=\"x.png\"/></PieceOrder></FishkaType></FishkaTypes>",
       "FishkaTypes.xml: layer number 4 is not 1, 2 or 3"},
      {"<FishkaTypes><FishkaType Name=\"A\" PieceCount=\"3\" FrameCount=\"1\"><Colors>" +
           nine_colours + "</Colors></FishkaType></FishkaTypes>",
       "FishkaTypes.xml: more than 8 colours in type A"},
  };
  for (const auto& c : cases) {
    TFishkaTypes types(2);
    try {
      ReadFishkaTypes(c.text, types);
      ADD_FAILURE() << c.text;
    } catch (const GameDataError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
    EXPECT_EQ(types.size(), 2u);
  }
}

}  // namespace
}  // namespace sw::gameplay
