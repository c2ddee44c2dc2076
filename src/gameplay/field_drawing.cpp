/*
 * Draws the play field every frame: the backgrounds, the pieces on each belt with their hover,
 * group, select and per-piece effects, inserted pieces in flight, the finish bar, the combo meter
 * and the help-element button. Drawing goes through the canvas, which skips missing pictures and
 * marks drawn areas on the redraw grid. Effects that last as long as their piece or mark are kept
 * in a map by file name. Each is cloned from the preloaded templates or loaded on first use,
 * advanced once per time value and restarted when it finishes. Each belt is drawn in order: plain
 * pieces, then piece effects, then the selected piece on top.
 */
#include "gameplay/field_drawing.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/base_object.h"
#include "gameplay/effect_drawing.h"
#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

// Pixel width of a full finish bar fill.
constexpr int kFinishBarLength = 564;
// How long the newly grown part of the finish bar glows, in the units of now.
constexpr int32_t kFinishBarGlow = 1000;
// Pixel height of the combo meter fill. ComboLevel is clamped to this value.
constexpr int kComboHeight = 228;
// Least time between help-button animation frames while the mouse is over it.
constexpr int32_t kHelpElementStep = 50;
// A hovered dragon burns brighter.
constexpr int kHoveredDragonHighlight = 160;

// A piece counts as on the path only once its start time is strictly before now.
bool OnPath(const TFish& piece, int32_t now) {
  return piece.StartTime < now;
}

// While its effect shows the piece in its place (breaking, shot, inserted), the piece itself
// is not drawn.
bool HiddenByEffect(const TFish& piece, int32_t now) {
  // Half-open window: the piece is hidden from ShotHitTime on and shows again exactly at
  // EffectEnd.
  return piece.ShotHitTime <= now && now < piece.EffectEnd;
}

bool Contains(const std::vector<FishRef>& refs, const FishRef& ref) {
  return std::find(refs.begin(), refs.end(), ref) != refs.end();
}

// Completed pieces of the bar, in pixels.
int FinishBarLength(int32_t completed, int32_t goal) {
  // A goal of zero or less shows the bar full, which also keeps the division below away from zero.
  if (goal <= 0) return kFinishBarLength;
  // For example, 30 of 90 done gives 30 * 564 / 90 = 188 pixels. Counts beyond the goal are held
  // at 564.
  return std::clamp(RoundToInt(static_cast<double>(completed) * kFinishBarLength / goal), 0,
                    kFinishBarLength);
}

}  // namespace

// Scans from the highest layer down, so the highest set layer wins. An empty set gives 0, which
// callers treat as no layer effect.
int OutermostLayer(LayerSet layers) {
  for (int layer = kMaxLayers; layer >= 1; --layer) {
    if ((layers & LayerBit(layer)) != 0) return layer;
  }
  return 0;
}

// The canvas passes its missing-picture reports to the sources' log. The lambda holds a reference,
// so sources must outlive this object.
FieldDrawing::FieldDrawing(media::TSurfEngine& surfaces, RedrawGrid& grid, EffectSources& sources,
                           const GameEffectTemplates& templates)
    : canvas_(surfaces, grid, [&sources](const std::string& message) { sources.Report(message); }),
      sources_(sources),
      templates_(templates),
      piece_effects_(sources) {}

void FieldDrawing::DrawPlayBackground(const PlayState& play, bool demo_playing) {
  media::TSurfEngine& surfaces = canvas_.Surfaces();
  // Each picture is drawn only when the canvas finds it. A missing one is reported once and then
  // skipped.
  if (canvas_.Picture(play.Level.BackPicture) != nullptr) {
    surfaces.DrawSurface(play.Level.BackPicture, media::kBackground, std::nullopt, 0, 0);
  }
  // The side buttons are left out while a demo plays.
  if (!demo_playing) {
    for (const auto& [picture, x] :
         {std::pair{"GPButtonLeft.png", 0}, {"GPButtonRight.png", 681}}) {
      if (canvas_.Picture(picture) != nullptr) {
        surfaces.DrawWithAlphaChannel(picture, media::kBackground, x, 0, 255);
      }
    }
  }
  // Rings show only in Action mode, with one picture per crystal count (2 crystals use
  // DefenceRings2.png), centred on each ring point.
  const int32_t rings = play.Player.CrystalCount;
  if (play.Mode == PlayMode::Action && rings > 0) {
    const std::string picture = "DefenceRings" + std::to_string(rings) + ".png";
    if (const media::TSurface* ring = canvas_.Picture(picture)) {
      for (const ScreenPoint& at : play.Level.DefenceRings) {
        surfaces.DrawWithAlphaChannel(picture, media::kBackground, at.X - ring->width / 2,
                                      at.Y - ring->height / 2, 255);
      }
    }
  }
  // The whole screen is marked as changed, since the base layer under everything was redrawn.
  canvas_.Grid().MarkWholeScreen(RedrawGrid::kChanged);
}

