/*
 * Runs the levels of a game. Start-up loads the effect templates, the field drawing and the
 * gameplay data. StartLevel builds or reuses the rules and loads a level from the archive. The
 * tick methods then advance effects and rules, and the draw methods compose the field through
 * FieldDrawing. PlayServices is the one object the rules, templates and field drawing call back
 * into; its callbacks lead to the handler table, the rules' score and the screen flow.
 */
#include "shell/play_session.h"

#include <algorithm>
#include <string>

#include "engine/media/background_drawing.h"
#include "gameplay/drawing/effect_drawing.h"
#include "gameplay/drawing/effect_starts.h"
#include "gameplay/drawing/piece_surfaces.h"
#include "shell/game_exception.h"

namespace sw::shell {

// services_ gets references to game_effects_ and effect_templates_, which are declared before it
// and so already built; its lambdas capture this and read parts_ and rules_ only when called.
PlaySession::PlaySession(PlaySessionParts parts, bool bot)
    : parts_(parts),
      bot_wanted_(bot),
      services_({parts.log, parts.state, parts.options, parts.archive.Current(), parts.surfaces,
                 parts.grid, parts.random, game_effects_, effect_templates_,
                 [this] { return Now(); },
                 // An end message that names no handler does nothing.
                 [this](const std::string& message) { parts_.handlers.Call(message); },
                 [this](int32_t points) {
                   // An effect can end before any level has started; its points are then dropped.
                   if (rules_) rules_->AddScore(points);
                 },
                 [this](gameplay::LevelScreen screen) { parts_.flow.OnLevelScreen(screen); },
                 parts.sound, parts.windows}),
      text_painter_(parts.windows) {}

// Members go in reverse order of declaration, so the bot and rules_ go before services_ and the
// effect lists they refer to.
PlaySession::~PlaySession() = default;

void PlaySession::LoadEffectTemplates() {
  effect_templates_.LoadGameEffects(services_, Now());
}

void PlaySession::CreateFieldDrawing() {
  field_ = std::make_unique<gameplay::FieldDrawing>(*parts_.surfaces, parts_.grid, services_,
                                                    effect_templates_);
  // StartLevel and every draw method dereference field_, so this must run before them.
  field_->Canvas().SetTextPainter(&text_painter_);
}

void PlaySession::LoadGameplayData() {
  media::SurfaceEngine& surfaces = *parts_.surfaces;
  data::FileFolder& folder = parts_.archive.Folder();
  game_params_ = gameplay::LoadGameParams(parts_.state.app_dir / "GameParams.xml");
  // Clearing first lets a second call replace the piece types rather than add to them.
  piece_types_.clear();
  gameplay::LoadPieceTypes(folder, piece_types_);
  gameplay::MakeGhostPieces(piece_types_, surfaces, folder,
                            [this](const std::string& message) { ReportPicture(message); });
  surfaces.LoadAllShadersFromFolder(folder);
  std::vector<std::string> start_up;
  // Every surface present now, the ghost pictures included, is kept for the run; pictures a level
  // loads later are not.
  for (const media::Surface& surface : surfaces.Surfaces()) start_up.push_back(surface.name);
  services_.KeepForWholeRun(start_up);
}

void PlaySession::StartLevel(int number, int mode) {
  parts_.state.game_mode = mode;
  // The rules are built on the first start and reused for every later level.
  if (!rules_) {
    rules_ = std::make_unique<gameplay::GamePlay>(piece_types_, game_params_, parts_.random,
                                                  services_, services_);
  }
  gameplay::PlayState& play = rules_->State();
  // Any mode other than kStrategicGame plays as action, and only that mode's level counter gets
  // the number.
  play.mode = mode == kStrategicGame ? gameplay::PlayMode::Strategic : gameplay::PlayMode::Action;
  (mode == kStrategicGame ? play.player.strategic_level : play.player.action_level) = number;
  const int32_t now = static_cast<int32_t>(parts_.clock.Now());
  const std::string name = "Level" + std::to_string(number) + ".xml";
  // A level asked for by number must be there; the rules would start an empty one.
  parts_.archive.GetFile(name);
  if (!rules_->LoadLevelFromXML(parts_.archive.Folder(), name, services_, now)) {
    throw GameException(parts_.log, "Level " + name + " can not be read");
  }
  level_effects_.Clear();
  gameplay::StartLevelEffects(level_effects_, rules_->Level().effects, services_, now);
  gameplay::MakeColouredPieceSurfaces(
      piece_types_, rules_->Level(), *parts_.surfaces, parts_.archive.Folder(),
      [this](const std::string& message) { ReportPicture(message); });
  field_->DrawPlayBackground(play, parts_.state.demo_playing);
  // Taken after loading and drawing, so that time does not count towards the level's statistics.
  parts_.state.play_start_tick = parts_.clock.Now();
  parts_.trace.Write(trace::kLevel,
                     {std::to_string(number), mode == kStrategicGame ? "strategic" : "action"});
  // Moves the state to gsGamePlay, which TickGameplay and BotInputs test.
  parts_.flow.LevelStarted();
  // emplace replaces any bot from the previous level with a fresh one.
  if (bot_wanted_) bot_.emplace();
}

void PlaySession::TickEffects(uint32_t now) {
  game_effects_.TickEffectsTimer(static_cast<int32_t>(now));
  level_effects_.TickEffectsTimer(static_cast<int32_t>(now));
}

void PlaySession::TickGameplay(uint32_t now, bool level_uncovered) {
  const GameStateRecord& state = parts_.state;
  if (state.game_state == gsGamePlay) {
    if (level_uncovered || state.demo_playing) ResumeGame();
    TickGamePlayTimer(now);
  } else if (state.game_state == gsLose && rules_) {
    // The lose run-out gets the time since the previous pass as its step.
    rules_->TickLoseTimer(static_cast<int32_t>(now), static_cast<int32_t>(now - state.prev_clock));
  }
}

void PlaySession::TickGamePlayTimer(uint32_t now) {
  if (!rules_) return;
  gameplay::TickInput input;
  input.now = static_cast<int32_t>(now);
  const uint32_t since_last_pass = now - parts_.state.prev_clock;
  // 40 ms since the last pass with 30 ms paused gives 10; with 100 ms paused, min keeps it at 0
  // instead of wrapping.
  input.elapsed = static_cast<int32_t>(since_last_pass - std::min(since_last_pass, unplayed_ms_));
  // Reset even when the pause outlasted this pass, so the excess is not carried into later passes.
  unplayed_ms_ = 0;
  input.mouse_x = parts_.state.mouse_x;
  input.mouse_y = parts_.state.mouse_y;
  rules_->TickGamePlayTimer(input);
}

void PlaySession::PauseGame() {
  GameStateRecord& state = parts_.state;
  if (state.paused) return;
  state.pause_start_tick = parts_.clock.Now();
  state.paused = true;
}

void PlaySession::ResumeGame() {
  GameStateRecord& state = parts_.state;
  if (!state.paused) return;
  const uint32_t paused_for = parts_.clock.Now() - state.pause_start_tick;
  // The rules' timestamps move by the pause, and unplayed_ms_ keeps the next pass from counting it
  // as elapsed again.
  if (rules_) rules_->ShiftTimes(static_cast<int32_t>(paused_for));
  unplayed_ms_ += paused_for;
  // Keeps the pause out of the elapsed time written with the level statistics.
  state.play_start_tick += paused_for;
  state.paused = false;
}

void PlaySession::BallArrived() {
  if (rules_) rules_->BallArrived(Now());
}

std::vector<BotInput> PlaySession::BotInputs() {
  // Empty unless a bot exists, a level is loaded and the state is gsGamePlay.
  if (!bot_ || !rules_ || parts_.state.game_state != gsGamePlay) return {};
  return bot_->Act(*rules_, static_cast<int32_t>(parts_.clock.Now()));
}

gameplay::FieldFrame PlaySession::FieldFrameNow() const {
  const GameStateRecord& state = parts_.state;
  return {rules_->State(),
          Now(),
          state.mouse_x,
          state.mouse_y,
          state.demo_playing,
          rules_->State().player.help_element_count,
          false};
}

void PlaySession::DrawPlayField() {
  const gameplay::FieldFrame frame = FieldFrameNow();
  // Each step draws over the one before, so pieces lie over belts and effects over everything; the
  // combo bar and help button are skipped in a demo.
  field_->RestorePlayAreas(frame);
  media::DrawBackgroundByGrid(parts_.grid, *parts_.surfaces);
  field_->DrawBeltsAndPieces(frame);
  field_->DrawFlyingPieces(frame);
  if (!parts_.state.demo_playing) {
    field_->DrawComboAndFinishBar(rules_->Level(), frame.now, media::kMemorySurface);
    field_->DrawHelpElementButton(frame);
  }
  gameplay::DrawScreenEffects(field_->Canvas(), game_effects_, frame.now);
  field_->EndFrame();
}

void PlaySession::RestorePlayAreas() {
  field_->RestorePlayAreas(FieldFrameNow());
}

void PlaySession::DrawComboAndFinishBar() {
  field_->DrawComboAndFinishBar(rules_->Level(), Now(), media::kMemorySurface);
}

void PlaySession::DrawGameEffects() {
  gameplay::DrawScreenEffects(field_->Canvas(), game_effects_, Now());
}

void PlaySession::DrawShowEffects() {
  gameplay::DrawScreenEffectsOnAlpha(field_->Canvas(), level_effects_, Now(), media::kBackground);
}

void PlaySession::EndRun() {
  // After this field_ is empty too, so a new level needs CreateFieldDrawing again before
  // StartLevel.
  rules_.reset();
  field_.reset();
  game_effects_.Clear();
  level_effects_.Clear();
}

}  // namespace sw::shell
