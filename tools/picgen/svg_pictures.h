// Pictures drawn as SVG: rendered at the size the document names, into PNG.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/rgba_image.h"

namespace sw::content {

std::string ReadText(const std::filesystem::path& path);
// The *.svg files of a folder, sorted by name.
std::vector<std::filesystem::path> SvgFiles(const std::filesystem::path& folder);
// Renders the SVG text at its own size; transparent edges take their neighbours' colour.
RgbaImage RenderSvgPicture(const std::string& svg, const std::string& source);
// Every SVG of `folder` to out_dir/<name>.png.
void RenderSvgFolder(const std::filesystem::path& folder, const std::filesystem::path& out_dir);

}  // namespace sw::content