void FieldDrawing::DrawPictureBackground(std::string_view picture) {
  media::TSurfEngine& surfaces = canvas_.Surfaces();
  // Cleared to 0 first, so a missing picture leaves no earlier background behind.
  surfaces.ClearRect(media::kBackground, {0, 0, surfaces.ScreenWidth(), surfaces.ScreenHeight()},
                     0);
  if (canvas_.Picture(picture) != nullptr) {
    surfaces.DrawSurface(picture, media::kBackground, std::nullopt, 0, 0);
  }
  canvas_.Grid().MarkWholeScreen(RedrawGrid::kChanged);
}

platform::Rect FieldDrawing::HelpElementButton() const {
  // The picture is a horizontal strip of kHelpElementFrames frames. The button is one frame wide
  // and as tall as the strip.
  const platform::Rect strip = canvas_.Surfaces().GetSurfaceRect(kHelpElementPicture);
  return {kHelpElementLeft, kHelpElementTop, kHelpElementLeft + strip.Width() / kHelpElementFrames,
          kHelpElementTop + strip.Height()};
}

bool FieldDrawing::HelpElementShows(const FieldFrame& frame) const {
  // The button shows only in Action mode while help elements remain.
  return frame.Play.Mode == PlayMode::Action && frame.HelpElements > 0;
}

// Copies the bar and meter areas, plus the button when it shows, from the background onto the
// memory surface, so they are redrawn over a clean base.
void FieldDrawing::RestorePlayAreas(const FieldFrame& frame) {
  media::TSurfEngine& surfaces = canvas_.Surfaces();
  std::vector<platform::Rect> areas{kFinishBarArea, kComboMeterArea};
  if (HelpElementShows(frame)) areas.push_back(HelpElementButton());
  for (const platform::Rect& area : areas) {
    surfaces.DrawSurface(media::kBackground, media::kMemorySurface, area, area.left, area.top);
  }
}

void FieldDrawing::Mark(double x, double y, int width, int height) {
  // Coordinates are clamped before flooring so far-off positions stay in int range. For example, x
  // 10.7 gives left 10.
  const int left = RoundToInt(std::floor(std::clamp(x, -1e6, 1e6)));
  const int top = RoundToInt(std::floor(std::clamp(y, -1e6, 1e6)));
  canvas_.Mark({left, top, left + width, top + height});
}

