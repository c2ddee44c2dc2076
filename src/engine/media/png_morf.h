// The picture converter: turns a data folder between its shipped (packed) form, where each
// picture with transparency is a JPEG plus a grey PNG mask, and its working (unpacked) form,
// where every picture is one PNG with alpha and every auto-image script has been rendered.
//
// Entry names split at their first "." into base and extension; the extension (compared
// case-sensitively) gives the role:
//   unpacking: X._PNG + X._JPG -> X.PNG, X._PnG + X._jpg -> X.PnG, X._aim -> X.aim
//   packing:   X.PNG -> X._JPG + X._PNG, X.PnG + X.jpg -> X._PnG + X._jpg, X.aim -> X._aim
// Rendered auto-images (X.pNg) are never copied; everything else is copied with its kind tag.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/file_folder.h"

namespace sw::media {

enum class MorfDirection { kUnpack, kPack };

inline constexpr uint16_t kAutoImageKindTag = 1;
inline constexpr uint16_t kPictureKindTag = 2;

// Raised with the converter's fixed texts ("Can not find file ...!", "File ... does not
// exist!") and for damaged pictures.
class MorfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text such as "Done: 33.33% ( Star._PNG)" and the whole percentage.
using MorfProgress = std::function<void(const std::string& text, int percent)>;

class PngMorf {
 public:
  // Quality of the JPEG colour parts when packing, held to 0..100.
  explicit PngMorf(int quality);

  int Quality() const { return quality_; }
  // Lines of the form: Source="path" Dest="path".
  std::vector<std::string>& Lines() { return lines_; }
  void SetOnProgress(MorfProgress on_progress) { on_progress_ = std::move(on_progress); }
  // Pictures are converted on this many threads (at least one); the result does not depend
  // on it.
  void SetThreads(int threads) { threads_ = threads < 1 ? 1 : threads; }

  // Each line whose destination does not exist yet: its folders are made and the source is
  // converted into it. Throws MorfError "Can not find file " + source + "!" for a missing
  // source.
  void MorfFolders(MorfDirection direction);
  // Converts the source folder into a new destination file, written only once complete.
  void MorfFolder(const std::filesystem::path& source, const std::filesystem::path& dest,
                  MorfDirection direction);
  // The conversion in memory: a new folder named dest_name holding the converted entries.
  data::FileFolder Convert(data::FileFolder& source, const std::filesystem::path& dest_name,
                           MorfDirection direction);

 private:
  void Report(int index, int highest, const std::string& name) const;
  void RenderAutoImages(data::FileFolder& dest);

  int quality_;
  int threads_ = 1;
  std::vector<std::string> lines_;
  MorfProgress on_progress_;
};

// Entry names: the base before the first "." and the extension after it (empty without one).
std::string EntryBase(const std::string& name);
std::string EntryExtension(const std::string& name);

}  // namespace sw::media
