#include "gameplay/game_params.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "gameplay/data_error.h"
#include "gameplay/data_file_reading.h"

namespace sw::gameplay {

namespace {

void ReadParams(const ui::TKepXMLTag& root, GamePlayParams& params) {
  if (const auto* tag = root.FindTag("BornPeriod")) params.BornPeriod = LenientInt(tag->Value());
  if (const auto* tag = root.FindTag("PlusTile")) params.PlusTile = LenientInt(tag->Value());
  if (const auto* tag = root.FindTag("DownComboTime")) {
    params.DownComboTime = LenientInt(tag->Value());
  }
  if (const auto* tag = root.FindTag("Acceleration")) {
    params.AccelerationMax = StrictInt(RequiredAttribute(*tag, "Max"));
    params.AccelerationStep = StrictInt(RequiredAttribute(*tag, "Step"));
    params.AccelerationSparkleTime = StrictInt(RequiredAttribute(*tag, "SparkleTime"));
    params.AccelerationSparkleMax = StrictInt(RequiredAttribute(*tag, "SparkleMax"));
  }
  if (const auto* tag = root.FindTag("BallBonus")) {
    if (auto text = OptionalAttribute(*tag, "CheckBornTime")) {
      params.BallCheckBornTime = LenientInt(*text);
    }
    if (auto text = OptionalAttribute(*tag, "BornProb")) params.BallBornProb = LenientFloat(*text);
  }
  if (const auto* tag = root.FindTag("MultSpeed")) {
    if (auto text = OptionalAttribute(*tag, "Min")) params.MultSpeedMin = LenientFloat(*text);
    if (auto text = OptionalAttribute(*tag, "Max")) params.MultSpeedMax = LenientFloat(*text);
    if (auto text = OptionalAttribute(*tag, "Inc")) params.MultSpeedInc = LenientFloat(*text);
    if (auto text = OptionalAttribute(*tag, "Dec")) params.MultSpeedDec = LenientFloat(*text);
  }
}

}  // namespace

GamePlayParams ReadGameParams(std::string_view bytes, std::string_view name) {
  const auto document = ParseDataFile(PlainOrUnscrambled(bytes), name);
  GamePlayParams params;
  const ui::TKepXMLTag* root = RootTag(*document, "GamePlayParams");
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
    if (!std::filesystem::exists(path, error)) return {};
    throw GameDataError(path.string() + ": the file cannot be read");
  }
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > ui::TKepParser::kMaxDocumentBytes) {
    throw GameDataError(path.string() + ": the file is too large to be a parameter file");
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return ReadGameParams(bytes, path.string());
}

}  // namespace sw::gameplay
