#include "gameplay/level_file.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <limits>
#include <memory>

#include "engine/ui/xml_tag.h"
#include "gameplay/data_error.h"
#include "gameplay/data_file_reading.h"
#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

constexpr EffectClip kLevelEffectClip{5, 30, 794, 595};

void AddPicture(std::vector<std::string>& pictures, const std::string& name) {
  if (std::find(pictures.begin(), pictures.end(), name) == pictures.end()) {
    pictures.push_back(name);
  }
}

void AddSystemPictures(const fx::TKepParticleEffect& effect, const GamePictures& loaded,
                       std::vector<std::string>& pictures) {
  for (int i = 0; i < effect.SystemCount(); ++i) {
    const std::string& resource = effect.System(i)->Settings.Resource;
    if (!resource.empty() && !loaded.Holds(resource)) AddPicture(pictures, resource);
  }
}

bool BooleanText(const std::optional<std::string>& text, bool absent) {
  if (!text) return absent;
  std::string lower = *text;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower != "false" && lower != "0";
}

int32_t IntOr(const ui::TKepXMLTag& tag, std::string_view name, int32_t absent) {
  const std::optional<std::string> text = OptionalAttribute(tag, name);
  return text ? LenientInt(*text) : absent;
}

TFishkaLenta ReadBelt(const ui::TKepXMLTag& tag, const LevelReadContext& context) {
  TFishkaLenta belt;
  belt.BornPeriod = context.Params.BornPeriod;
  belt.BaseSpeed = LenientFloat(RequiredAttribute(tag, "Speed"));
  belt.Speed = belt.BaseSpeed * context.SpeedMultiplier;
  belt.MinN = IntOr(tag, "MinN", 5);
  belt.BornBallEvery = IntOr(tag, "BornBallEvery", 50);
  belt.BornDragonEvery = IntOr(tag, "BornDragonEvery", 50000);
  const ui::TKepXMLTag* path = tag.FindTag("Path");
  if (path == nullptr) throw GameDataError("<Belt> tag has no <Path> tag");
  belt.SetPath(path->Value());
  return belt;
}

void ReadLevelEffects(const ui::TKepXMLTag& effects, const LevelReadContext& context,
                      LevelFile& file) {
  for (const auto& tag : effects.Tags()) {
    if (tag->Name() == "Effect") {
      EffectFileOptions options;
      options.Running = BooleanText(OptionalAttribute(*tag, "Visible"), true);
      options.Scrollable = BooleanText(OptionalAttribute(*tag, "Scrollable"), true);
      options.Period = IntOr(*tag, "Period", 0);
      options.File = RequiredAttribute(*tag, "Filename");
      options.X = LenientInt(RequiredAttribute(*tag, "x"));
      options.Y = LenientInt(RequiredAttribute(*tag, "y"));
      options.Name = RequiredAttribute(*tag, "Name");
      options.Clip = kLevelEffectClip;
      const TPartEffect& effect =
          file.Level.Effects.CreateKepEffectFromFile(context.Effects, options, context.Now);
      AddSystemPictures(*effect.Effect, context.Pictures, file.Level.Pictures);
    } else if (tag->Name() == "SoundEffect") {
      LevelSound sound;
      sound.Period = IntOr(*tag, "Period", 0);
      sound.WorkPeriod = IntOr(*tag, "WorkPeriod", 0);
      sound.PausePeriod = IntOr(*tag, "PausePeriod", 0);
      sound.Name = OptionalAttribute(*tag, "Name").value_or("");
      file.Sounds.push_back(std::move(sound));
    }
  }
}

// One entry per child; an attribute a child lacks repeats the previous child's value.
template <class Entry, class Read>
std::vector<Entry> ReadRepeatingList(const ui::TKepXMLTag& list, Read read) {
  std::vector<Entry> entries;
  Entry previous;
  for (const auto& tag : list.Tags()) {
    read(*tag, previous);
    entries.push_back(previous);
  }
  return entries;
}