// Creates the entry on first request: a clone of the preloaded template if there is one, otherwise
// a fresh load from the file.
const fx::TKepParticleEffect* FieldDrawing::KeptRunning(std::string_view file, int32_t now) {
  auto found = kept_.find(file);
  if (found == kept_.end()) {
    Kept kept;
    if (const fx::TKepParticleEffect* model = templates_.Find(file)) {
      kept.effect = fx::CloneObject(*model);
    } else {
      kept.effect = std::make_unique<fx::TKepParticleEffect>(sources_.Random());
      try {
        sources_.LoadEffect(*kept.effect, file);
      } catch (const std::exception& error) {
        // A failed load is reported and stored as an empty entry. The file is then not retried on
        // every frame, and callers get null.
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
  // Advances once per distinct now, so drawing one effect for several pieces in the same frame
  // does not speed it up.
  if (kept.advanced_to != now) {
    kept.effect->Update(static_cast<uint32_t>(now));
    kept.advanced_to = now;
    // A finished effect restarts from now, so it keeps running for as long as it is asked for.
    if (kept.effect->Finished()) {
      kept.effect->SetStartTime(static_cast<uint32_t>(now));
      kept.effect->Init();
    }
  }
  return kept.effect.get();
}

void FieldDrawing::DrawEffectAt(const fx::TKepParticleEffect& effect, double x, double y,
                                std::string_view surface, int highlight) {
  ParticleLook look;
  look.surface = surface;
  look.highlight = highlight;
  // Positions are rounded to whole pixels before drawing.
  DrawKepParticleEffect(canvas_, effect, RoundToInt(x), RoundToInt(y), look);
}

void FieldDrawing::DrawPiece(const FieldFrame& frame, const FishRef& ref) {
  const PlayState& play = frame.Play;
  const TFish& piece = play.Level.Lentas[ref.Belt].Fishkas[ref.Index];
  // An unmarked piece is drawn as its picture alone. A marked piece is shown only through effects,
  // and the hover effect uses the piece's picture as its particle surface.
  if (!Contains(play.MarkedFishes, ref)) {
    if (canvas_.Picture(piece.Picture) != nullptr) {
      canvas_.Surfaces().DrawWithAlphaChannelInReal(piece.Picture, media::kMemorySurface, piece.X,
                                                    piece.Y, 255);
    }
    return;
  }
  // When the whole group is marked, the group effect goes under the layer hover effect.
  if (play.GroupMarked) {
    if (const fx::TKepParticleEffect* group = KeptRunning("efGroupSelect.xml", frame.Now)) {
      DrawEffectAt(*group, piece.CentreX(), piece.CentreY(), {});
    }
  }
  const int layer = OutermostLayer(piece.Layers);
  // A piece with no layer bits gets no hover effect.
  if (layer == 0) return;
  const std::string file = "efMouseOver_" + std::to_string(layer) + ".xml";
  if (const fx::TKepParticleEffect* hover = KeptRunning(file, frame.Now)) {
    DrawEffectAt(*hover, piece.CentreX(), piece.CentreY(), piece.Picture);
  }
}

void FieldDrawing::DrawPieceEffects(const FieldFrame& frame, const FishRef& ref) {
  const PlayState& play = frame.Play;
  const TFish& piece = play.Level.Lentas[ref.Belt].Fishkas[ref.Index];
  // piece_effects_ keeps each piece effect's state. A null result means there is nothing to draw
  // this frame.
  if (piece.CompletionEffect) {
    if (const fx::TKepParticleEffect* effect =
            piece_effects_.Advance(*piece.CompletionEffect, frame.Now)) {
      DrawEffectAt(*effect, piece.CentreX(), piece.CentreY(), piece.CompletionEffect->Picture);
    }
  }
  if (piece.BonusEffect) {
    if (const fx::TKepParticleEffect* effect =
            piece_effects_.Advance(*piece.BonusEffect, frame.Now)) {
      // Only a dragon under the mouse is drawn brighter.
      const bool hovered_dragon = piece.BonusKind == bkDragon && play.HoverFish == ref;
      DrawEffectAt(*effect, piece.CentreX(), piece.CentreY(), piece.BonusEffect->Picture,
                   hovered_dragon ? kHoveredDragonHighlight : 0);
    } else if (piece.BonusKind == bkBallWaiting && piece_effects_.Ended(*piece.BonusEffect)) {
      // A waiting ball whose effect has ended is queued instead of drawn.
      ended_balls_.push_back(ref);
    }
  }
  // Colour bombs are skipped in the plain pass and drawn here, over their bonus effect. A
  // selected, dying or effect-hidden bomb is not drawn here.
  if (piece.BonusKind == bkColorBomb && !(play.SelectedFish == ref) && !piece.IsDying() &&
      !HiddenByEffect(piece, frame.Now)) {
    DrawPiece(frame, ref);
  }
}

void FieldDrawing::DrawSelectedPiece(const TFish& piece, int32_t now) {
  const int layer = OutermostLayer(piece.Layers);
  // The picture goes first so the select effect and ring lie over it. Layer 0 gets the picture
  // alone.
  if (canvas_.Picture(piece.Picture) != nullptr) {
    canvas_.Surfaces().DrawWithAlphaChannelInReal(piece.Picture, media::kMemorySurface, piece.X,
                                                  piece.Y, 255);
  }
  if (layer == 0) return;
  if (const fx::TKepParticleEffect* select =
          KeptRunning("efSelect" + std::to_string(layer) + ".xml", now)) {
    DrawEffectAt(*select, piece.CentreX(), piece.CentreY(), {});
  }
  const std::string ring = "Select" + std::to_string(layer) + ".png";
  // The ring is centred on the piece, and its area is marked for redraw. For example, a 40 x 40
  // ring on centre (100, 200) is drawn at (80, 180).
  if (const media::TSurface* picture = canvas_.Picture(ring)) {
    const int left = RoundToInt(piece.CentreX()) - picture->width / 2;
    const int top = RoundToInt(piece.CentreY()) - picture->height / 2;
    canvas_.Surfaces().DrawWithAlphaChannel(ring, media::kMemorySurface, left, top, 255);
    canvas_.Mark({left, top, left + picture->width, top + picture->height});
  }
}

void FieldDrawing::DrawLentasAndCards(const FieldFrame& frame) {
  const PlayState& play = frame.Play;
  const TFishkaLentas& belts = play.Level.Lentas;
  for (int b = 0; b < static_cast<int>(belts.size()); ++b) {
    const TFishkas& pieces = belts[static_cast<size_t>(b)].Fishkas;
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
      const TFish& piece = pieces[static_cast<size_t>(i)];
      // Every piece's area is marked even when it is not drawn, so pieces hidden this frame still
      // get their area redrawn.
      Mark(piece.X, piece.Y, piece.Width, piece.Height);
      if (!OnPath(piece, frame.Now) || HiddenByEffect(piece, frame.Now)) continue;
      // The selected piece and colour bombs are drawn later in this belt's loop; balls are left
      // out of this pass.
      if (play.SelectedFish == FishRef{b, i} || piece.BonusKind == bkColorBomb || piece.IsBall()) {
        continue;
      }
      DrawPiece(frame, {b, i});
    }
    // Effects come in a second pass so they lie over every plain piece of the belt.
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
      if (OnPath(pieces[static_cast<size_t>(i)], frame.Now)) DrawPieceEffects(frame, {b, i});
    }
    const FishRef selected = play.SelectedFish;
    // The selection is kept apart from the belt, so its index is checked against the belt size.
    if (selected.IsSet() && selected.Belt == b &&
        selected.Index < static_cast<int>(pieces.size())) {
      const TFish& piece = pieces[static_cast<size_t>(selected.Index)];
      // Balls and dragons are never drawn as selected.
      if (OnPath(piece, frame.Now) && !piece.IsBall() && piece.BonusKind != bkDragon) {
        DrawSelectedPiece(piece, frame.Now);
      }
    }
  }
}

void FieldDrawing::DrawFlyingPieces(const FieldFrame& frame) {
  for (const TFishkaLenta& belt : frame.Play.Level.Lentas) {
    for (const TFish& piece : belt.Fishkas) {
      // Only pieces still being inserted are drawn, up to and including InsertUntil. An
      // InsertUntil of 0 or less means none.
      if (!(piece.InsertUntil > 0 && frame.Now <= piece.InsertUntil)) continue;
      const int left = piece.FlyX - piece.InsertedHalfWidth;
      const int top = piece.FlyY - piece.InsertedHalfHeight;
      if (canvas_.Picture(piece.InsertedPicture) != nullptr) {
        canvas_.Surfaces().DrawWithAlphaChannel(piece.InsertedPicture, media::kMemorySurface, left,
                                                top, 255);
      }
      // One pixel is added to twice each half size because the canvas rectangle is exclusive.
      canvas_.Mark({left, top, left + 2 * piece.InsertedHalfWidth + 1,
                    top + 2 * piece.InsertedHalfHeight + 1});
    }
  }
}

void FieldDrawing::DrawComboAndFinishBar(const TLevel& level, int32_t now, std::string_view dest) {
  media::TSurfEngine& surfaces = canvas_.Surfaces();
  // Skips missing pictures. A part rectangle is inclusive, and colour with tint_weight tints the
  // picture.
  auto draw = [&](const char* picture, int x, int y,
                  std::optional<media::InclusiveRect> part = std::nullopt, uint32_t colour = 0,
                  int tint_weight = 0) {
    if (canvas_.Picture(picture) == nullptr) return;
    surfaces.DrawWithAlphaChannel(picture, dest, x, y, 255, part, colour, tint_weight);
  };
  draw("FinishBar.png", 116, 4);
  const int length = FinishBarLength(level.CompletedFishes, level.CompleteFishCount);
  // The fill is cut to the completed length. A length of 188 draws columns 0 to 187.
  if (length > 0) draw("FinishBarOn.png", 118, 6, media::InclusiveRect{0, 0, length - 1, 26});
  // Computed in 64 bits so the difference cannot overflow.
  const int64_t since_growth = int64_t{now} - level.FinishBarStartTime;
  if (level.FinishBarStartTime > 0 && since_growth >= 0 && since_growth < kFinishBarGlow) {
    // The new part flares white and settles into the bar's own colour within a second.
    const int from = FinishBarLength(level.FinishBarStartValue, level.CompleteFishCount);
    // Example: 500 into the glow gives 500 * 255 / 1000 = 127. The floor of 1 keeps the weight
    // above zero at the start.
    const int weight = std::max<int>(1, static_cast<int>(since_growth * 255 / kFinishBarGlow));
    if (length > from) {
      draw("FinishBarOn.png", 118 + from, 6, media::InclusiveRect{from, 0, length - 1, 26},
           0xFFFFFF, weight);
    }
    // The bar is marked on every glow frame so that each tint change is redrawn.
    canvas_.Mark(kFinishBarArea);
  }
  // The fun spot sits at the end of the fill, or at 111 when nothing is complete. A length of 188
  // puts it at x 282.
  const int spot_x = level.CompletedFishes > 0 ? length + 94 : 111;
  draw("FinishBarFunSpot.png", spot_x, 0);
  canvas_.Mark({spot_x, 0, spot_x + 52, 46});

  // Clamped to 0..228 so the part rectangle stays inside the meter picture.
  const int combo = std::clamp(level.ComboLevel, 0, kComboHeight);
  draw("ComboMeter.png", 0, 167);
  if (combo > 0) {
    // Fills from the bottom: combo 28 draws rows 200 to 227 of the picture at y 384.
    draw("ComboMeterOn.png", 5, 184 + kComboHeight - combo,
         media::InclusiveRect{0, kComboHeight - combo, 26, kComboHeight - 1});
  }
  // The spot shows only for combo 6 to 217.
  if (combo >= 6 && combo < 218) draw("ComboFunSpot.png", 5, 174 + kComboHeight - combo);
  draw("ComboLabels.png", 0, 167);
}

void FieldDrawing::DrawCrystals(const FieldFrame& frame) {
  // Nothing is drawn while the help window is open.
  if (!HelpElementShows(frame) || frame.HelpWindowActive) return;
  const media::TSurface* strip = canvas_.Picture(kHelpElementPicture);
  if (strip == nullptr) return;
  const platform::Rect button = HelpElementButton();
  const bool pointed = frame.MouseX >= button.left && frame.MouseX < button.right &&
                       frame.MouseY >= button.top && frame.MouseY < button.bottom;
  // Frames step only while the mouse is over the button, and at most once per kHelpElementStep.
  if (pointed && int64_t{frame.Now} - help_frame_tick_ >= kHelpElementStep) {
    help_frame_tick_ = frame.Now;
    // Counts down and wraps from 1 to kHelpElementFrames - 1, so this step never picks frame 0.
    help_frame_ = help_frame_ - 1 < 1 ? kHelpElementFrames - 1 : help_frame_ - 1;
    canvas_.Mark(button);
  }
  const int width = button.Width();
  // Width is 0 when the strip has fewer pixels than frames; then nothing is drawn.
  if (width <= 0) return;
  // Picks one frame from the strip. With width 40, frame 3 covers columns 120 to 159.
  canvas_.Surfaces().DrawWithAlphaChannel(
      kHelpElementPicture, media::kMemorySurface, button.left, button.top, 255,
      media::InclusiveRect{help_frame_ * width, 0, help_frame_ * width + width - 1,
                           strip->height - 1});
}

}  // namespace sw::gameplay
