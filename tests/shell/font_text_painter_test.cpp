// Text effects written in the game's fonts, centred on their particles.
#include "shell/font_text_painter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/ui_fixture.h"

namespace sw::shell {
namespace {

TEST(FontTextPainter, CentresTheTextOnThePointInTheFontOfThatNumber) {
  ui::testing::EngineFixture windows;
  ui::FontEngine fonts(windows.host);
  windows.engine.SetFonts(&fonts);
  fonts.LoadFont("<Font><Name>A</Name><Height>10</Height><Picture>A.png</Picture>"
                 "<Metrics>53:0:0:0:8:0,48:8:0:0:8:0</Metrics></Font>");
  fonts.LoadFont("<Font><Name>B</Name><Height>20</Height><Picture>B.png</Picture>"
                 "<Metrics>53:0:0:0:12:0,48:12:0:0:12:0</Metrics></Font>");
  FontTextPainter painter(windows.engine);
  // Number 1 picks the second font loaded: the log shows both glyphs cut from B.png, each 12 by
  // 20, so the 24-by-20 text centred on (100, 100) spans 88 to 112 and 90 to 110.
  EXPECT_EQ(painter.DrawCentred(1, "50", 100, 100, 255, 200), (core::Rect{88, 90, 112, 110}));
  // Numbers 2 and -1 name no loaded font: nothing is drawn and the rectangle comes back empty, so
  // the log keeps a single line.
  EXPECT_EQ(painter.DrawCentred(2, "50", 100, 100, 255, 200), core::Rect{});
  EXPECT_EQ(painter.DrawCentred(-1, "50", 100, 100, 255, 200), core::Rect{});
  EXPECT_THAT(windows.host.log,
              ::testing::ElementsAre("glyphs B.png 88,90:0,0,12,20 100,90:12,0,24,20"));
}

}  // namespace
}  // namespace sw::shell
