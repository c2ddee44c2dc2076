/*
 * Checks the readers for the game parameter file and the piece type file, using sample files from
 * the test data folder and short inline texts. Parameter loading is forgiving in places: a missing
 * file or another root tag gives an all-zero result, and some values keep only their leading
 * digits. Other values and missing attributes throw GameDataError, naming the file and the
 * problem. The piece type reader appends to a list the caller owns and leaves that list unchanged
 * when it throws.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/file_folder.h"
#include "engine/data/scrambling.h"
#include "gameplay/data_error.h"
#include "gameplay/game_params.h"
#include "gameplay/piece_types.h"

namespace sw::gameplay {
namespace {

// STARWEAVE_TEST_DATA comes from the build; the trailing slash lets file names be appended
// directly.
const std::string kData = std::string(STARWEAVE_TEST_DATA) + "/gameplay/";

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, since the
// iterator over a closed stream is at its end at once.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GameParams, ReadsEveryValueOfTheFile) {
  const GamePlayParams params = LoadGameParams(kData + "GameParams.xml");
  EXPECT_EQ(params.born_period, 20);
  EXPECT_EQ(params.plus_tile, 5);
  EXPECT_EQ(params.down_combo_time, 300);
  EXPECT_EQ(params.acceleration_max, 10);
  EXPECT_EQ(params.acceleration_step, 2);
  EXPECT_EQ(params.acceleration_sparkle_time, 300);
  EXPECT_EQ(params.acceleration_sparkle_max, 4);
  EXPECT_EQ(params.ball_check_born_time, 1000);
  EXPECT_DOUBLE_EQ(params.ball_born_prob, 0.25);
  EXPECT_DOUBLE_EQ(params.mult_speed_min, 0.5);
  EXPECT_DOUBLE_EQ(params.mult_speed_max, 2.0);
  EXPECT_DOUBLE_EQ(params.mult_speed_inc, 0.1);
  EXPECT_DOUBLE_EQ(params.mult_speed_dec, 0.2);
}

// A missing file throws nothing; the parameters come back zero-initialised.
TEST(GameParams, AMissingFileLeavesEverythingZero) {
  const GamePlayParams params = LoadGameParams(kData + "NoSuchParams.xml");
  EXPECT_EQ(params.born_period, 0);
  EXPECT_EQ(params.down_combo_time, 0);
  EXPECT_EQ(params.mult_speed_max, 0.0);
}

// BornPeriod, PlusTile and the MultSpeed attributes parse leniently: '35ms' gives 35, 'x' gives 0
// and 'fast' gives 0.0.
TEST(GameParams, LenientValuesReadTheirLeadingDigitsOrZero) {
  const GamePlayParams params = ReadGameParams(
      "<GamePlayParams>\r\n<BornPeriod>35ms</BornPeriod>\r\n<PlusTile>x</PlusTile>\r\n"
      "<MultSpeed Min=\"fast\" Max=\"1.5\"/>\r\n</GamePlayParams>\r\n",
      "GameParams.xml");
  EXPECT_EQ(params.born_period, 35);
  EXPECT_EQ(params.plus_tile, 0);
  EXPECT_EQ(params.mult_speed_min, 0.0);
  EXPECT_EQ(params.mult_speed_max, 1.5);
}

// Only children of a GamePlayParams root are read, so BornPeriod 35 under another root is ignored.
TEST(GameParams, AnotherRootTagReadsNothing) {
  const GamePlayParams params =
      ReadGameParams("<Params>\r\n<BornPeriod>35</BornPeriod>\r\n</Params>\r\n", "GameParams.xml");
  EXPECT_EQ(params.born_period, 0);
}

// ReadGameParams takes scrambled text as well as plain; the scrambled copy of the same file gives
// the same values.
TEST(GameParams, AScrambledFileIsReadUnscrambled) {
  const std::string plain = ReadFile(kData + "GameParams.xml");
  const GamePlayParams params = ReadGameParams(data::ScrambleStream(plain), "GameParams.xml");
  EXPECT_EQ(params.born_period, 20);
  EXPECT_DOUBLE_EQ(params.mult_speed_dec, 0.2);
}

// Unlike the lenient values, Acceleration attributes must be whole integers and all four must be
// present. Text with no tags fails before any value is read. Messages are compared exactly.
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
  // ADD_FAILURE flags a text that was accepted, and the loop goes on to the next case either way.
  for (const auto& c : cases) {
    try {
      ReadGameParams(c.text, "GameParams.xml");
      ADD_FAILURE() << c.text;
    } catch (const GameDataError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

// pieces is indexed by layer minus one: Ring_1, Ring_2b and Ring_3 for layers 1 to 3.
TEST(FishkaTypes, ReadsTypesLayersColoursAndDrawOrder) {
  PieceTypes types;
  ReadPieceTypes(ReadFile(kData + "FishkaTypes.xml"), types);
  ASSERT_EQ(types.size(), 2u);
  const PieceType& ring = types[0];
  EXPECT_EQ(ring.name, "Ring");
  EXPECT_EQ(ring.piece_count, 3);
  EXPECT_EQ(ring.frame_count, 1);
  EXPECT_FALSE(ring.make_images);
  // The Piece without Num goes on with layer 2.
  EXPECT_EQ(ring.pieces[0], "Ring_1.png");
  EXPECT_EQ(ring.pieces[1], "Ring_2b.png");
  EXPECT_EQ(ring.pieces[2], "Ring_3.png");
  EXPECT_EQ(ring.color_count, 3);
  EXPECT_EQ(ring.colors[0].image_post_fix, "_gold");
  EXPECT_EQ(ring.colors[1].hue, 200);
  EXPECT_EQ(ring.colors[1].saturation, -20);
  EXPECT_EQ(ring.colors[2].lightnes, -10);
  EXPECT_EQ(ring.colors[1].image_post_fix, "");
  ASSERT_EQ(ring.draw_sequence.size(), 3u);
  EXPECT_EQ(ring.draw_sequence[0].num, 3);
  EXPECT_EQ(ring.draw_sequence[0].left, -1);
  // "2 4<tab>40": the missing fourth word counts 0.
  const DrawStep& clipped = ring.draw_sequence[1];
  EXPECT_EQ(clipped.num, 2);
  EXPECT_EQ(clipped.left, 2);
  EXPECT_EQ(clipped.top, 4);
  EXPECT_EQ(clipped.right, 40);
  EXPECT_EQ(clipped.bottom, 0);
  EXPECT_TRUE(types[1].make_images);
  EXPECT_EQ(types[1].color_count, 2);
  EXPECT_EQ(types[1].frame_count, 4);
}

// LoadPieceTypes finds FishkaTypes.xml in the folder by name and appends after the one default
// type the list started with, so the file's Ring lands at index 1.
TEST(FishkaTypes, LoadsFromTheFolderAndAppends) {
  const std::string text = ReadFile(kData + "FishkaTypes.xml");
  data::FileFolder folder = data::FileFolder::CreateEmptyFolder("unused.zxc");
  folder.AddFile("FishkaTypes.xml", 0,
                 {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  PieceTypes types(1);
  LoadPieceTypes(folder, types);
  EXPECT_EQ(types.size(), 3u);
  EXPECT_EQ(types[1].name, "Ring");
}

TEST(FishkaTypes, RefusesBrokenFilesAndKeepsTheTypesItHad) {
  const std::string colour = "<Color Hue=\"1\" Saturation=\"1\" Lightnes=\"1\"/>";
  std::string nine_colours;
  // Nine colours are one over the limit of eight named in the expected message.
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
  // Each case starts from two types and must still have two after the throw, so a refused file
  // adds nothing. Only the empty text's message has no file name in front.
  for (const auto& c : cases) {
    PieceTypes types(2);
    try {
      ReadPieceTypes(c.text, types);
      ADD_FAILURE() << c.text;
    } catch (const GameDataError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
    EXPECT_EQ(types.size(), 2u);
  }
}

}  // namespace
}  // namespace sw::gameplay
