// What the rules need to know of pictures: their sizes (a piece's span on the path and its hit
// area depend on them) and which of them the level keeps loaded. The surface engine answers.
#pragma once

#include <cstdint>
#include <string_view>

namespace sw::gameplay {

struct PictureSize {
  int32_t width = 0;
  int32_t height = 0;
};

class GamePictures {
 public:
  virtual ~GamePictures() = default;
  // 0 x 0 for a picture that is not loaded.
  virtual PictureSize SizeOf(std::string_view name) const = 0;
  virtual bool Holds(std::string_view name) const = 0;
  // Loads the picture of that name from the file folder, as PNG or else as JPEG.
  virtual void LoadPicture(std::string_view name, bool png) = 0;
  // Releases the picture unless it is one the game keeps for its whole run.
  virtual void ReleasePicture(std::string_view name) = 0;
};

}  // namespace sw::gameplay
