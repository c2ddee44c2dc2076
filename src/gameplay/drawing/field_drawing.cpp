/*
 * Draws the play field each frame: backgrounds into the background surface, then belts, pieces,
 * their effects, flying inserted pieces, the finish bar, the combo meter and the help button into
 * the memory surface. Each area drawn on is marked in the redraw grid. Looping effects that have
 * no per-piece state, such as hover, selection and group marks, are kept one per file and advanced
 * at most once per distinct time. Per-piece completion and bonus effects go through the
 * piece-effect store. Within each belt, pieces come first, then their effects, then the selected
 * piece, which therefore lands on top.
 */
#include "gameplay/drawing/field_drawing.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/base_object.h"
#include "gameplay/drawing/effect_drawing.h"
#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

// Length of the white flare on newly filled parts of the finish bar.
constexpr int32_t kFinishBarGlow = 1000;
// Time between steps of the help button's animation while the pointer is on it.
constexpr int32_t kHelpElementStep = 50;
// A hovered dragon burns brighter.
constexpr int kHoveredDragonHighlight = 160;

// A piece whose start time has not yet passed is not on the path, so neither it nor its effects
// are drawn.
bool OnPath(const Piece& piece, int32_t now) {
  return piece.start_time < now;
}

// While its effect shows the piece in its place (breaking, shot, inserted), the piece itself
// is not drawn.
bool HiddenByEffect(const Piece& piece, int32_t now) {
  return piece.shot_hit_time <= now && now < piece.effect_end;
}

bool Contains(const std::vector<PieceRef>& refs, const PieceRef& ref) {
  return std::find(refs.begin(), refs.end(), ref) != refs.end();
}

// Completed pieces of the bar, in pixels.
int FinishBarLength(int32_t completed, int32_t goal) {
  if (goal <= 0) return kFinishBarLength;
  return std::clamp(RoundToInt(static_cast<double>(completed) * kFinishBarLength / goal), 0,
                    kFinishBarLength);
}

}  // namespace

// The highest layer present, or 0 when none is. Example: layers 1 and 3 give 3.
int OutermostLayer(LayerSet layers) {
  for (int layer = kMaxLayers; layer >= 1; --layer) {
    if ((layers & LayerBit(layer)) != 0) return layer;
  }
  return 0;
}

// The report lambda captures `sources` by reference, so the sources must outlive this drawing.
FieldDrawing::FieldDrawing(media::SurfaceEngine& surfaces, media::RedrawGrid& grid,
                           EffectSources& sources, const GameEffectTemplates& templates)
    : canvas_(surfaces, grid, [&sources](const std::string& message) { sources.Report(message); }),
      sources_(sources),
      templates_(templates),
      piece_effects_(sources) {}

void FieldDrawing::DrawPlayBackground(const PlayState& play, bool demo_playing) {
  media::SurfaceEngine& surfaces = canvas_.Surfaces();
  // A missing level background leaves the background surface as it was.
  if (canvas_.Picture(play.level.back_picture) != nullptr) {
    surfaces.DrawSurface(play.level.back_picture, media::kBackground, std::nullopt, 0, 0);
  }
  if (!demo_playing) {
    for (const auto& [picture, x] :
         {std::pair{"GPButtonLeft.png", 0}, {"GPButtonRight.png", 681}}) {
      if (canvas_.Picture(picture) != nullptr) {
        surfaces.DrawWithAlphaChannel(picture, media::kBackground, x, 0, 255);
      }
    }
  }
  const int32_t rings = play.player.defence_ring_count;
  if (play.mode == PlayMode::Action && rings > 0) {
    // The ring picture depends on the player's ring count (2 gives "DefenceRings2.png") and is
    // centred on each ring point of the level.
    const std::string picture = "DefenceRings" + std::to_string(rings) + ".png";
    if (const media::Surface* ring = canvas_.Picture(picture)) {
      for (const ScreenPoint& at : play.level.defence_rings) {
        surfaces.DrawWithAlphaChannel(picture, media::kBackground, at.x - ring->width / 2,
                                      at.y - ring->height / 2, 255);
      }
    }
  }
  // The whole background may have changed, so the whole screen is marked.
  canvas_.Grid().MarkWholeScreen(media::RedrawGrid::kChanged);
}

