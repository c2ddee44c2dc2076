// The game field on the frame: the level's background, the belts with their pieces, hover and
// selection marks, the effects pieces show, the pieces in flight, the finish bar, the combo
// meter and the help-element button. Drawing reads the rules' state and never changes it; every
// area it draws on is marked in the redraw grid, so that the next frame restores it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/drawing/field_canvas.h"
#include "gameplay/drawing/game_effect_templates.h"
#include "gameplay/drawing/piece_effects.h"
#include "gameplay/piece_types.h"
#include "gameplay/play_screen_layout.h"
#include "gameplay/play_state.h"

namespace sw::gameplay {

// What one frame of the field is drawn from.
struct FieldFrame {
  const PlayState& play;
  int32_t now = 0;
  int32_t mouse_x = 0;
  int32_t mouse_y = 0;
  bool demo_playing = false;
  int32_t help_elements = 0;        // the player's help_element_count
  bool help_window_active = false;  // "WHelpElement" is open
};

class FieldDrawing {
 public:
  FieldDrawing(media::SurfaceEngine& surfaces, media::RedrawGrid& grid, EffectSources& sources,
               const GameEffectTemplates& templates);

  FieldCanvas& Canvas() { return canvas_; }

  // "Background" for play: the level's back picture, the two corner pictures (not during demo
  // playback) and, in the action game, the Defence Rings left. Marks the whole grid.
  void DrawPlayBackground(const PlayState& play, bool demo_playing);
  // "Background" cleared and the given picture copied onto it; marks the whole grid.
  void DrawPictureBackground(std::string_view picture);

  // Restores the finish bar, the combo meter and, while it shows, the help-element button from
  // "Background": they are drawn anew every frame.
  void RestorePlayAreas(const FieldFrame& frame);
  // The belts and their pieces in three passes: pieces, their effects, the selected piece.
  void DrawBeltsAndPieces(const FieldFrame& frame);
  // Pieces flying into the piece they are being inserted into.
  void DrawFlyingPieces(const FieldFrame& frame);
  void DrawComboAndFinishBar(const LevelRecord& level, int32_t now, std::string_view dest);
  // The help-element button, turning while the pointer is over it.
  void DrawHelpElementButton(const FieldFrame& frame);
  // Frees the effects of pieces that are gone; once a frame, after drawing.
  void EndFrame() { piece_effects_.Sweep(); }

  core::Rect HelpElementButton() const;
  bool HelpElementShows(const FieldFrame& frame) const;

 private:
  void DrawPiece(const FieldFrame& frame, const PieceRef& ref);
  void DrawPieceEffects(const FieldFrame& frame, const PieceRef& ref);
  void DrawSelectedPiece(const Piece& piece, int32_t now);
  // A preloaded effect that is kept running for as long as the game runs: advanced once a
  // frame and started again whenever it finishes. None when it cannot be had.
  const fx::ParticleEffect* KeptRunning(std::string_view file, int32_t now);
  void DrawEffectAt(const fx::ParticleEffect& effect, double x, double y, std::string_view surface,
                    int highlight = 0);
  void Mark(double x, double y, int width, int height);

  FieldCanvas canvas_;
  EffectSources& sources_;
  const GameEffectTemplates& templates_;
  PieceEffects piece_effects_;
  struct Kept {
    std::unique_ptr<fx::ParticleEffect> effect;
    int32_t advanced_to = 0;
  };
  std::map<std::string, Kept, std::less<>> kept_;
  int help_frame_ = 0;
  int32_t help_frame_tick_ = 0;
};

// The outermost layer of a set: 3, else 2, else 1; 0 for none.
int OutermostLayer(LayerSet layers);

}  // namespace sw::gameplay
