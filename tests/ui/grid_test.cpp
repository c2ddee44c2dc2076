/*
 * Tests the grid control through GridFixture, which loads a font, two columns and a number of
 * two-cell rows into a window. The grid then sits at (15, 26), its inside starts at 17, 28, and
 * three rows of 20 fit. TextHost logs each text by its first glyph's place and colour and its
 * glyph count. Further tests cover positions and the top row, keys, presses and the wheel, a
 * linked slider, a fixed header row, and drawing. Scripts such as OnChange are queued and reach
 * the owner's log only after ExecuteScripts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/font_engine.h"
#include "engine/ui/grid.h"
#include "engine/ui/slider.h"
#include "ui/ui_fixture.h"

namespace sw::ui {
namespace {

using ::testing::ElementsAre;
using namespace testing;

// "A" advances 14 with 1 before its glyph; every other character takes record 0: 9 wide.
constexpr const char* kFontFile =
    "<Font><Name>Test</Name><Height>16</Height><Picture>Test.png</Picture>"
    "<Metrics>63:40:0:0:8:1,65:0:0:1:12:1</Metrics></Font>";

// Texts as "text X,Y c=COLOUR n=GLYPHS", by the first glyph, so that colours show.
class TextHost : public FakeHost {
 public:
  // Only the first glyph is read, so every text drawn here must have at least one glyph.
  void DrawGlyphs(std::string_view, std::span<const Glyph> glyphs) override {
    log.push_back("text " + std::to_string(glyphs[0].x) + "," + std::to_string(glyphs[0].y) +
                  " c=" + std::to_string(glyphs[0].colour) + " n=" + std::to_string(glyphs.size()));
  }
};

// `count` rows of two cells: "A" and the row's number from 1, times 1000.
std::string Rows(int count) {
  // For example, Rows(2) gives Text="A";Text="1000";Text="A";Text="2000"; with one item per cell,
  // row after row.
  std::string cells;
  for (int row = 0; row < count; ++row) {
    cells += "Text=\"A\";Text=\"" + std::to_string((row + 1) * 1000) + "\";";
  }
  return cells;
}

// A grid at (15, 26), 200 by 70, with a border of 2 and rows 20 high: three rows show, the
// first at y 28.
struct GridFixture {
  // The grid's 5, 6 plus the window's 10, 20 puts it at 15, 26. The border of 2 leaves an inside
  // of 196 by 66, which holds three 20-high rows from y 28.
  explicit GridFixture(Props more, int rows = 10) {
    fonts.LoadFont(kFontFile);
    engine.SetFonts(&fonts);
    host.pictures["cursor.png"] = {160, 10};
    Props props{{"Visible", "True"},
                {"Left", "5"},
                {"Top", "6"},
                {"Width", "200"},
                {"Height", "70"},
                {"BorderWidth", "2"},
                {"RowsHeight", "20"},
                {"Delimiter", "."},
                {"CursorPicture", "cursor.png"},
                {"TabOrder", "0"},
                {"OnChange", "ExecMethod Method=\"Moved\";"}};
    props.insert(props.end(), more.begin(), more.end());
    // Columns are added before cells, since cells added while there are no columns are lost. The
    // first column is 60 wide at x 17..77, and the second is 100 wide, up to 177, with
    // right-aligned and vertically centred text.
    props.push_back({"AddColumns",
                     "Width=\"60\" FontName=\"Test\";Width=\"100\" Alignment=\"taRight\" "
                     "Layout=\"tlCenter\";"});
    props.push_back({"AddCells", Rows(rows)});
    engine.LoadInterface(
        Li({Window("W", {{"Left", "10"}, {"Top", "20"}, {"Width", "300"}, {"Height", "200"}}),
            Child("W_G", "W", props, "TKepGrid")}));
    engine.ShowModal("W");
    // Clears what loading queued, so tests see only the scripts that their own steps cause.
    owner.log.clear();
  }
  Grid& grid() { return static_cast<Grid&>(*engine.FindObject("W_G")); }
  std::vector<std::string> Drawn() {
    host.log.clear();
    grid().Draw();
    return host.log;
  }
  // The press is at x 30, inside the first column. The shift flags go only to MouseDown.
  void Press(int y, uint32_t shift = 0) {
    engine.MouseDown(kLeftButton, shift, 30, y);
    engine.MouseUp(kLeftButton, 0, 30, y);
  }
  void Key(int key) { engine.KeyDown(key, 0); }

  TextHost host;
  FakeOwner owner;
  InterfaceEngine engine{host, owner};
  FontEngine fonts{host};
};

TEST(Grid, ColumnsStartAsWideAsTheInsideAndCellsTakeTheirColumnsStyle) {
  EngineFixture f;
  // AddCells comes before AddColumns here, so its cell is lost. The trailing ";;" adds a third,
  // empty column.
  f.engine.LoadInterface(Li({Window("W"), Child("W_G", "W",
                                                {{"Width", "200"},
                                                 {"BorderWidth", "4"},
                                                 {"AddCells", "Text=\"lost\";"},
                                                 {"AddColumns",
                                                  "Color=\"1\" FontName=\"Small\";Width=\"120\" "
                                                  "Color=\"255\";;"}},
                                                "TKepGrid")}));
  Grid& grid = static_cast<Grid&>(*f.engine.FindObject("W_G"));
  ASSERT_EQ(grid.ColumnCount(), 3);
  // A column without a Width takes the inside width: 200 - 2 × 4 = 192.
  EXPECT_EQ(grid.Columns()[0].width, 192);
  EXPECT_EQ(grid.Columns()[1].width, 120);
  EXPECT_EQ(grid.Columns()[1].style.color, 255u);
  EXPECT_EQ(grid.Columns()[2].style.color, 0u);
  EXPECT_EQ(grid.FontName(), "Small");
  // Cells without columns went nowhere.
  EXPECT_TRUE(grid.Cells().empty());

  // Seven cells over three columns make two rows, the last one partial. A cell without its own
  // attribute takes its column's style: cell 4 is in column 1 (colour 255), and cell 6 is in
  // column 0 (colour 1, font Small).
  grid.AddCells("Text=\"a\";;Color=\"7\";;;;Text=\"g\";");
  ASSERT_EQ(grid.Cells().size(), 7u);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.Cells()[2].style.color, 7u);
  EXPECT_EQ(grid.Cells()[4].style.color, 255u);
  EXPECT_EQ(grid.Cells()[6].text, "g");
  EXPECT_EQ(grid.Cells()[6].style.color, 1u);
  EXPECT_EQ(grid.Cells()[6].style.font_name, "Small");
  // Cells added later go on where the last ones stopped.
  grid.AddCells("Text=\"h\";Text=\"i\";");
  EXPECT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Cells()[7].style.color, 255u);
}

TEST(Grid, CellsReadAsItemTextAndWritingThemReplacesTheAll) {
  GridFixture f({}, 2);
  EXPECT_EQ(f.engine.GetObjectProperty("W_G", "Cells"),
            "Text=\"A\";Text=\"1000\";Text=\"A\";Text=\"2000\";");
  f.engine.SetObjectProperty("W_G", "Cells", "Text=\"x\" Picture=\"p.png\";Text=\"y\";");
  EXPECT_EQ(f.grid().RowCount(), 1);
  // Writing Cells replaces every cell, so one row is left. AddCells reads back empty.
  EXPECT_EQ(f.engine.GetObjectProperty("W_G", "Cells"), "Text=\"x\" Picture=\"p.png\";Text=\"y\";");
  EXPECT_EQ(f.engine.GetObjectProperty("W_G", "AddCells"), "");
  std::vector<std::string> names;
  f.grid().AppendPictureList(names);
  // The cursor picture comes first, then each cell's picture.
  EXPECT_THAT(names, ElementsAre("cursor.png", "p.png"));
}

TEST(Grid, PositionStaysOnRowsThatExistAndTheTopRowFollowsIt) {
  GridFixture f({});
  const struct {
    int32_t set;
    int32_t position;
    int32_t top;
  } cases[] = {{7, 7, 5}, {6, 6, 5}, {99, 9, 7}, {4, 4, 4}, {-3, 0, 0}};
  for (const auto& c : cases) {
    f.grid().SetPosition(c.set);
    EXPECT_EQ(f.grid().Position(), c.position) << c.set;
    EXPECT_EQ(f.grid().TopRow(), c.top) << c.set;
  }
  EXPECT_EQ(f.engine.GetObjectProperty("W_G", "Position"), "0");
  // Fewer rows later pull the cursor back onto the last one.
  f.grid().SetPosition(8);
  f.engine.SetObjectProperty("W_G", "Cells", Rows(3));
  // Three rows leave 2 as the last one, and all three now fit from top 0.
  EXPECT_EQ(f.grid().Position(), 2);
  EXPECT_EQ(f.grid().TopRow(), 0);
}

TEST(Grid, MovingTheCursorRunsOnChangeAndMovesTheLinkedSlider) {
  GridFixture f({});
  f.engine.CreateObject("W_S", "W", "TKepSlider");
  f.engine.ResolveParents();
  Slider& slider = static_cast<Slider&>(*f.engine.FindObject("W_S"));
  f.engine.SetObjectProperty("W_S", "LinkedObjectName", "W_G");
  // The slider's range is the grid's rows, and the grid names the slider back.
  EXPECT_EQ(slider.Max(), 9);
  EXPECT_EQ(f.grid().LinkedObjectName(), "W_S");
  f.engine.AddScript("W", "SetProp Object=\"W_G\" Prop=\"Position\" Value=\"3\";");
  f.engine.ExecuteScripts();
  f.grid().SetPosition(3);
  f.engine.ExecuteScripts();
  // The script and the direct call both ask for row 3, and only one Moved reaches the owner.
  EXPECT_THAT(f.owner.log, ElementsAre("method Moved from W_G"));
  EXPECT_EQ(slider.Position(), 3);
  slider.SetPosition(6);
  EXPECT_EQ(f.grid().Position(), 6);
  // Fewer rows shorten the slider's range.
  f.engine.SetObjectProperty("W_G", "Cells", Rows(4));
  // Four rows make the maximum 3, and the slider's position clamps from 6 to 3.
  EXPECT_EQ(slider.Max(), 3);
  EXPECT_EQ(slider.Position(), 3);
}

TEST(Grid, KeysMoveTheCursorOnlyWhileFocused) {
  GridFixture f({});
  f.Key(40);
  EXPECT_EQ(f.grid().Position(), 0);
  f.grid().SetFocused(true);
  const struct {
    int key;
    int32_t position;
  } cases[] = {{40, 1}, {34, 4}, {35, 9}, {33, 6}, {38, 5}, {36, 0}, {38, 0}, {65, 0}};
  for (const auto& c : cases) {
    f.Key(c.key);
    EXPECT_EQ(f.grid().Position(), c.position) << c.key;
  }
  bool handled = false;
  // A delta of -240 moves down two rows. A smaller positive delta of 60 still moves up one.
  f.engine.MouseWheel(0, -240, {30, 40}, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(f.grid().Position(), 2);
  f.engine.MouseWheel(0, 60, {30, 40}, handled);
  EXPECT_EQ(f.grid().Position(), 1);
}

TEST(Grid, APressPicksTheRowUnderThePointerAndNeverOneBeyondTheLast) {
  GridFixture f({{"OnMouseDown", "ExecMethod Method=\"Down\";"}}, 2);
  // The third place shows no row: the cursor stays on the first.
  f.Press(28 + 40 + 5);
  EXPECT_EQ(f.grid().Position(), 0);
  EXPECT_TRUE(f.grid().Focused());
  f.Press(28 + 20 + 5);
  EXPECT_EQ(f.grid().Position(), 1);
  // Nor does the bottom border.
  f.grid().SetPosition(0);
  // y 95 is the grid's last pixel, inside the bottom border, so no row is picked.
  f.Press(26 + 69);
  EXPECT_EQ(f.grid().Position(), 0);
  f.engine.ExecuteScripts();
  EXPECT_THAT(f.owner.log,
              ElementsAre("method Down from W_G", "method Moved from W_G", "method Down from W_G",
                          "method Moved from W_G", "method Down from W_G"));
}

TEST(Grid, ADoubleClickOnARowSoundsAndRunsOnDblClick) {
  GridFixture f({{"SoundMouseDown", "click.wav"}, {"OnDblClick", "ExecMethod Method=\"Open\";"}});
  f.host.log.clear();
  // A press with shift flag 64 runs OnDblClick and logs the sound twice. A press without it runs
  // no OnDblClick.
  f.Press(28 + 5, 64);
  EXPECT_THAT(f.owner.log, ElementsAre("method Open from W_G"));
  EXPECT_THAT(f.host.log, ElementsAre("sound click.wav", "sound click.wav"));
  f.owner.log.clear();
  f.Press(28 + 5);
  EXPECT_TRUE(f.owner.log.empty());
}

TEST(Grid, DrawsTheCursorThenEachShownRowsCells) {
  GridFixture f(Props{{"NotActiveCursorAlpha", "90"}});
  // Setting row 4 puts the top at 2. The cursor row is third in view, at 28 + 40, and the 10-high
  // picture is centred in the 20-high row: 68 + 5 = 73.
  f.grid().SetPosition(4);
  // Unfocused, the cursor is tinted with NotActiveCursorAlpha 90. A column 0 text starts at 17 + 1
  // for A's before. The numbers read 3.000 to 5.000: five glyphs of 9 each, 45 in all,
  // right-aligned to 177 - 45 = 132 and centred to y 30.
  EXPECT_THAT(f.Drawn(),
              ElementsAre("tint cursor.png 17,73 0 90", "text 18,28 c=0 n=1", "text 132,30 c=0 n=5",
                          "text 18,48 c=0 n=1", "text 132,50 c=0 n=5", "text 18,68 c=0 n=1",
                          "text 132,70 c=0 n=5"));
  f.grid().SetFocused(true);
  EXPECT_EQ(f.Drawn().front(), "draw cursor.png 17,73 255");
}

TEST(Grid, ACellPlacesItsPictureAndTextInsideItsColumn) {
  GridFixture f({}, 1);
  f.host.pictures["star.png"] = {20, 10};
  f.grid().SetCellsText(
      "Text=\"A\" Picture=\"star.png\" PictureHAlign=\"phaCenter\" PictureVAlign=\"pvaBottom\" "
      "PictureShiftTop=\"-1\" TextShiftLeft=\"3\";Text=\"AB\" Picture=\"star.png\";");
  // The centred star goes at 17 + (60 - 20) / 2 = 37. At the bottom it sits at 28 + 20 - 10 = 38,
  // moved up 1 to 37. The A is shifted 3 right to 21. The second star takes the column's corner,
  // 77,28. "AB" measures 14 + 9 = 23, so it starts at 177 - 23 + 1 = 155.
  EXPECT_THAT(f.Drawn(),
              ElementsAre("tint cursor.png 17,33 0 255", "draw star.png 37,37 255",
                          "text 21,28 c=0 n=1", "draw star.png 77,28 255", "text 155,30 c=0 n=2"));
}

TEST(Grid, AFixedRowHeadsTheGridAndTheCursorMovesUnderIt) {
  GridFixture f({{"FixedRow", "True"},
                 {"FixedFontName", "Test"},
                 {"FixedColor", "5"},
                 {"DivisorHeight", "4"}},
                4);
  // The first of four rows becomes the header, leaving three body rows. The 66 inside, less the 20
  // of the header and the 4 of the divisor, holds two.
  EXPECT_EQ(f.grid().BodyRowCount(), 3);
  EXPECT_EQ(f.grid().ShownRows(), 2);
  f.grid().SetPosition(2);
  // Body row 2 with two shown rows puts the top at 1. The body starts at 28 + 20 + 4 = 52, so the
  // cursor lands at 72 + 5 = 77.
  EXPECT_EQ(f.grid().TopRow(), 1);
  EXPECT_THAT(f.Drawn(),
              ElementsAre("tint cursor.png 17,77 0 255", "text 18,28 c=5 n=1",
                          "text 132,30 c=5 n=5", "text 18,52 c=0 n=1", "text 132,54 c=0 n=5",
                          "text 18,72 c=0 n=1", "text 132,74 c=0 n=5"));
  // The header is not a row to pick; the first place under it shows body row 1.
  f.Press(30);
  EXPECT_EQ(f.grid().Position(), 2);
  f.Press(52 + 5);
  EXPECT_EQ(f.grid().Position(), 1);
}

TEST(Grid, TheRowUnderThePointerTakesTheMouseOverColour) {
  GridFixture f({{"RowMouseOverColor", "77"}}, 2);
  // y 53 falls on the second shown row, 48..68, so that row is drawn in colour 77 and the grid is
  // marked dirty.
  f.engine.MouseMove(0, 30, 28 + 25);
  EXPECT_TRUE(f.grid().Dirty());
  EXPECT_THAT(f.Drawn(),
              ElementsAre("tint cursor.png 17,33 0 255", "text 18,28 c=0 n=1",
                          "text 132,30 c=0 n=5", "text 18,48 c=77 n=1", "text 132,50 c=77 n=5"));
}

TEST(Grid, NothingButItsPictureWithoutRowsOrRowHeight) {
  GridFixture f({{"Picture", "back.png"}, {"RowsHeight", "0"}});
  // With RowsHeight 0 only the background draws, at the grid's corner 15, 26, and a press picks no
  // row.
  EXPECT_THAT(f.Drawn(), ElementsAre("draw back.png 15,26 255"));
  f.Press(40);
  EXPECT_EQ(f.grid().Position(), 0);
}

}  // namespace
}  // namespace sw::ui