void FieldDrawing::DrawPictureBackground(std::string_view picture) {
  media::SurfaceEngine& surfaces = canvas_.Surfaces();
  // The background is cleared first, so a missing picture leaves it black instead of showing the
  // previous screen.
  surfaces.ClearRect(media::kBackground, {0, 0, surfaces.ScreenWidth(), surfaces.ScreenHeight()},
                     0);
  if (canvas_.Picture(picture) != nullptr) {
    surfaces.DrawSurface(picture, media::kBackground, std::nullopt, 0, 0);
  }
  canvas_.Grid().MarkWholeScreen(media::RedrawGrid::kChanged);
}

core::Rect FieldDrawing::HelpElementButton() const {
  const core::Rect strip = canvas_.Surfaces().GetSurfaceRect(kHelpElementPicture);
  return HelpElementButtonRect(strip.Width(), strip.Height());
}

bool FieldDrawing::HelpElementShows(const FieldFrame& frame) const {
  return frame.play.mode == PlayMode::Action && frame.help_elements > 0;
}

void FieldDrawing::RestorePlayAreas(const FieldFrame& frame) {
  media::SurfaceEngine& surfaces = canvas_.Surfaces();
  // Copying the background over these areas clears the last frame's bar, meter and button before
  // they are drawn again.
  std::vector<core::Rect> areas{kFinishBarArea, kComboMeterArea};
  if (HelpElementShows(frame)) areas.push_back(HelpElementButton());
  for (const core::Rect& area : areas) {
    surfaces.DrawSurface(media::kBackground, media::kMemorySurface, area, area.left, area.top);
  }
}

void FieldDrawing::Mark(double x, double y, int width, int height) {
  // The value is floored before rounding, so a fractional position marks from the pixel that
  // contains it.
  const int left = RoundToInt(std::floor(std::clamp(x, -1e6, 1e6)));
  const int top = RoundToInt(std::floor(std::clamp(y, -1e6, 1e6)));
  canvas_.Mark({left, top, left + width, top + height});
}

// The first request for a file clones its template, or else loads the file. A failed load is
// reported, and the empty entry stays in the map, so later calls return null without trying again.
// The effect advances only when `now` differs from the last call, so several pieces sharing it in
// one frame see one state. A finished effect restarts, so it loops.
const fx::ParticleEffect* FieldDrawing::KeptRunning(std::string_view file, int32_t now) {
  auto found = kept_.find(file);
  if (found == kept_.end()) {
    Kept kept;
    if (const fx::ParticleEffect* model = templates_.Find(file)) {
      kept.effect = fx::CloneObject(*model);
    } else {
      kept.effect = std::make_unique<fx::ParticleEffect>(sources_.Random());
      try {
        sources_.LoadEffect(*kept.effect, file);
      } catch (const std::exception& error) {
        sources_.Report(error.what());
        kept.effect.reset();
      }
    }
    if (kept.effect) {
      kept.effect->SetStartTime(static_cast<uint32_t>(now));
      kept.effect->Init();
      kept.advanced_to = now;
    }
    found = kept_.emplace(std::string(file), std::move(kept)).first;
  }
  Kept& kept = found->second;
  if (!kept.effect) return nullptr;
  if (kept.advanced_to != now) {
    kept.effect->Update(static_cast<uint32_t>(now));
    kept.advanced_to = now;
    if (kept.effect->Finished()) {
      kept.effect->SetStartTime(static_cast<uint32_t>(now));
      kept.effect->Init();
    }
  }
  return kept.effect.get();
}

