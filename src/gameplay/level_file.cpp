/*
 * Builds a LevelFile from a level's XML tree without touching the running level. ReadLevelFile
 * checks the root tag and prefixes any failure with the file name. ReadLevel reads the root's
 * attributes and child tags in turn, using ReadBelt, ReadLevelEffects and ReadRepeatingList for
 * the lists, then rejects combinations that would fail later. As it goes it gathers each picture
 * the level needs, once each: the back and clear pictures, then the resources of the intro's and
 * level effects' particle systems that the loaded pictures lack.
 */
#include "gameplay/level_file.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <limits>
#include <memory>

#include "engine/core/xml_tag.h"
#include "gameplay/data_error.h"
#include "gameplay/data_file_reading.h"
#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

// Clip rectangle handed to every level effect created below.
constexpr core::Rect kLevelEffectClip{5, 30, 795, 596};

void AddPicture(std::vector<std::string>& pictures, const std::string& name) {
  // The linear search keeps the list free of duplicates and in first-seen order.
  if (std::find(pictures.begin(), pictures.end(), name) == pictures.end()) {
    pictures.push_back(name);
  }
}

void AddSystemPictures(const fx::ParticleEffect& effect, const GamePictures& loaded,
                       std::vector<std::string>& pictures) {
  for (int i = 0; i < effect.SystemCount(); ++i) {
    const std::string& resource = effect.System(i)->settings.resource;
    // Systems without a resource, and resources the game's pictures already hold, add nothing.
    if (!resource.empty() && !loaded.Holds(resource)) AddPicture(pictures, resource);
  }
}

bool BooleanText(const std::optional<std::string>& text, bool absent) {
  if (!text) return absent;
  std::string lower = *text;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // Only "false" and "0", in any case, read as false. Any other text, even empty, is true.
  // Example: "FALSE" gives false, while "no" gives true.
  return lower != "false" && lower != "0";
}

int32_t IntOr(const core::XmlTag& tag, std::string_view name, int32_t absent) {
  const std::optional<std::string> text = OptionalAttribute(tag, name);
  return text ? LenientInt(*text) : absent;
}

Belt ReadBelt(const core::XmlTag& tag, const LevelReadContext& context) {
  Belt belt;
  belt.born_period = context.params.born_period;
  belt.base_speed = LenientFloat(RequiredAttribute(tag, "Speed"));
  // The stored speed already carries the multiplier: base 2.0 at multiplier 1.5 gives 3.0.
  belt.speed = belt.base_speed * context.speed_multiplier;
  belt.min_n = IntOr(tag, "MinN", 5);
  belt.born_ball_every = IntOr(tag, "BornBallEvery", 50);
  belt.born_dragon_every = IntOr(tag, "BornDragonEvery", 50000);
  const core::XmlTag* path = tag.FindTag("Path");
  // Speed and Path are required. MinN, BornBallEvery and BornDragonEvery fall back to the defaults
  // above.
  if (path == nullptr) throw GameDataError("<Belt> tag has no <Path> tag");
  belt.SetPath(path->Value());
  return belt;
}

void ReadLevelEffects(const core::XmlTag& effects, const LevelReadContext& context,
                      LevelFile& file) {
  for (const auto& tag : effects.Tags()) {
    if (tag->Name() == "Effect") {
      EffectFileOptions options;
      // The Visible attribute decides whether the effect runs from the start.
      options.running = BooleanText(OptionalAttribute(*tag, "Visible"), true);
      options.scrollable = BooleanText(OptionalAttribute(*tag, "Scrollable"), true);
      options.period = IntOr(*tag, "Period", 0);
      options.file = RequiredAttribute(*tag, "Filename");
      options.x = LenientInt(RequiredAttribute(*tag, "x"));
      options.y = LenientInt(RequiredAttribute(*tag, "y"));
      options.name = RequiredAttribute(*tag, "Name");
      options.clip = kLevelEffectClip;
      const ScreenEffect& effect =
          file.level.effects.CreateEffectFromFile(context.effects, options, context.now);
      AddSystemPictures(*effect.effect, context.pictures, file.level.pictures);
    } else if (tag->Name() == "SoundEffect") {
      LevelSound sound;
      sound.period = IntOr(*tag, "Period", 0);
      sound.work_period = IntOr(*tag, "WorkPeriod", 0);
      sound.pause_period = IntOr(*tag, "PausePeriod", 0);
      sound.name = OptionalAttribute(*tag, "Name").value_or("");
      file.sounds.push_back(std::move(sound));
    }
  }
}

// One entry per child; an attribute a child lacks repeats the previous child's value.
template <class Entry, class Read>
std::vector<Entry> ReadRepeatingList(const core::XmlTag& list, Read read) {
  std::vector<Entry> entries;
  // previous starts default-constructed, so a first child lacking an attribute gets the member's
  // default. Example: children x=10 y=20, then y=40, give (10,20) and (10,40).
  Entry previous;
  for (const auto& tag : list.Tags()) {
    read(*tag, previous);
    entries.push_back(previous);
  }
  return entries;
}

