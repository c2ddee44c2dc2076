/*
 * Turns SVG files into PNG pictures. RenderSvgFolder lists a folder's .svg files, reads each as
 * text, has RenderSvgPicture render it at the width and height SvgSize reports for it, then writes
 * it to the output folder as <stem>.png. The source path is passed along with the text to both
 * sizing and rendering.
 */
#include "svg_pictures.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/cairo_canvas.h"
#include "common/picture_files.h"

namespace sw::content {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> SvgFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".svg")
      files.push_back(entry.path());
  }
  // directory_iterator yields entries in unspecified order, so sorting keeps the order of
  // rendering and writing fixed from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

RgbaImage RenderSvgPicture(const std::string& svg, const std::string& source) {
  int width = 0, height = 0;
  SvgSize(svg, source, width, height);
  RgbaImage image = RenderSvg(svg, source, width, height);
  image.BleedColour();
  return image;
}

void RenderSvgFolder(const fs::path& folder, const fs::path& out_dir) {
  for (const fs::path& file : SvgFiles(folder)) {
    const RgbaImage image = RenderSvgPicture(ReadText(file), file.string());
    WritePng(image, out_dir / (file.stem().string() + ".png"));
  }
}

}  // namespace sw::content