void FieldDrawing::DrawEffectAt(const fx::ParticleEffect& effect, double x, double y,
                                std::string_view surface, int highlight) {
  ParticleLook look;
  look.surface = surface;
  look.highlight = highlight;
  // An empty surface lets each system use its own picture.
  DrawParticleEffect(canvas_, effect, RoundToInt(x), RoundToInt(y), look);
}

void FieldDrawing::DrawPiece(const FieldFrame& frame, const PieceRef& ref) {
  const PlayState& play = frame.play;
  const Piece& piece = play.level.belts[ref.belt].pieces[ref.index];
  // A piece that is not marked is drawn as its plain picture at its real position.
  if (!Contains(play.marked_pieces, ref)) {
    if (canvas_.Picture(piece.picture) != nullptr) {
      canvas_.Surfaces().DrawWithAlphaChannelInReal(piece.picture, media::kMemorySurface, piece.x,
                                                    piece.y, 255);
    }
    return;
  }
  if (play.group_marked) {
    if (const fx::ParticleEffect* group = KeptRunning("efGroupSelect.xml", frame.now)) {
      DrawEffectAt(*group, piece.CentreX(), piece.CentreY(), {});
    }
  }
  // A marked piece is drawn only through the hover effect of its outermost layer, which uses the
  // piece's own picture. With no layers, only the group effect appears.
  const int layer = OutermostLayer(piece.layers);
  if (layer == 0) return;
  const std::string file = "efMouseOver_" + std::to_string(layer) + ".xml";
  if (const fx::ParticleEffect* hover = KeptRunning(file, frame.now)) {
    DrawEffectAt(*hover, piece.CentreX(), piece.CentreY(), piece.picture);
  }
}

void FieldDrawing::DrawPieceEffects(const FieldFrame& frame, const PieceRef& ref) {
  const PlayState& play = frame.play;
  const Piece& piece = play.level.belts[ref.belt].pieces[ref.index];
  if (piece.completion_effect) {
    if (const fx::ParticleEffect* effect =
            piece_effects_.Advance(*piece.completion_effect, frame.now)) {
      DrawEffectAt(*effect, piece.CentreX(), piece.CentreY(), piece.completion_effect->picture);
    }
  }
  if (piece.bonus_effect) {
    if (const fx::ParticleEffect* effect = piece_effects_.Advance(*piece.bonus_effect, frame.now)) {
      // Only a dragon under the pointer is highlighted, not other bonus kinds.
      const bool hovered_dragon = piece.bonus_kind == bkDragon && play.hover_piece == ref;
      DrawEffectAt(*effect, piece.CentreX(), piece.CentreY(), piece.bonus_effect->picture,
                   hovered_dragon ? kHoveredDragonHighlight : 0);
    }
  }
  // A colour bomb is drawn here, after its bonus effect, so it appears above it. The belt pass
  // skips colour bombs for this reason. A selected bomb is drawn later as the selection; dying and
  // hidden bombs are not drawn.
  if (piece.bonus_kind == bkColorBomb && !(play.selected_piece == ref) && !piece.IsDying() &&
      !HiddenByEffect(piece, frame.now)) {
    DrawPiece(frame, ref);
  }
}

void FieldDrawing::DrawSelectedPiece(const Piece& piece, int32_t now) {
  const int layer = OutermostLayer(piece.layers);
  // The piece's own picture is drawn first, then the layer's selection effect and ring over it.
  if (canvas_.Picture(piece.picture) != nullptr) {
    canvas_.Surfaces().DrawWithAlphaChannelInReal(piece.picture, media::kMemorySurface, piece.x,
                                                  piece.y, 255);
  }
  if (layer == 0) return;
  if (const fx::ParticleEffect* select =
          KeptRunning("efSelect" + std::to_string(layer) + ".xml", now)) {
    DrawEffectAt(*select, piece.CentreX(), piece.CentreY(), {});
  }
  const std::string ring = "Select" + std::to_string(layer) + ".png";
  // The ring is centred on the piece and marked for redraw by its own size, which can exceed the
  // piece.
  if (const media::Surface* picture = canvas_.Picture(ring)) {
    const int left = RoundToInt(piece.CentreX()) - picture->width / 2;
    const int top = RoundToInt(piece.CentreY()) - picture->height / 2;
    canvas_.Surfaces().DrawWithAlphaChannel(ring, media::kMemorySurface, left, top, 255);
    canvas_.Mark({left, top, left + picture->width, top + picture->height});
  }
}