void CheckLevelPiece(const LevelPiece& allowed, const PieceTypes& types) {
  if (allowed.type < 0 || allowed.type >= static_cast<int32_t>(types.size())) {
    throw GameDataError("piece type " + std::to_string(allowed.type) + " is not in " +
                        std::string(kPieceTypesFile));
  }
  // Both bounds are half-open: the type must be below types.size(), and the colour below that
  // type's color_count. The message adds 1 back so it matches the file's numbering.
  if (allowed.colour < 0 || allowed.colour >= types[allowed.type].color_count) {
    throw GameDataError("colour " + std::to_string(allowed.colour + 1) + " of piece type " +
                        std::to_string(allowed.type) + " is not in " +
                        std::string(kPieceTypesFile));
  }
}

void ReadLevel(const core::XmlTag& root, const LevelReadContext& context, LevelFile& file) {
  LevelRecord& level = file.level;
  level.back_picture = OptionalAttribute(root, "BackPicture").value_or("");
  level.clear = OptionalAttribute(root, "Clear").value_or("");
  if (!level.back_picture.empty()) AddPicture(level.pictures, level.back_picture);
  if (!level.clear.empty()) AddPicture(level.pictures, level.clear);

  level.intro = OptionalAttribute(root, "Intro").value_or("");
  if (!level.intro.empty()) {
    fx::ParticleEffect intro(context.effects.Random());
    context.effects.LoadEffect(intro, level.intro);
    AddSystemPictures(intro, context.pictures, level.pictures);
  }

  if (const auto* belts = root.FindTag("Belts")) {
    for (const auto& tag : belts->Tags()) {
      if (tag->Name() == "Belt") level.belts.push_back(ReadBelt(*tag, context));
    }
  }
  if (const auto* win = root.FindTag("WinCondition")) {
    const core::XmlTag* count = win->FindTag("CompleteFishCount");
    if (count == nullptr) throw GameDataError("<WinCondition> tag has no <CompleteFishCount> tag");
    // Without <WinCondition>, complete_piece_count stays 0.
    level.complete_piece_count = StrictInt(count->Value());
  }
  level.music = OptionalAttribute(root, "Music").value_or("");
  if (const auto* effects = root.FindTag("LevelEffects")) ReadLevelEffects(*effects, context, file);
  if (const auto* rings = root.FindTag("DefenceRings")) {
    level.defence_rings = ReadRepeatingList<ScreenPoint>(*rings, [](const auto& tag, auto& ring) {
      ring.x = IntOr(tag, "x", ring.x);
      ring.y = IntOr(tag, "y", ring.y);
    });
  }
  if (const auto* allowed_pieces = root.FindTag("LevelFishes")) {
    // Colours are 1-based in the file.
    level.level_pieces =
        ReadRepeatingList<LevelPiece>(*allowed_pieces, [](const auto& tag, auto& allowed) {
          allowed.type = IntOr(tag, "Type", allowed.type);
          const std::optional<std::string> colour = OptionalAttribute(tag, "Color");
          // The value is widened before 1 is subtracted, then passed through ClampTime. Example:
          // Color="3" gives colour 2, while Color="0" gives -1, which CheckLevelPiece rejects.
          if (colour) allowed.colour = ClampTime(int64_t{LenientInt(*colour)} - 1);
        });
    // This check runs only after the whole list is read, since a child may take its type or colour
    // from the one before.
    for (const LevelPiece& allowed : level.level_pieces) CheckLevelPiece(allowed, context.types);
  }
  if (const auto* ghost = root.FindTag("GhostProb"))
    level.ghost_prob = LenientFloat(ghost->Value());
  if (const auto* quick = root.FindTag("QuickPath"))
    level.quick_path = LenientFloat(quick->Value());
  if (const auto* weights = root.FindTag("BonusWeights")) {
    // Once the tag is present, all three weights are required.
    level.bonus_weights = {LenientInt(RequiredAttribute(*weights, "bNone")),
                           LenientInt(RequiredAttribute(*weights, "bBomb")),
                           LenientInt(RequiredAttribute(*weights, "bColorBomb"))};
  }
  // Either would stop every birth with an error, tick after tick.
  if (!level.belts.empty() && level.level_pieces.empty()) {
    throw GameDataError("the level has belts but no <LevelFishes>");
  }
  // The default weights {100} pass, so this check matters only when <BonusWeights> was read.
  if (std::none_of(level.bonus_weights.begin(), level.bonus_weights.end(),
                   [](int32_t weight) { return weight > 0; })) {
    throw GameDataError("<BonusWeights> has no weight above 0");
  }
}

}  // namespace

LevelFile ReadLevelFile(const core::XmlTag* root, std::string_view name,
                        const LevelReadContext& context) {
  LevelFile file;
  // A missing root or another root name is not an error: the result is an empty LevelFile.
  if (root == nullptr || root->Name() != "ChristmasLevel") return file;
  try {
    ReadLevel(*root, context, file);
  } catch (const std::exception& error) {
    // Any std::exception raised while reading comes back as a GameDataError prefixed by the name,
    // e.g. "Level3.xml: <Belt> tag has no <Path> tag".
    throw GameDataError(std::string(name) + ": " + error.what());
  }
  return file;
}

}  // namespace sw::gameplay
