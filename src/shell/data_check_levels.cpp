#include <optional>
#include <string>

#include "engine/core/random.h"
#include "engine/data/scrambling.h"
#include "engine/fx/effect_folder.h"
#include "gameplay/data_file_reading.h"
#include "gameplay/level_file.h"
#include "gameplay/piece_types.h"
#include "shell/data_check_parts.h"

namespace sw::shell {

namespace {

// Alerts begin 20 s of path before a belt's end; a shorter belt would alert from its start.
constexpr int32_t kShortestPath = 20000;
constexpr int32_t kScreenWidth = 800, kScreenHeight = 600;

// The level's effects load from the archive as in the game; pictures count as there (the
// check of the level's own pictures is separate).
class CheckEffectSources : public gameplay::EffectSources {
 public:
  explicit CheckEffectSources(data::FileFolder& folder) : folder_(folder) {}
  bool HasFile(std::string_view file) const override { return folder_.IndexOfFile(file) >= 0; }
  void LoadEffect(fx::ParticleEffect& effect, std::string_view file) override {
    fx::LoadEffectFromFolder(effect, folder_, file);
  }
  bool HasSurface(std::string_view) const override { return true; }
  std::optional<int> FontIndex(std::string_view) const override { return 0; }
  void Report(std::string_view) override {}
  core::RandomGenerator& Random() override { return random_; }