void FieldDrawing::DrawBeltsAndPieces(const FieldFrame& frame) {
  const PlayState& play = frame.play;
  const Belts& belts = play.level.belts;
  for (int b = 0; b < static_cast<int>(belts.size()); ++b) {
    const Pieces& pieces = belts[static_cast<size_t>(b)].pieces;
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
      const Piece& piece = pieces[static_cast<size_t>(i)];
      // Every piece's area is marked even when it is not drawn, so whatever was drawn there last
      // frame gets redrawn.
      Mark(piece.x, piece.y, piece.width, piece.height);
      if (!OnPath(piece, frame.now) || HiddenByEffect(piece, frame.now)) continue;
      // Selected pieces, colour bombs and balls are left to later passes or to other drawing.
      if (play.selected_piece == PieceRef{b, i} || piece.bonus_kind == bkColorBomb ||
          piece.IsBall()) {
        continue;
      }
      DrawPiece(frame, {b, i});
    }
    // Effects are drawn after all pieces of the belt, so they show over neighbouring pieces.
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
      if (OnPath(pieces[static_cast<size_t>(i)], frame.now)) DrawPieceEffects(frame, {b, i});
    }
    const PieceRef selected = play.selected_piece;
    // The index check guards a selection left pointing past the end of the belt.
    if (selected.IsSet() && selected.belt == b &&
        selected.index < static_cast<int>(pieces.size())) {
      const Piece& piece = pieces[static_cast<size_t>(selected.index)];
      // Balls and dragons are not drawn with the selection look.
      if (OnPath(piece, frame.now) && !piece.IsBall() && piece.bonus_kind != bkDragon) {
        DrawSelectedPiece(piece, frame.now);
      }
    }
  }
}

void FieldDrawing::DrawFlyingPieces(const FieldFrame& frame) {
  for (const Belt& belt : frame.play.level.belts) {
    for (const Piece& piece : belt.pieces) {
      // The inserted picture shows only while the insertion runs, including its last tick.
      if (!(piece.insert_until > 0 && frame.now <= piece.insert_until)) continue;
      const int left = piece.fly_x - piece.inserted_half_width;
      const int top = piece.fly_y - piece.inserted_half_height;
      if (canvas_.Picture(piece.inserted_picture) != nullptr) {
        canvas_.Surfaces().DrawWithAlphaChannel(piece.inserted_picture, media::kMemorySurface, left,
                                                top, 255);
      }
      // The marked rectangle is exclusive, hence the extra pixel past twice each half size.
      canvas_.Mark({left, top, left + 2 * piece.inserted_half_width + 1,
                    top + 2 * piece.inserted_half_height + 1});
    }
  }
}

