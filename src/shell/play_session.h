// A level being played and what it needs: the gameplay data loaded at start-up, the rules of
// the running level, the services they call, the game effect list, the field drawing and, with
// --bot, the bot's hands. It starts levels, ticks them, keeps paused time out of them and draws
// the field; the ends of effects go to the handler table and the ends of levels to the screen
// flow.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/random.h"
#include "engine/media/redraw_grid.h"
#include "engine/media/surf_engine.h"
#include "gameplay/drawing/field_drawing.h"
#include "gameplay/drawing/game_effect_templates.h"
#include "gameplay/drawing/screen_effects.h"
#include "gameplay/game_params.h"
#include "gameplay/game_play.h"
#include "gameplay/piece_types.h"
#include "platform/tick_source.h"
#include "shell/bot_player.h"
#include "shell/font_text_painter.h"
#include "shell/game_archive.h"
#include "shell/game_state.h"
#include "shell/handler_table.h"
#include "shell/options.h"
#include "shell/play_services.h"
#include "shell/run_log.h"
#include "shell/screen_flow.h"
#include "shell/sound_front_end.h"
#include "shell/trace_sink.h"

namespace sw::shell {

// What a play session works with; the game window owns all of it.
struct PlaySessionParts {
  const RunLog& log;
  GameStateRecord& state;
  const GameOptions& options;
  const platform::TickSource& clock;
  GameArchive& archive;
  const std::unique_ptr<media::SurfaceEngine>& surfaces;
  media::RedrawGrid& grid;
  core::RandomGenerator& random;
  SoundFrontEnd& sound;
  ui::InterfaceEngine& windows;
  ScreenFlow& flow;
  HandlerTable& handlers;
  TraceSink& trace;
};

class PlaySession {
 public:
  // With `bot`, every level started is played by the bot.
  PlaySession(PlaySessionParts parts, bool bot);
  ~PlaySession();

  // Start-up, in this order: the preloaded effects, the field drawing once the surface engine
  // exists, then the piece types, parameters, ghost pictures and shaders.
  void LoadEffectTemplates();
  void CreateFieldDrawing();
  void LoadGameplayData();

  // Starts level `number` at once in the given way of play (1 strategic, 2 action), as the
  // command line's --play-level does: "WGame" as if it were the top window.
  void StartLevel(int number, int mode);
  // The rules of the level being played; none before one is started.
  gameplay::GamePlay* Rules() { return rules_.get(); }
  bool HasLevel() const { return rules_ != nullptr; }
  gameplay::ScreenEffects& GameEffects() { return game_effects_; }

  // The game effects and the level's own effects.
  void TickEffects(uint32_t now);
  // The rules' tick of the state: the belts in play, the run-out of a lost level. A level
  // paused behind a window resumes when no window lies over it, or at once in a demo.
  void TickGameplay(uint32_t now, bool level_uncovered);
  void PauseGame();
  void ResumeGame();
  // A ball's flight reached the finish bar.
  void BallArrived();
  // The mouse events of the bot due now; none without a bot or out of play.
  std::vector<BotInput> BotInputs();

  // The parts of a frame the screen flow picks by state. All but DrawGameEffects need a level.
  // The field in play: background by the grid, belts, pieces, bars, effects.
  void DrawPlayField();
  void RestorePlayAreas();
  void DrawComboAndFinishBar();
  void DrawGameEffects();
  // The level's show effects, revealing "Background" through its alpha.
  void DrawShowEffects();

  // The level, the field drawing and the effects go, before the surfaces they draw on.
  void EndRun();

 private:
  gameplay::FieldFrame FieldFrameNow() const;
  int32_t Now() const { return static_cast<int32_t>(parts_.state.game_clock); }
  void TickGamePlayTimer(uint32_t now);
  void ReportPicture(const std::string& message) const { parts_.log.Write(message); }

  PlaySessionParts parts_;
  bool bot_wanted_;
  gameplay::PieceTypes piece_types_;
  gameplay::GamePlayParams game_params_;
  gameplay::ScreenEffects game_effects_;
  gameplay::ScreenEffects level_effects_;  // the running level's decorative effects
  gameplay::GameEffectTemplates effect_templates_;
  PlayServices services_;
  std::unique_ptr<gameplay::FieldDrawing> field_;
  FontTextPainter text_painter_;
  std::unique_ptr<gameplay::GamePlay> rules_;
  std::optional<BotPlayer> bot_;
  // Paused time inside the span since the last pass: the belts must not ride through it.
  uint32_t unplayed_ms_ = 0;
};

}  // namespace sw::shell
