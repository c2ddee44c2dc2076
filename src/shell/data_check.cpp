/*
 * Checks a distribution folder against the names the game looks up, gathering one message per
 * problem instead of stopping at the first. It also builds the start-up picture list for a folder
 * being staged. CheckDistribution first checks by name alone, then reads the entries. If
 * CheckEntries finds an unreadable entry, it returns early, because every later check reads
 * contents. The surface list read from the archive is handed to CheckEffects, so pictures drawn by
 * effects are judged against the same list the game loads at start-up.
 */
#include "shell/data_check.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "engine/core/xml_parser.h"
#include "engine/data/file_folder.h"
#include "engine/data/scrambling.h"
#include "platform/safe_file.h"
#include "shell/data_check_parts.h"
#include "shell/data_names.h"

namespace sw::shell {

namespace {

namespace fs = std::filesystem;

// The text of the first top-level tag's child `child`; empty when there is none.
std::string ChildText(std::string_view xml, std::string_view child) {
  core::XmlParser document;
  document.LoadFromText(xml);
  const core::XmlTag* root = document.GetTag(0);
  const core::XmlTag* tag = root == nullptr ? nullptr : root->FindTag(child);
  return tag == nullptr ? std::string() : tag->Value();
}

std::string Missing(std::string_view name, std::string_view needed_by) {
  return std::string(name) + ": missing, needed by " + std::string(needed_by);
}

// Looks names up in the archive the way the game does: ignoring the case of A-Z.
class ArchiveNames {
 public:
  explicit ArchiveNames(data::FileFolder& folder) : folder_(folder) {}
  // Text has the precondition that the name is present, because it passes IndexOfFile's result
  // straight to ReadFile. Every caller here checks Has first.
  bool Has(std::string_view name) const { return folder_.IndexOfFile(name) >= 0; }
  std::string_view Text(std::string_view name) {
    return folder_.ReadFile(folder_.IndexOfFile(name)).Text();
  }