void FieldDrawing::DrawComboAndFinishBar(const LevelRecord& level, int32_t now,
                                         std::string_view dest) {
  media::SurfaceEngine& surfaces = canvas_.Surfaces();
  auto draw = [&](const char* picture, int x, int y, std::optional<core::Rect> part = std::nullopt,
                  uint32_t colour = 0, int tint_weight = 0) {
    if (canvas_.Picture(picture) == nullptr) return;
    surfaces.DrawWithAlphaChannel(picture, dest, x, y, 255, part, colour, tint_weight);
  };
  draw("FinishBar.png", kFinishBarArea.left, kFinishBarArea.top);
  const int length = FinishBarLength(level.completed_pieces, level.complete_piece_count);
  if (length > 0) {
    // The filled part is cut from the left of the lit picture, 27 pixels high.
    draw("FinishBarOn.png", kFinishBarFillLeft, kFinishBarFillTop, core::Rect{0, 0, length, 27});
  }
  const int64_t since_growth = int64_t{now} - level.finish_bar_start_time;
  // The flare needs a recorded start time and lasts kFinishBarGlow from it. Weight rises from 1 to
  // about 255 over that time: 500 into the second gives 127. Only the part between the old and new
  // lengths flares.
  if (level.finish_bar_start_time > 0 && since_growth >= 0 && since_growth < kFinishBarGlow) {
    // The new part flares white and settles into the bar's own colour within a second.
    const int from = FinishBarLength(level.finish_bar_start_value, level.complete_piece_count);
    const int weight = std::max<int>(1, static_cast<int>(since_growth * 255 / kFinishBarGlow));
    if (length > from) {
      draw("FinishBarOn.png", kFinishBarFillLeft + from, kFinishBarFillTop,
           core::Rect{from, 0, length, 27}, 0xFFFFFF, weight);
    }
    canvas_.Mark(kFinishBarArea);
  }
  // The spot follows the end of the fill; it sits at a fixed place while nothing has been
  // completed.
  const int spot_x = level.completed_pieces > 0 ? length + 94 : 111;
  draw("FinishBarFunSpot.png", spot_x, 0);
  canvas_.Mark({spot_x, 0, spot_x + 52, 46});

  const int combo = std::clamp(level.combo_level, 0, kMaxComboLevel);
  draw("ComboMeter.png", 0, 167);
  if (combo > 0) {
    // The meter fills from the bottom. The part is taken from source row kMaxComboLevel - combo
    // downwards and drawn lowered by the same amount, so its bottom edge stays in place as the
    // combo grows.
    draw("ComboMeterOn.png", 5, 184 + kMaxComboLevel - combo,
         core::Rect{0, kMaxComboLevel - combo, 27, kMaxComboLevel});
  }
  // The spot rides on the top of the fill, but only between 6 and 217.
  if (combo >= 6 && combo < 218) draw("ComboFunSpot.png", 5, 174 + kMaxComboLevel - combo);
  // The labels are drawn last so they stay on top of the fill and the spot.
  draw("ComboLabels.png", 0, 167);
}

void FieldDrawing::DrawHelpElementButton(const FieldFrame& frame) {
  // The button is not drawn while the help window is open.
  if (!HelpElementShows(frame) || frame.help_window_active) return;
  const media::Surface* strip = canvas_.Picture(kHelpElementPicture);
  if (strip == nullptr) return;
  const core::Rect button = HelpElementButton();
  const bool pointed = frame.mouse_x >= button.left && frame.mouse_x < button.right &&
                       frame.mouse_y >= button.top && frame.mouse_y < button.bottom;
  // While pointed at, the frame steps back once per kHelpElementStep. From 1 it wraps to
  // kHelpElementFrames - 1, so stepping never selects frame 0.
  if (pointed && int64_t{frame.now} - help_frame_tick_ >= kHelpElementStep) {
    help_frame_tick_ = frame.now;
    help_frame_ = help_frame_ - 1 < 1 ? kHelpElementFrames - 1 : help_frame_ - 1;
    canvas_.Mark(button);
  }
  const int width = button.Width();
  if (width <= 0) return;
  // Frames sit side by side in the strip, each the button's width.
  canvas_.Surfaces().DrawWithAlphaChannel(
      kHelpElementPicture, media::kMemorySurface, button.left, button.top, 255,
      core::Rect{help_frame_ * width, 0, help_frame_ * width + width, strip->height});
}

}  // namespace sw::gameplay
