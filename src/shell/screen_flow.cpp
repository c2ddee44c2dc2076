/*
 * Moves the game state on at the start and end of a level and composes each frame. The windows are
 * prepared first, the state then picks which parts of the play session and background to draw, and
 * the windows and cursor go on top. Every real state change is written to the trace.
 */
#include "shell/screen_flow.h"

#include <algorithm>

#include "engine/media/background_drawing.h"
#include "shell/data_names.h"
#include "shell/play_session.h"

namespace sw::shell {

void ScreenFlow::ShowTitle() {
  ChangeState(gsTitle);
  ShowOnly("WTitle");
}

void ScreenFlow::LevelStarted() {
  ChangeState(gsGamePlay);
  ShowOnly(kGameWindow);
}

void ScreenFlow::OnLevelScreen(gameplay::LevelScreen screen) {
  // A lost level's run-out moves to gsLose; any other end screen moves to gsGamePaused.
  ChangeState(screen == gameplay::LevelScreen::LoseRunOut ? gsLose : gsGamePaused);
}

void ScreenFlow::ShowOnly(std::string_view window) {
  windows_.ClearScripts();
  windows_.HideModalList();
  windows_.ShowModal(window);
}

void ScreenFlow::ChangeState(int game_state) {
  // Setting the same state again writes no trace line.
  if (game_state == state_.game_state) return;
  state_.game_state = game_state;
  trace_.Write(trace::kState, {GameStateName(game_state)});
}

void ScreenFlow::MeasureCursor(const media::SurfaceEngine& surfaces) {
  const core::Rect cursor = surfaces.GetSurfaceRect(kCursorPicture);
  cursor_width_ = cursor.Width();
  cursor_height_ = cursor.Height();
}

void ScreenFlow::ComposeFrame(PlaySession& play, InterfaceSession& interface,
                              media::SurfaceEngine& surfaces) {
  const bool level = play.HasLevel();
  const int game_state = state_.game_state;
  // The intro and the show of the belts are drawn without windows.
  const bool windows = game_state != gsIntro && game_state != gsShowBelts;
  if (windows) interface.PrepareFrame(grid_);
  switch (game_state) {
    case gsGamePlay:
    case gsLose:
      if (level) {
        play.DrawPlayField();
      } else {
        media::DrawBackgroundByGrid(grid_, surfaces);
      }
      break;
    // Paused: play areas restored, background redrawn by the grid and bars put back over it; belts
    // and pieces are not drawn.
    case gsGamePaused:
      if (level) play.RestorePlayAreas();
      media::DrawBackgroundByGrid(grid_, surfaces);
      if (level) play.DrawComboAndFinishBar();
      break;
    case gsIntro:
    case gsBetweenLevels:
      media::DrawBackgroundByGrid(grid_, surfaces);
      play.DrawGameEffects();
      break;
    case gsShowBelts:
      // The level appears through the show effects drawn into the alpha of "Background".
      play.DrawGameEffects();
      if (level) play.DrawShowEffects();
      surfaces.DrawWithAlphaChannel(media::kBackground, media::kMemorySurface, 0, 0, 255);
      // Background is drawn onto MemorySurface from the corner, so the grid is marked whole rather
      // than by areas.
      grid_.MarkWholeScreen(1);
      break;
    default:
      media::DrawBackgroundByGrid(grid_, surfaces);
      break;
  }
  if (windows) interface.Draw();
  DrawCursor(surfaces);
  // Counts every composed frame, whichever state drew it.
  ++state_.frame_count;
}

void ScreenFlow::DrawCursor(media::SurfaceEngine& surfaces) {
  surfaces.DrawWithAlphaChannel(kCursorPicture, media::kMemorySurface, state_.mouse_x - 3,
                                state_.mouse_y - 3, 255);
  const int left = std::min(state_.mouse_x, state_.prev_mouse_x) - 3;
  const int top = std::min(state_.mouse_y, state_.prev_mouse_y) - 3;
  const int right = std::max(state_.mouse_x, state_.prev_mouse_x) + cursor_width_;
  const int bottom = std::max(state_.mouse_y, state_.prev_mouse_y) + cursor_height_;
  // The area spans the old and the new position so the old cursor is painted over: moving from
  // (100,50) to (110,40) with a 16 by 16 cursor gives left 97, top 37, right 126, bottom 66.
  grid_.FillRedrawRect({left, top, right, bottom});
}

}  // namespace sw::shell