void CheckLevelFish(const LevelFish& fish, const TFishkaTypes& types) {
  if (fish.Type < 0 || fish.Type >= static_cast<int32_t>(types.size())) {
    throw GameDataError("piece type " + std::to_string(fish.Type) + " is not in " +
                        std::string(kFishkaTypesFile));
  }
  if (fish.Colour < 0 || fish.Colour >= types[fish.Type].ColorCount) {
    throw GameDataError("colour " + std::to_string(fish.Colour + 1) + " of piece type " +
                        std::to_string(fish.Type) + " is not in " + std::string(kFishkaTypesFile));
  }
}

void ReadLevel(const ui::TKepXMLTag& root, const LevelReadContext& context, LevelFile& file) {
  TLevel& level = file.Level;
  level.BackPicture = OptionalAttribute(root, "BackPicture").value_or("");
  level.Clear = OptionalAttribute(root, "Clear").value_or("");
  if (!level.BackPicture.empty()) AddPicture(level.Pictures, level.BackPicture);
  if (!level.Clear.empty()) AddPicture(level.Pictures, level.Clear);

  level.Intro = OptionalAttribute(root, "Intro").value_or("");
  if (!level.Intro.empty()) {
    fx::TKepParticleEffect intro(context.Effects.Random());
    context.Effects.LoadEffect(intro, level.Intro);
    AddSystemPictures(intro, context.Pictures, level.Pictures);
  }

  if (const auto* belts = root.FindTag("Belts")) {
    for (const auto& tag : belts->Tags()) {
      if (tag->Name() == "Belt") level.Lentas.push_back(ReadBelt(*tag, context));
    }
  }
  if (const auto* win = root.FindTag("WinCondition")) {
    const ui::TKepXMLTag* count = win->FindTag("CompleteFishCount");
    if (count == nullptr) throw GameDataError("<WinCondition> tag has no <CompleteFishCount> tag");
    level.CompleteFishCount = StrictInt(count->Value());
  }
  level.Music = OptionalAttribute(root, "Music").value_or("");
  if (const auto* effects = root.FindTag("LevelEffects")) ReadLevelEffects(*effects, context, file);
  if (const auto* rings = root.FindTag("DefenceRings")) {
    level.DefenceRings = ReadRepeatingList<ScreenPoint>(*rings, [](const auto& tag, auto& ring) {
      ring.X = IntOr(tag, "x", ring.X);
      ring.Y = IntOr(tag, "y", ring.Y);
    });
  }
  if (const auto* fishes = root.FindTag("LevelFishes")) {
    // Colours are 1-based in the file.
    level.LevelFishes = ReadRepeatingList<LevelFish>(*fishes, [](const auto& tag, auto& fish) {
      fish.Type = IntOr(tag, "Type", fish.Type);
      const std::optional<std::string> colour = OptionalAttribute(tag, "Color");
      if (colour) fish.Colour = ClampTime(int64_t{LenientInt(*colour)} - 1);
    });
    for (const LevelFish& fish : level.LevelFishes) CheckLevelFish(fish, context.Types);
  }
  if (const auto* ghost = root.FindTag("GhostProb")) level.GhostProb = LenientFloat(ghost->Value());
  if (const auto* quick = root.FindTag("QuickPath")) level.QuickPath = LenientFloat(quick->Value());
  if (const auto* weights = root.FindTag("BonusWeights")) {
    level.BonusWeights = {LenientInt(RequiredAttribute(*weights, "bNone")),
                          LenientInt(RequiredAttribute(*weights, "bBomb")),
                          LenientInt(RequiredAttribute(*weights, "bColorBomb"))};
  }
  // Either would stop every birth with an error, tick after tick.
  if (!level.Lentas.empty() && level.LevelFishes.empty()) {
    throw GameDataError("the level has belts but no <LevelFishes>");
  }
  if (std::none_of(level.BonusWeights.begin(), level.BonusWeights.end(),
                   [](int32_t weight) { return weight > 0; })) {
    throw GameDataError("<BonusWeights> has no weight above 0");
  }
}

}  // namespace

LevelFile ReadLevelFile(const ui::TKepXMLTag* root, std::string_view name,
                        const LevelReadContext& context) {
  LevelFile file;
  if (root == nullptr || root->Name() != "ChristmasLevel") return file;
  try {
    ReadLevel(*root, context, file);
  } catch (const std::exception& error) {
    throw GameDataError(std::string(name) + ": " + error.what());
  }
  return file;
}

}  // namespace sw::gameplay
