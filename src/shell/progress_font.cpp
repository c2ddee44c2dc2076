/*
 * Reads the first listed font and its PNG picture from an archive and turns them into a
 * ProgressFont: the picture's alpha as a coverage map and each glyph record keyed by its code.
 */
#include "shell/progress_font.h"

#include <exception>
#include <string>

#include "engine/data/file_folder.h"
#include "engine/media/picture.h"
#include "engine/ui/font_engine.h"
#include "engine/ui/silent_host.h"
#include "shell/data_names.h"

namespace sw::shell {

std::optional<platform::ProgressFont> ReadProgressFont(const std::filesystem::path& archive) {
  try {
    data::FileFolder folder = data::FileFolder::OpenFolder(archive);
    const int font_entry = folder.IndexOfFile(kFontFiles[0]);
    if (font_entry < 0) return std::nullopt;
    ui::SilentHost host;
    ui::FontEngine fonts(host);
    fonts.LoadFont(folder.ReadFile(font_entry).Text());
    if (fonts.Objects().empty()) return std::nullopt;
    const ui::Font* font = fonts.FindFont(fonts.Objects().front()->Name());
    // The picture is looked up by the name the font gives; an unfound font and an absent picture
    // both end in no value.
    const int picture_entry = font != nullptr ? folder.IndexOfFile(font->Picture()) : -1;
    if (picture_entry < 0) return std::nullopt;
    const media::Picture picture = media::DecodePng(folder.ReadFile(picture_entry).Bytes());
    platform::ProgressFont result;
    result.atlas_width = picture.width;
    result.atlas_height = picture.height;
    result.height = font->Height();
    result.coverage.resize(static_cast<size_t>(picture.width) * picture.height);
    // Only the alpha byte of each RGBA pixel is kept: in a 2 by 1 picture the coverage gets bytes
    // 3 and 7.
    for (size_t i = 0; i < result.coverage.size(); ++i)
      result.coverage[i] = picture.rgba[i * 4 + 3];
    for (const ui::GlyphRecord& record : font->Records()) {
      result.glyphs[record.code] = {record.x, record.y, record.before, record.width, record.after};
    }
    return result;
  } catch (const std::exception&) {
    // The text line is a courtesy; the conversion goes on without it.
    return std::nullopt;
  }
}

}  // namespace sw::shell
