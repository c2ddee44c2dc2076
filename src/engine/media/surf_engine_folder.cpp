// Pictures and shaders from the data archive, and the rebuild after a display change.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <system_error>

#include "engine/media/picture_kind.h"
#include "engine/media/surf_engine.h"

namespace sw::media {

bool SurfaceEngine::LoadFromFolder(data::FileFolder& folder, const std::string& name,
                                   const std::string& file_name, bool png, const char* method) {
  // A file missing from the folder returns false with no log entry. Folder and system errors while
  // reading or decoding are logged under method and also give false; any other exception passes to
  // the caller.
  const int index = folder.IndexOfFile(file_name);
  if (index < 0) return false;
  try {
    return DecodeAndAdd(name, file_name, folder.ReadFile(index).Bytes(), png, method);
  } catch (const data::FileFolderError& error) {
    LogSkipped(method, file_name, error.what());
  } catch (const std::system_error& error) {
    LogSkipped(method, file_name, error.what());
  }
  return false;
}

bool SurfaceEngine::LoadPNGFromFolder(data::FileFolder& folder, const std::string& name,
                                      const std::string& file_name) {
  return LoadFromFolder(folder, name, file_name, true, "LoadPNGFromFolder");
}

bool SurfaceEngine::LoadJPGFromFolder(data::FileFolder& folder, const std::string& name,
                                      const std::string& file_name) {
  return LoadFromFolder(folder, name, file_name, false, "LoadJPGFromFolder");
}

std::vector<std::string> SurfaceEngine::LoadPictures(data::FileFolder& folder,
                                                     const std::vector<std::string>& names) {
  std::vector<std::string> loaded;
  // Progress is reported at the first name and then about every twentieth of the list. With 100
  // names the step is 5 and the reports read 1, 6, 11 ... 96 percent. With fewer than 40 names the
  // step is below 2, so every name reports. An empty list never divides by its size.
  const size_t step = names.size() / 20;
  size_t next_report = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    // Names already held are skipped and left out of the result, which lists only the pictures
    // loaded here. PictureKind decides the format: png selects PNG, and anything else is loaded as
    // JPG.
    if (IndexOfSurface(name) < 0) {
      const bool png = PictureKind(name) == "png";
      if (png ? LoadPNGFromFolder(folder, name, name) : LoadJPGFromFolder(folder, name, name)) {
        loaded.push_back(name);
      }
    }
    if (i >= next_report) {
      if (on_progress_) on_progress_(static_cast<int>((i + 1) * 100 / names.size()));
      next_report = i + std::max<size_t>(step, 1);
    }
  }
  return loaded;
}

bool SurfaceEngine::Reload(data::FileFolder& folder, const std::filesystem::path& program_dir,
                           const std::string& name, const std::string& file_name) {
  const std::string kind = PictureKind(file_name);
  // Only png and jpg can be reloaded. The folder is tried first, then a regular file under
  // program_dir, checked through error_code so a filesystem error gives false instead of throwing.
  if (kind != "png" && kind != "jpg") return false;
  const bool png = kind == "png";
  if (folder.IndexOfFile(file_name) >= 0) {
    return png ? LoadPNGFromFolder(folder, name, file_name)
               : LoadJPGFromFolder(folder, name, file_name);
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(program_dir / file_name, error)) return false;
  return png ? LoadPNGFromFile(name, program_dir, file_name)
             : LoadJPGFromFile(name, program_dir, file_name);
}

void SurfaceEngine::ReinitSurfaces(data::FileFolder& folder,
                                   const std::filesystem::path& program_dir,
                                   std::string_view priority_list) {
  try {
    // The pictures the loading screen needs come back first. One that can be found nowhere
    // keeps its record for the rebuild below instead of vanishing here.
    std::istringstream priority{std::string(priority_list)};
    for (std::string name; priority >> name;) {
      const int index = IndexOfSurface(name);
      if (index < 0) continue;
      // The record is taken out before Reload and reinserted at the same index only if the reload
      // fails.
      Surface old = std::move(surfaces_[static_cast<size_t>(index)]);
      surfaces_.erase(surfaces_.begin() + index);
      if (!Reload(folder, program_dir, old.name, old.file_name)) {
        surfaces_.insert(surfaces_.begin() + index, std::move(old));
      }
    }
    // One round per record: a released one is rebuilt at the end of the list, a live one
    // keeps its place ahead of the rebuilt ones.
    const int highest = static_cast<int>(surfaces_.size()) - 1;
    const int step = highest / 20;
    int threshold = 0;
    size_t front = 0;
    // The number of rounds equals the record count taken here, so records appended by the rebuild
    // are not visited again. front advances only past live records, because erasing shifts the
    // next record into front.
    for (int round = 0; round <= highest; ++round) {
      const Surface& record = surfaces_[front];
      if (record.HasPixels()) {
        ++front;
      } else {
        // Name and file name are copied because record refers into surfaces_, which the creation,
        // the erase and the reload change.
        const std::string name = record.name, file_name = record.file_name;
        // A blank one is made anew before its record goes, so a failure loses nothing.
        if (file_name.empty()) CreateEmptySurface(name, record.width, record.height);
        surfaces_.erase(surfaces_.begin() + static_cast<std::ptrdiff_t>(front));
        if (!file_name.empty()) Reload(folder, program_dir, name, file_name);
      }
      // With highest 40 the step is 2 and reports come at rounds 1, 3, 5 and so on. With 20
      // records or fewer the step is 0 and every round after the first reports. With highest 0 the
      // test never passes, so the division by highest never runs.
      if (round > threshold) {
        if (on_progress_) on_progress_(static_cast<int>(std::lround(round * 100.0 / highest)));
        threshold += step;
      }
    }
  } catch (const std::exception&) {
    // Any standard exception during the whole rebuild ends in this single Raise message.
    Raise("Exception Error in TSurfEngine.ReinitSurfaces.");
  }
}

void SurfaceEngine::LoadAllShadersFromFolder(data::FileFolder& folder) {
  // Only entries whose names start with Shader and end with .png are decoded. A failure on one is
  // logged, and the loop goes on to the next.
  for (int i = 0; i < folder.Count(); ++i) {
    const std::string& name = folder.Dir()[static_cast<size_t>(i)].name;
    if (!name.starts_with("Shader") || !name.ends_with(".png")) continue;
    try {
      AddShader(name, DecodePng(folder.ReadFile(i).Bytes()));
      log_("Shader " + name + " loaded.", "");
    } catch (const std::exception&) {
      log_("Exception error in TSurfEngine.LoadAllShadersFromFolder", "");
    }
  }
}

}  // namespace sw::media
