// The field as the game draws it: a frame built through the redraw grid equals a full redraw
// of the same state, both pixel formats draw the same picture, and the parts of the field land
// where they belong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "drawing_fixture.h"
#include "gameplay/level_bot.h"

namespace sw::gameplay::testing {
namespace {

// Plays like the bot of the tools, with the pointer wandering over the pieces it picks and,
// now and then, over the help-element button.
void PlayFor(DrawnLevel& level, int passes, int& pass) {
  for (int end = pass + passes; pass < end; ++pass) {
    if (pass % 23 == 0) {
      if (const auto move = ChooseBotMove(level.Play(), level.Now())) {
        level.mouse_x = move->source.x;
        level.mouse_y = move->source.y;
        level.Click(move->source.x, move->source.y);
        if (pass % 3 != 0) level.Click(move->target.x, move->target.y);  // else stays selected
      }
    } else if (pass % 41 == 0) {
      level.mouse_x = 760;
      level.mouse_y = 60;
    }
    level.Pass();
  }
}

// What a whole game's worth of drawing went through: checked so that the comparisons below
// cover hover, selection, flights, breaks and bonus pieces, not an empty field.
struct Seen {
  bool hover = false, selection = false, flight = false, breaking = false, bonus = false;
  void Look(const GamePlay& play, int32_t now) {
    const PlayState& state = play.State();
    hover |= !state.marked_pieces.empty();
    selection |= state.selected_piece.IsSet();
    for (const Belt& belt : play.Level().belts) {
      for (const Piece& piece : belt.pieces) {
        flight |= piece.insert_until > 0 && now <= piece.insert_until;
        breaking |= piece.IsDying() && piece.completion_effect.has_value();
        bonus |= piece.bonus_effect.has_value();
      }
    }
  }
};

int FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  const auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin());
  return left == a.end() ? -1 : static_cast<int>(left - a.begin());
}

TEST(FieldDrawing, FrameThroughTheGridEqualsAFullRedraw) {
  for (const platform::PixelFormat format :
       {platform::PixelFormat::kXrgb8888, platform::PixelFormat::kRgb565}) {
    DrawnLevel level(format);
    Seen seen;
    int pass = 1;
    for (int check = 0; check < 12; ++check) {
      PlayFor(level, 19, pass);
      seen.Look(level.Play(), level.Now());
      const std::vector<uint8_t> through_grid = level.Frame();
      level.FullRedraw();
      const int at = FirstDifference(through_grid, level.Frame());
      const int pitch = level.Surfaces().View(media::kMemorySurface).pitch;
      ASSERT_EQ(at, -1) << "pass " << pass << ": first different pixel at x "
                        << (at % pitch) / (pitch / 800) << ", y " << at / pitch;
    }
    EXPECT_TRUE(seen.hover && seen.selection && seen.flight && seen.breaking && seen.bonus)
        << seen.hover << seen.selection << seen.flight << seen.breaking << seen.bonus;
    EXPECT_GT(level.Play().Level().completed_pieces, 0);
  }
}

// Channels of a frame pixel as 8-bit values.
struct Rgb8 {
  int r, g, b;
};

Rgb8 PixelAt(const platform::FrameView& frame, int x, int y) {
  const uint8_t* row = frame.pixels + static_cast<size_t>(y) * frame.pitch;
  if (frame.format == platform::PixelFormat::kXrgb8888) {
    uint32_t p = 0;
    std::memcpy(&p, row + x * 4, 4);
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
  }
  uint16_t p = 0;
  std::memcpy(&p, row + x * 2, 2);
  const int r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
  return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

TEST(FieldDrawing, BothPixelFormatsDrawTheSamePicture) {
  DrawnLevel wide(platform::PixelFormat::kXrgb8888);
  DrawnLevel narrow(platform::PixelFormat::kRgb565);
  int wide_pass = 1, narrow_pass = 1;
  PlayFor(wide, 200, wide_pass);
  PlayFor(narrow, 200, narrow_pass);
  ASSERT_EQ(wide.Play().Level().completed_pieces, narrow.Play().Level().completed_pieces);

  const platform::FrameView a = wide.Surfaces().View(media::kMemorySurface);
  const platform::FrameView b = narrow.Surfaces().View(media::kMemorySurface);
  // Differences in steps of the 16-bit format: 8 for red and blue, 4 for green. Each blend
  // rounds to a step; where additive layers of light pile up, each brings its own rounding.
  int worst = 0, beyond_one = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const Rgb8 p = PixelAt(a, x, y), q = PixelAt(b, x, y);
      const int steps =
          std::max({std::abs(p.r - q.r) / 8, std::abs(p.g - q.g) / 4, std::abs(p.b - q.b) / 8});
      worst = std::max(worst, steps);
      if (steps > 1) ++beyond_one;
    }
  }
  EXPECT_LE(worst, 6);
  EXPECT_LT(beyond_one, 800 * 600 / 100) << "more than one pixel in a hundred is off by two steps";
}

TEST(FieldDrawing, PiecesMarksAndBarsLandWhereTheyBelong) {
  DrawnLevel level(platform::PixelFormat::kXrgb8888);
  int pass = 1;
  PlayFor(level, 120, pass);
  const GamePlay& play = level.Play();
  // Every piece on the path is marked for the next frame's restore.
  for (const Belt& belt : play.Level().belts) {
    for (const Piece& piece : belt.pieces) {
      const int cx = static_cast<int>(piece.CentreX()), cy = static_cast<int>(piece.CentreY());
      if (piece.start_time >= level.Now() || cx < 0 || cy < 0 || cx >= 800 || cy >= 600) continue;
      EXPECT_GT(level.Grid().Cell(cx / 20 + 1, cy / 20 + 1), 0) << cx << "," << cy;
    }
  }
  // A piece at rest away from everything else shows its own picture's centre colour.
  Belt& belt = level.Play().Level().belts[0];
  belt.pieces.erase(belt.pieces.begin() + 1, belt.pieces.end());
  Piece& piece = belt.pieces.front();
  piece.x = 300.0;
  piece.y = 100.0;
  piece.bonus_kind = bkNone;
  piece.bonus_effect.reset();
  piece.completion_effect.reset();
  piece.effect_end = 0;
  level.Play().State().selected_piece = {};
  level.FullRedraw();
  const media::Surface* picture = level.Surfaces().FindSurface(piece.picture);
  ASSERT_NE(picture, nullptr);
  const platform::FrameView frame = level.Surfaces().View(media::kMemorySurface);
  // Drawn between pixels at a whole position, the picture moves one pixel up and left, and
  // its full cover weighs 254 of 255.
  const platform::FrameView own{picture->pixels.data(), picture->width, picture->height,
                                picture->pitch, frame.format};
  const Rgb8 drawn = PixelAt(frame, 300 + 24, 100 + 24), expected = PixelAt(own, 25, 25);
  EXPECT_NEAR(drawn.r, expected.r, 4);
  EXPECT_NEAR(drawn.g, expected.g, 4);
  EXPECT_NEAR(drawn.b, expected.b, 4);
}

}  // namespace
}  // namespace sw::gameplay::testing
