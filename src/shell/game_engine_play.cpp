// The game window while a level is played: the level's data, starting a level, the gameplay
// tick, the effect messages, the bot's hands and the frame of each game state.
#include <algorithm>

#include "engine/media/background_drawing.h"
#include "gameplay/drawing/effect_drawing.h"
#include "gameplay/drawing/effect_starts.h"
#include "gameplay/drawing/piece_surfaces.h"
#include "shell/game_engine.h"
#include "shell/game_exception.h"

namespace sw::shell {

// Game parameters come from a loose file in the data folder, piece types from the archive. Ghost
// pieces need the types and the surface engine. Surface names are gathered only after all loading,
// so every picture loaded at start-up is handed to services_ as kept for the whole run.
void GameEngine::LoadGameplayData() {
  game_params_ = gameplay::LoadGameParams(state_.app_dir / "GameParams.xml");
  piece_types_.clear();
  gameplay::LoadPieceTypes(*file_folder_, piece_types_);
  gameplay::MakeGhostPieces(piece_types_, *surf_engine_, *file_folder_,
                            [this](const std::string& message) { log_.Write(message); });
  surf_engine_->LoadAllShadersFromFolder(*file_folder_);
  std::vector<std::string> start_up;
  for (const media::Surface& surface : surf_engine_->Surfaces()) start_up.push_back(surface.name);
  services_.KeepForWholeRun(start_up);
}

// The GamePlay is made once and reused by later levels. The mode chooses which of the player's
// level counters gets the number. Level effects restart from the level's own, and the coloured
// pieces and the background are made before the state turns to gsGamePlay. A fresh bot replaces
// any earlier one when --bot is given.
void GameEngine::StartPlayLevel(int number, int mode) {
  state_.game_mode = mode;
  if (!play_) {
    play_ = std::make_unique<gameplay::GamePlay>(piece_types_, game_params_, random_, services_,
                                                 services_);
  }
  gameplay::PlayState& play = play_->State();
  play.mode = mode == kStrategicGame ? gameplay::PlayMode::Strategic : gameplay::PlayMode::Action;
  (mode == kStrategicGame ? play.player.strategic_level : play.player.action_level) = number;
  const int32_t now = static_cast<int32_t>(clock_.Now());
  const std::string name = "Level" + std::to_string(number) + ".xml";
  // A level asked for by number must be there; the rules would start an empty one.
  GetFileFromFolder(name);
  if (!play_->LoadLevelFromXML(*file_folder_, name, services_, now)) {
    throw GameException(log_, "Level " + name + " can not be read");
  }
  level_effects_.Clear();
  gameplay::StartLevelEffects(level_effects_, play_->Level().effects, services_, now);
  gameplay::MakeColouredPieceSurfaces(piece_types_, play_->Level(), *surf_engine_, *file_folder_,
                                      [this](const std::string& message) { log_.Write(message); });
  field_->DrawPlayBackground(play, state_.demo_playing);
  state_.play_start_tick = clock_.Now();
  state_.game_state = gsGamePlay;
  if (command_line_.bot) bot_.emplace();
}

void GameEngine::OnEffectMessage(const std::string& message) {
  // A ball's flight reached the finish bar. The screen flow's messages join with it.
  if (message == "CheckLevelComplete" && play_) {
    play_->BallArrived(static_cast<int32_t>(state_.game_clock));
  }
}

// Paused time is taken out of the elapsed span. For example, 2600 ms since the last pass with 2500
// unplayed gives 100; the min keeps the result at 0 rather than wrapping when more was unplayed
// than passed. unplayed_ms_ is used up by this one tick.
void GameEngine::TickGamePlayTimer(uint32_t now) {
  if (!play_) return;
  gameplay::TickInput input;
  input.now = static_cast<int32_t>(now);
  const uint32_t since_last_pass = now - state_.prev_clock;
  input.elapsed = static_cast<int32_t>(since_last_pass - std::min(since_last_pass, unplayed_ms_));
  unplayed_ms_ = 0;
  input.mouse_x = state_.mouse_x;
  input.mouse_y = state_.mouse_y;
  play_->TickGamePlayTimer(input);
}

// Every screen other than LoseRunOut pauses the field.
void GameEngine::OnLevelScreen(gameplay::LevelScreen screen) {
  if (screen == gameplay::LevelScreen::LoseRunOut) {
    state_.game_state = gsLose;
    return;
  }
  // The windows and the map that follow join with the screen flow; until then the field waits
  // as it does behind a window.
  state_.game_state = gsGamePaused;
}

// The bot's inputs go through the same handlers as the real mouse, so they follow the same rules,
// and its moves update state_.mouse_x and mouse_y.
void GameEngine::LetBotPlay() {
  if (!bot_ || !play_ || state_.game_state != gsGamePlay) return;
  const int32_t now = static_cast<int32_t>(clock_.Now());
  for (const BotInput& input : bot_->Act(*play_, now)) {
    switch (input.kind) {
      case BotInput::Kind::kMove:
        FormMouseMove(0, input.x, input.y);
        break;
      case BotInput::Kind::kDown:
        FormMouseDown(input.button, 0, input.x, input.y);
        break;
      case BotInput::Kind::kUp:
        FormMouseUp(input.button, 0, input.x, input.y);
        break;
    }
  }
}

// Dereferences play_, so it is only called when a level exists.
gameplay::FieldFrame GameEngine::FieldFrameNow() const {
  return {
      play_->State(),      static_cast<int32_t>(state_.game_clock),  state_.mouse_x, state_.mouse_y,
      state_.demo_playing, play_->State().player.help_element_count, false};
}

// The order sets the layering: restored areas and background first, then belts and pieces, then
// flying pieces, then bar and help button (not during a demo), then screen effects on top.
// EndFrame closes the frame.
void GameEngine::DrawPlayField() {
  const gameplay::FieldFrame frame = FieldFrameNow();
  field_->RestorePlayAreas(frame);
  media::DrawBackgroundByGrid(grid_, *surf_engine_);
  field_->DrawBeltsAndPieces(frame);
  field_->DrawFlyingPieces(frame);
  if (!state_.demo_playing) {
    field_->DrawComboAndFinishBar(play_->Level(), frame.now, media::kMemorySurface);
    field_->DrawHelpElementButton(frame);
  }
  gameplay::DrawScreenEffects(field_->Canvas(), game_effects_, frame.now);
  field_->EndFrame();
}

// Intro, between-levels and show-belts use field_, which exists from RunGame on. gsShowBelts
// blends the whole background each pass, so the whole grid is marked. frame_count rises once per
// composed frame and is read by CountFrames.
void GameEngine::DrawGameFrame() {
  const int32_t now = static_cast<int32_t>(state_.game_clock);
  const bool level = play_ != nullptr;
  switch (state_.game_state) {
    case gsGamePlay:
    case gsLose:
      if (level) {
        DrawPlayField();
      } else {
        media::DrawBackgroundByGrid(grid_, *surf_engine_);
      }
      break;
    case gsGamePaused:
      if (level) field_->RestorePlayAreas(FieldFrameNow());
      media::DrawBackgroundByGrid(grid_, *surf_engine_);
      if (level) field_->DrawComboAndFinishBar(play_->Level(), now, media::kMemorySurface);
      break;
    case gsIntro:
    case gsBetweenLevels:
      media::DrawBackgroundByGrid(grid_, *surf_engine_);
      gameplay::DrawScreenEffects(field_->Canvas(), game_effects_, now);
      break;
    case gsShowBelts:
      // The level appears through the show effects drawn into the alpha of "Background".
      gameplay::DrawScreenEffects(field_->Canvas(), game_effects_, now);
      if (level) {
        gameplay::DrawScreenEffectsOnAlpha(field_->Canvas(), level_effects_, now,
                                           media::kBackground);
      }
      surf_engine_->DrawWithAlphaChannel(media::kBackground, media::kMemorySurface, 0, 0, 255);
      grid_.MarkWholeScreen(1);
      break;
    default:
      media::DrawBackgroundByGrid(grid_, *surf_engine_);
      break;
  }
  // The interface windows join here, before the cursor.
  DrawCursor();
  ++state_.frame_count;
}

}  // namespace sw::shell
