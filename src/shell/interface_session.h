// The game's screens: the interface engine with every window of "Starweave.li", drawn through
// the surface engine, sounding through the sound front end, calling the game's handlers by name
// and telling the trace which windows come and go.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/geometry.h"
#include "engine/media/redraw_grid.h"
#include "engine/ui/interface_engine.h"
#include "platform/app_host.h"
#include "shell/display_session.h"
#include "shell/game_archive.h"
#include "shell/handler_table.h"
#include "shell/run_log.h"
#include "shell/sound_front_end.h"
#include "shell/surface_host.h"
#include "shell/trace_sink.h"

namespace sw::shell {

inline constexpr const char* kGameWindow = "WGame";

class InterfaceSession final : public ui::InterfaceOwner {
 public:
  InterfaceSession(platform::AppHost& app, DisplaySession& display, SoundFrontEnd& sound,
                   const HandlerTable& handlers, const platform::TickSource& clock, RunLog& log,
                   TraceSink& trace);

  ui::InterfaceEngine& Engine() { return engine_; }
  // Reads the three fonts and "Starweave.li" from the archive, and logs the engine's versions.
  // A file that is missing is logged and left out; a damaged one throws its fault: the game
  // cannot start with half its screens.
  void Load(GameArchive& archive);
  // The pictures the fonts and the windows name.
  std::vector<std::string> GetPictureList() const;
  // No window lies over the level: "WGame" is on top, or no window is shown at all.
  bool LevelUncovered() const;
  // Mouse and keys reach the windows only while the pictures are all there.
  bool TakesInput() const;
  // Where the object lies on screen now, when it is shown.
  std::optional<core::Rect> ShownBounds(std::string_view object) const;

  // Before the frame is drawn: what changed goes to the redraw grid, and what the windows
  // cover is restored from "Background" so that they are drawn over a clean place.
  void PrepareFrame(media::RedrawGrid& grid);
  void Draw() { engine_.Draw(); }

  // ui::InterfaceOwner
  bool CallMethod(std::string_view method, std::string_view sender) override;
  void WindowShown(std::string_view form) override;
  void WindowHidden(std::string_view form) override;

 private:
  DisplaySession& display_;
  const HandlerTable& handlers_;
  RunLog& log_;
  TraceSink& trace_;
  SurfaceHost host_;
  ui::FontEngine fonts_;
  ui::InterfaceEngine engine_;
  // Kept between frames for their memory.
  std::vector<core::Rect> rects_;
  std::vector<ui::DrawnPicture> drawn_;
};

}  // namespace sw::shell