 private:
  data::FileFolder& folder_;
  core::RandomGenerator random_{1};
};

class CheckPictures : public gameplay::GamePictures {
 public:
  gameplay::PictureSize SizeOf(std::string_view) const override { return {52, 52}; }
  bool Holds(std::string_view) const override { return true; }
  void LoadPicture(std::string_view, bool) override {}
  void ReleasePicture(std::string_view) override {}
};

void CheckBelts(const gameplay::LevelRecord& level, const std::string& name,
                std::vector<std::string>& problems) {
  if (level.belts.empty()) problems.push_back(name + ": no belt");
  for (size_t b = 0; b < level.belts.size(); ++b) {
    const gameplay::Belt& belt = level.belts[b];
    const std::string which = name + ": belt " + std::to_string(b + 1);
    if (belt.path_duration <= kShortestPath) {
      problems.push_back(which + " takes " + std::to_string(belt.path_duration) +
                         " ms, not more than " + std::to_string(kShortestPath));
    }
    for (int32_t t = 0; t <= belt.path_duration; t += 50) {
      const fx::Vector3 point = belt.PathPoint(t);
      if (point[0] < 0 || point[1] < 0 || point[0] > kScreenWidth || point[1] > kScreenHeight) {
        problems.push_back(which + " leaves the screen at (" + std::to_string(int(point[0])) +
                           ", " + std::to_string(int(point[1])) + ")");
        break;
      }
    }
  }
}

// The first level teaches the rule with hint windows placed above a piece of belt 1, 180 wide
// at (X - 90, Y - 162); they must stay on the screen while the chain rides in, up to here.
constexpr double kHintStretch = 0.7;
constexpr int32_t kHintHalfWidth = 90, kHintHeight = 162;
// Dragons must show up within a level of about a hundred births.
constexpr int32_t kDragonsBy = 50;

bool HasPiece(const gameplay::LevelRecord& level, int32_t type, int32_t colour) {
  for (const gameplay::LevelPiece& allowed : level.level_pieces) {
    if (allowed.type == type && allowed.colour == colour) return true;
  }
  return false;
}

int32_t BonusWeight(const gameplay::LevelRecord& level, size_t kind) {
  return kind < level.bonus_weights.size() ? level.bonus_weights[kind] : 0;
}

// What each of the first five levels introduces, as the hint windows of the screen flow
// expect: plain rings first, then dragons, bombs, colour bombs and ghosts, one a level.
void CheckLesson(const gameplay::LevelRecord& level, int number, const std::string& name,
                 std::vector<std::string>& problems) {
  constexpr size_t kBomb = 1, kColourBomb = 2;
  const auto need = [&](bool holds, const std::string& what) {
    if (!holds) problems.push_back(name + ": " + what);
  };
  bool dragons = false;
  for (const gameplay::Belt& belt : level.belts) {
    dragons = dragons || belt.born_dragon_every <= kDragonsBy;
  }
  switch (number) {
    case 1: {
      // The tutorial's scripted births use the ring type in colour slot 1.
      need(HasPiece(level, 0, 1), "the tutorial needs rings of colour 2 in <LevelFishes>");
      need(BonusWeight(level, kBomb) == 0 && BonusWeight(level, kColourBomb) == 0,
           "the tutorial must have no bombs");
      need(level.ghost_prob == 0, "the tutorial must have no ghosts");
      if (level.belts.empty()) return;
      const gameplay::Belt& belt = level.belts.front();
      for (int32_t t = 0; t <= belt.path_duration * kHintStretch; t += 50) {
        const fx::Vector3 p = belt.PathPoint(t);
        if (p[0] - kHintHalfWidth < 0 || p[0] + kHintHalfWidth > kScreenWidth ||
            p[1] - kHintHeight < 0) {
          problems.push_back(name + ": a hint window above belt 1 at (" +
                             std::to_string(int(p[0])) + ", " + std::to_string(int(p[1])) +
                             ") would leave the screen");
          break;
        }
      }
      break;
    }
    case 2:
      need(dragons,
           "dragons must appear (BornDragonEvery at most " + std::to_string(kDragonsBy) + ")");
      break;
    case 3:
      need(BonusWeight(level, kBomb) > 0, "bombs must appear (bBomb above 0)");
      break;
    case 4:
      need(BonusWeight(level, kColourBomb) > 0, "colour bombs must appear (bColorBomb above 0)");
      break;
    case 5:
      need(level.ghost_prob > 0, "ghosts must appear (GhostProb above 0)");
      break;
    default:
      break;
  }
}

void CheckLevel(data::FileFolder& folder, int number, const gameplay::LevelReadContext& context,
                std::vector<std::string>& problems) {
  const std::string name = "Level" + std::to_string(number) + ".xml";
  const std::string bytes(folder.ReadFile(folder.IndexOfFile(name)).Text());
  // The game unscrambles whatever is not plain text with CR LF line ends; ours ship plain.
  if (!data::IsPlainText(bytes)) {
    problems.push_back(name + ": not plain text with CR LF line ends");
    return;
  }
  try {
    const auto document = gameplay::ParseDataFile(bytes, name);
    const core::XmlTag* root = gameplay::RootTag(*document, "ChristmasLevel");
    if (root == nullptr) {
      problems.push_back(name + ": no <ChristmasLevel> tag");
      return;
    }
    const gameplay::LevelFile file = gameplay::ReadLevelFile(root, name, context);
    const gameplay::LevelRecord& level = file.level;
    for (const std::string* picture : {&level.back_picture, &level.clear}) {
      if (picture->empty()) {
        problems.push_back(name + ": names no " +
                           (picture == &level.clear ? "Clear" : "BackPicture") + " picture");
      } else if (folder.IndexOfFile(*picture) < 0) {
        problems.push_back(*picture + ": missing, needed by " + name);
      }
    }
    if (level.level_pieces.empty()) problems.push_back(name + ": no pieces in <LevelFishes>");
    if (level.complete_piece_count <= 0) problems.push_back(name + ": nothing to complete");
    CheckBelts(level, name, problems);
    CheckLesson(level, number, name, problems);
  } catch (const std::exception& error) {
    problems.push_back(name + ": " + error.what());
  }
}

}  // namespace

void CheckLevels(data::FileFolder& folder, std::vector<std::string>& problems) {
  gameplay::PieceTypes types;
  try {
    gameplay::LoadPieceTypes(folder, types);
  } catch (const std::exception&) {
    // Reported by the check of the pieces; levels are then checked against no types.
  }
  const gameplay::GamePlayParams params;
  CheckEffectSources effects(folder);
  const CheckPictures pictures;
  const gameplay::LevelReadContext context{params, types, 1.0, effects, pictures, 0};
  for (int number = 1;; ++number) {
    const std::string name = "Level" + std::to_string(number) + ".xml";
    if (folder.IndexOfFile(name) < 0) break;
    CheckLevel(folder, number, context, problems);
  }
  const int first = folder.IndexOfFile("Level1.xml");
  const int demo = folder.IndexOfFile("Level0.xml");
  if (first >= 0 && demo >= 0 && folder.ReadFile(first).Text() != folder.ReadFile(demo).Text()) {
    problems.push_back("Level0.xml: differs from Level1.xml");
  }
}

}  // namespace sw::shell