 private:
  data::FileFolder& folder_;
};

// The pictures "surfaces.dat" lists, in order.
std::vector<std::string> SurfaceListLines(ArchiveNames& archive) {
  const std::string_view list = archive.Text(kSurfaceListFile);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < list.size()) {
    // std::min turns npos into the list's end, so a last line without a newline is still taken.
    // Both LF and CR LF ends work. For example, "a.png\r\n\r\nb.png" gives {"a.png", "b.png"},
    // because blank lines are skipped.
    const size_t end = std::min(list.find('\n', start), list.size());
    std::string line(list.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

void CheckSurfaceList(const std::vector<std::string>& lines, ArchiveNames& archive,
                      std::vector<std::string>& problems) {
  // The game loads every line as a picture; what the code draws must be among them.
  if (lines.empty() || lines.front() != kCursorPicture) {
    // An empty list is reported here as well, as lacking the cursor.
    problems.push_back(std::string(kSurfaceListFile) + ": the first line is not " +
                       std::string(kCursorPicture));
  }
  for (const DataName& picture : NamedPictures()) {
    if (std::find(lines.begin(), lines.end(), picture.name) == lines.end()) {
      problems.push_back(std::string(kSurfaceListFile) + ": does not list " +
                         std::string(picture.name));
    }
  }
  // A name listed twice and absent from the archive is reported once per listing.
  for (const std::string& line : lines) {
    if (!archive.Has(line)) problems.push_back(Missing(line, kSurfaceListFile));
  }
}

// The first start converts entries of these extensions (compared with their case) as packed
// pictures and scripts; shipped as they are, they would come out unloadable or be dropped.
void CheckShippedNames(const data::FileFolder& folder, std::vector<std::string>& problems) {
  constexpr std::string_view kConverted[] = {"PNG", "PnG", "pNg", "aim"};
  for (const data::DirEntry& entry : folder.Dir()) {
    // The extension is everything after the first dot. So "x.PNG" is flagged, but "x.b.PNG" has
    // the extension "b.PNG" and is not. Neither is "x.png", since the comparison keeps case.
    const size_t dot = entry.name.find('.');
    const std::string_view extension = dot == std::string::npos
                                           ? std::string_view()
                                           : std::string_view(entry.name).substr(dot + 1);
    if (std::find(std::begin(kConverted), std::end(kConverted), extension) !=
        std::end(kConverted)) {
      problems.push_back(
          entry.name + ": the first start would convert this entry; ship pictures as .png or .jpg");
    }
  }
}

void CheckFonts(ArchiveNames& archive, std::vector<std::string>& problems) {
  for (std::string_view font : kFontFiles) {
    if (!archive.Has(font)) continue;  // reported with the required files
    const std::string picture = ChildText(archive.Text(font), "Picture");
    if (picture.empty()) {
      problems.push_back(std::string(font) + ": names no picture");
    } else if (!archive.Has(picture)) {
      problems.push_back(Missing(picture, font));
    }
  }
}

}  // namespace

std::vector<std::string> CheckDistribution(const fs::path& dist_dir) {
  std::vector<std::string> problems;
  const fs::path archive_path = dist_dir / "game.zxc";
  // Without the archive there is a single message, and none of the other checks run.
  if (!fs::exists(archive_path)) return {Missing("game.zxc", "start-up")};
  data::FileFolder folder = data::FileFolder::OpenFolder(archive_path);
  ArchiveNames archive(folder);

  for (const DataName& file : RequiredFiles()) {
    // RequiredFiles says where each file lives: inside game.zxc, or as a file beside it in
    // dist_dir.
    const bool present = file.place == DataPlace::Archive ? archive.Has(file.name)
                                                          : fs::exists(dist_dir / file.name);
    if (!present) problems.push_back(Missing(file.name, file.needed_by));
  }
  for (const DataName& picture : NamedPictures()) {
    if (!archive.Has(picture.name)) problems.push_back(Missing(picture.name, picture.needed_by));
  }
  // This check looks only at names, so it reports even when entries cannot be read.
  CheckShippedNames(folder, problems);
  // The checks that follow read entries: an archive that cannot be read ends the list here.
  if (!CheckEntries(archive_path, folder, problems)) return problems;
  // If the archive lacks the surface list, start_up stays empty. CheckEffects then reports every
  // picture an effect draws as not loaded at start-up.
  std::vector<std::string> start_up;
  if (archive.Has(kSurfaceListFile)) {
    start_up = SurfaceListLines(archive);
    CheckSurfaceList(start_up, archive, problems);
  }
  CheckFonts(archive, problems);
  CheckInterface(folder, problems);
  // The parameters file sits beside the archive. It is checked only when present, and its absence
  // is not reported here.
  if (fs::exists(dist_dir / kGameParamsFile) &&
      !data::IsPlainText(platform::ReadWholeFile(dist_dir / kGameParamsFile))) {
    problems.push_back(std::string(kGameParamsFile) + ": not plain text with CR LF line ends");
  }
  if (archive.Has(kPieceTypesFile)) CheckPieces(folder, problems);
  CheckLevels(folder, problems);
  CheckEffects(folder, start_up, problems);
  return problems;
}

std::string MakeSurfaceList(const fs::path& stage_dir) {
  // The cursor goes first, as CheckSurfaceList demands. add appends a name only on its first
  // appearance, so later duplicates keep the earlier position.
  std::vector<std::string> names{std::string(kCursorPicture)};
  std::vector<std::string> missing;
  auto add = [&](const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  // The default font's picture comes early: the loading screen writes with it.
  std::vector<std::string> font_pictures;
  for (std::string_view font : kFontFiles) {
    const fs::path file = stage_dir / font;
    // A missing font does not throw at once. It is gathered with the missing pictures and reported
    // in the single throw at the end.
    if (!fs::exists(file)) {
      missing.push_back(std::string(font));
      continue;
    }
    // A font with no Picture child contributes an empty name. That name is later caught by the
    // name.empty() test and reported as missing.
    font_pictures.push_back(ChildText(platform::ReadWholeFile(file), "Picture"));
  }
  // Only present fonts are in font_pictures. So if the first font file is missing, the next
  // present font's picture takes the early place.
  if (!font_pictures.empty()) add(font_pictures.front());
  for (const DataName& picture : NamedPictures()) add(std::string(picture.name));
  for (const std::string& picture : font_pictures) add(picture);
  // Particles draw from the first frame their effect shows.
  for (const std::string& picture : EffectPictures(stage_dir)) add(picture);

  std::string text;
  for (const std::string& name : names) {
    // The existence checks come after the whole list is built, so one throw names every gap. The
    // text built up to then is discarded.
    if (name.empty() || !fs::exists(stage_dir / name)) missing.push_back(name);
    // These CR LF ends are what SurfaceListLines strips when it reads the list back.
    text += name + "\r\n";
  }
  if (!missing.empty()) {
    std::string message = "the start-up pictures are not all there:";
    for (const std::string& name : missing) message += " " + name;
    throw std::runtime_error(message);
  }
  return text;
}

}  // namespace sw::shell
