// The level map between levels: completed pieces outlined and drawn, the reached one returned.
#include "gameplay/drawing/map_drawing.h"

#include <gtest/gtest.h>

#include <cstring>

#include "drawing_fixture.h"
#include "engine/core/xml_parser.h"

namespace sw::gameplay::testing {
namespace {

TEST(MapDrawing, CompletedPiecesOutlinedInGoldAndTheReachedOneReturned) {
  media::SurfaceEngine surfaces(platform::PixelFormat::kXrgb8888, 800, 600,
                                [](const std::string&, const std::string&) {});
  surfaces.CreateWorkSurfaces();
  media::RedrawGrid grid;
  std::vector<std::string> reports;
  FieldCanvas canvas(surfaces, grid,
                     [&](const std::string& message) { reports.push_back(message); });
  data::FileFolder folder = data::FileFolder::CreateEmptyFolder("unused.zxc");
  // Square pieces of solid blue, 10 x 10.
  media::Picture square{10, 10, true, std::vector<uint8_t>(400)};
  for (size_t i = 0; i < square.rgba.size(); i += 4) square.rgba[i + 2] = square.rgba[i + 3] = 255;
  for (const char* name : {"Piece1.png", "Piece2.png", "Piece3.png"}) {
    folder.AddFile(name, 0, EncodeRgbaPng(square));
  }
  core::XmlParser map;
  map.LoadFromText(
      "<OrionMap><L x=\"100\" y=\"100\" Picture=\"Piece1.png\"/><L x=\"0\" y=\"595\" "
      "Picture=\"Piece2.png\"/><L x=\"300\" y=\"x1\" Picture=\"Piece3.png\"/><L x=\"1\" y=\"1\" "
      "Picture=\"Gone.png\"/></OrionMap>");
  const auto reached = DrawCompleteMapOn(canvas, folder, *map.GetTag(0), 3, media::kBackground);

  ASSERT_TRUE(reached.has_value());
  EXPECT_EQ(reached->picture, "Piece3.png");
  EXPECT_EQ(reached->x, 300);
  EXPECT_EQ(reached->y, 0);  // a malformed number reads as 0
  EXPECT_EQ(reached->width, 10);
  const platform::FrameView frame = surfaces.View(media::kBackground);
  auto pixel = [&](int x, int y) {
    uint32_t p = 0;
    std::memcpy(&p, frame.pixels + y * frame.pitch + x * 4, 4);
    return p & 0xFFFFFF;
  };
  EXPECT_EQ(pixel(105, 105), 0x0000FFu);  // the piece itself, blue
  EXPECT_EQ(pixel(98, 105), 0xFCFC00u);   // its outline, nearly pure gold
  EXPECT_EQ(pixel(96, 105), 0u);
  EXPECT_EQ(pixel(11, 598), 0xFCFC00u);  // the outline stops short of the last row
  EXPECT_EQ(pixel(11, 599), 0u);
  EXPECT_EQ(pixel(5, 599), 0x0000FFu);  // the piece itself does not
  EXPECT_EQ(pixel(305, 5), 0u);         // the reached piece is not drawn
  EXPECT_FALSE(DrawCompleteMapOn(canvas, folder, *map.GetTag(0), 4, media::kBackground));
  EXPECT_EQ(reports, (std::vector<std::string>{"Can not draw picture Gone.png: it is not loaded"}));
  core::XmlParser other;
  other.LoadFromText("<StarMap><L x=\"1\" y=\"1\" Picture=\"Piece1.png\"/></StarMap>");
  EXPECT_FALSE(DrawCompleteMapOn(canvas, folder, *other.GetTag(0), 1, media::kBackground));
}

}  // namespace
}  // namespace sw::gameplay::testing
