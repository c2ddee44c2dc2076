/*
 * Reads the game's tuning values from an XML file that may be plain or scrambled. LoadGameParams
 * checks that the file exists and fits the parser's size limit, then reads it whole.
 * ReadGameParams parses it, finds the GamePlayParams root and lets ReadParams fill each value it
 * finds. Absent tags and attributes keep their zero defaults.
 */
#include "gameplay/game_params.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "gameplay/data_error.h"
#include "gameplay/data_file_reading.h"

namespace sw::gameplay {

namespace {

// Only the four Acceleration attributes go through RequiredAttribute and StrictInt, so a missing
// or malformed one there is the failure case; every other value is read only when its tag or
// attribute is present.
void ReadParams(const core::XmlTag& root, GamePlayParams& params) {
  if (const auto* tag = root.FindTag("BornPeriod")) params.born_period = LenientInt(tag->Value());
  if (const auto* tag = root.FindTag("PlusTile")) params.plus_tile = LenientInt(tag->Value());
  if (const auto* tag = root.FindTag("DownComboTime")) {
    params.down_combo_time = LenientInt(tag->Value());
  }
  if (const auto* tag = root.FindTag("Acceleration")) {
    params.acceleration_max = StrictInt(RequiredAttribute(*tag, "Max"));
    params.acceleration_step = StrictInt(RequiredAttribute(*tag, "Step"));
    params.acceleration_sparkle_time = StrictInt(RequiredAttribute(*tag, "SparkleTime"));
    params.acceleration_sparkle_max = StrictInt(RequiredAttribute(*tag, "SparkleMax"));
  }
  if (const auto* tag = root.FindTag("BallBonus")) {
    if (auto text = OptionalAttribute(*tag, "CheckBornTime")) {
      params.ball_check_born_time = LenientInt(*text);
    }
    if (auto text = OptionalAttribute(*tag, "BornProb"))
      params.ball_born_prob = LenientFloat(*text);
  }
  if (const auto* tag = root.FindTag("MultSpeed")) {
    if (auto text = OptionalAttribute(*tag, "Min")) params.mult_speed_min = LenientFloat(*text);
    if (auto text = OptionalAttribute(*tag, "Max")) params.mult_speed_max = LenientFloat(*text);
    if (auto text = OptionalAttribute(*tag, "Inc")) params.mult_speed_inc = LenientFloat(*text);
    if (auto text = OptionalAttribute(*tag, "Dec")) params.mult_speed_dec = LenientFloat(*text);
  }
}

}  // namespace

GamePlayParams ReadGameParams(std::string_view bytes, std::string_view name) {
  const auto document = ParseDataFile(PlainOrUnscrambled(bytes), name);
  GamePlayParams params;
  const core::XmlTag* root = RootTag(*document, "GamePlayParams");
  // When RootTag finds no GamePlayParams root, every value stays at its default and no error is
  // raised.
  if (root == nullptr) return params;
  try {
    ReadParams(*root, params);
  } catch (const GameDataError& error) {
    throw GameDataError(std::string(name) + ": " + error.what());
  }
  return params;
}

GamePlayParams LoadGameParams(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::error_code error;
    // Only a file that does not exist gives defaults; one that exists but will not open is an
    // error. If the exists query itself fails, it returns false, so that case also yields
    // defaults.
    if (!std::filesystem::exists(path, error)) return {};
    throw GameDataError(path.string() + ": the file cannot be read");
  }
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // A failed size query is treated like an oversized file, so the whole-file read below never
  // exceeds the parser's document limit.
  if (error || size > core::XmlParser::kMaxDocumentBytes) {
    throw GameDataError(path.string() + ": the file is too large to be a parameter file");
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return ReadGameParams(bytes, path.string());
}

}  // namespace sw::gameplay
