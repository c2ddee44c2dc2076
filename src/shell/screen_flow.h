// The game-state machine: which screen the game is on, how the start and the end of a level move
// it on, and what each state draws on the frame.
#pragma once

#include "engine/media/redraw_grid.h"
#include "engine/media/surf_engine.h"
#include "engine/ui/interface_engine.h"
#include "gameplay/gameplay_events.h"
#include "shell/game_state.h"
#include "shell/interface_session.h"
#include "shell/trace_sink.h"

namespace sw::shell {

class PlaySession;

class ScreenFlow {
 public:
  ScreenFlow(GameStateRecord& state, media::RedrawGrid& grid, ui::InterfaceEngine& windows,
             TraceSink& trace)
      : state_(state), grid_(grid), windows_(windows), trace_(trace) {}

  // The game has started: the title.
  void ShowTitle();
  // A level plays under its window.
  void LevelStarted();
  // The screen the rules ask for when a level ends. A lost level runs its pieces off the belts;
  // the windows and the map that follow a level join later, and until then the field waits
  // as it does behind a window.
  void OnLevelScreen(gameplay::LevelScreen screen);

  // The cursor's size, once its picture is loaded.
  void MeasureCursor(const media::SurfaceEngine& surfaces);
  // Composes "MemorySurface" by the drawing list of the state: the field, the windows over it,
  // the cursor last.
  void ComposeFrame(PlaySession& play, InterfaceSession& interface, media::SurfaceEngine& surfaces);

 private:
  void ChangeState(int game_state);
  // Closes every window and opens the one named.
  void ShowOnly(std::string_view window);
  void DrawCursor(media::SurfaceEngine& surfaces);

  GameStateRecord& state_;
  media::RedrawGrid& grid_;
  ui::InterfaceEngine& windows_;
  TraceSink& trace_;
  int cursor_width_ = 0;
  int cursor_height_ = 0;
};

}  // namespace sw::shell
