/*
 * Draws particle effects. For each system of an effect it finds the picture or shader to use and
 * splits it into animation frames. For each live, visible particle it then works out the frame, a
 * position centred on the particle, a clip, and a paint, and hands the result to a visitor.
 * DrawParticleEffect's visitor blends into the destination according to the system's output mode
 * and marks the redraw grid. DrawScreenEffects walks a list of screen effects and draws text or
 * particles for each. DrawScreenEffectsOnAlpha uses the same walk to merge alpha masks and leaves
 * shader systems out.
 */
#include "gameplay/drawing/effect_drawing.h"

#include <algorithm>
#include <cmath>

#include "gameplay/game_time.h"

namespace sw::gameplay {

namespace {

// Output modes of a system. Any other value makes ForEachParticle skip that system.
constexpr int kNormal = 0;
constexpr int kAdditive = 1;
constexpr int kShader = 2;

// Parameters by their place in the template: position, opacity, colour, colour strength,
// frame.
constexpr int kOpacity = 1;
constexpr int kColour = 2;
constexpr int kColourStrength = 3;
constexpr int kFrame = 4;

// The clamp keeps far-off particle positions within int range before rounding.
int ScreenCoordinate(double value) {
  return RoundToInt(std::clamp(value, -1e6, 1e6));
}

// Any colour component is forced into 0..255 before it is packed into a byte.
uint8_t Channel(float value) {
  return static_cast<uint8_t>(std::clamp(RoundToInt(value), 0, 255));
}

// Where one frame of a system's picture lies.
struct FrameGrid {
  int width = 0;
  int height = 0;
  int columns = 1;
  int count = 1;

  // Frames are laid out left to right, then top to bottom. Example: index 5 with 3 columns of
  // 40x30 gives column 2, row 1, the rect {80, 30, 120, 60}.
  core::Rect Frame(int index) const {
    const int column = index % columns;
    const int row = index / columns;
    return {column * width, row * height, column * width + width, row * height + height};
  }
};

// A system with fewer than 2 frames uses the whole picture. Otherwise the frames form one row,
// unless the first particle carries a "FramePerLine" value; that value is clamped to 1..count.
// Example: 6 frames, 4 per line, on a 160x60 picture gives 2 rows of 40x30 frames. Integer
// division drops any leftover pixels.
FrameGrid FramesOf(const fx::ParticleSystem& system, int picture_width, int picture_height) {
  FrameGrid grid{picture_width, picture_height, 1, 1};
  const int count = system.settings.frame_count;
  if (count < 2) return grid;
  grid.count = count;
  grid.columns = count;
  if (system.ParticleCount() > 0) {
    if (const fx::Vector3* per_line = system.ParticleAt(0)->ValueByName("FramePerLine")) {
      grid.columns = std::clamp(RoundToInt((*per_line)[0]), 1, count);
    }
  }
  const int rows = (count + grid.columns - 1) / grid.columns;
  grid.width = picture_width / grid.columns;
  grid.height = picture_height / rows;
  return grid;
}

// One particle as it is drawn: its picture's part, where that lands, and its paint.
struct ParticleDraw {
  core::Rect source;
  // Also the destination point for the draw; `source` has the same size.
  core::Rect area;  // already clipped
  int alpha = 255;
  // Packed with red in the low byte, green next, and blue in the third byte.
  uint32_t colour = 0;
  int tint_weight = 0;
};

// A particle with no opacity value is fully opaque.
int Alpha(const fx::Particle& particle) {
  if (particle.ValueCount() <= kOpacity) return 255;
  const float opacity = particle.Value(kOpacity)[0];
  // The negated test also sends NaN, not only zero and below, to fully transparent.
  if (!(opacity > 0)) return 0;
  // A faint particle that would round away still shows.
  return std::clamp(RoundToInt(opacity * 255.0), 1, 255);
}

// The colour strength maps to tint_weight as (1 - strength) * 255: strength 1 gives 0 and strength
// 0 gives 255. A highlight then overrides the particle's colour with white. Example: a highlight
// of 160 gives weight 95, and the weight never drops below 1.
void Paint(const fx::Particle& particle, int highlight, ParticleDraw& draw) {
  if (particle.ValueCount() > kColourStrength) {
    const fx::Vector3& colour = particle.Value(kColour);
    const double strength = std::clamp(particle.Value(kColourStrength)[0], 0.0f, 1.0f);
    draw.colour = Channel(colour[0]) | Channel(colour[1]) << 8 | Channel(colour[2]) << 16;
    draw.tint_weight = RoundToInt((1.0 - strength) * 255.0);
  }
  if (highlight > 0) {
    draw.colour = 0xFFFFFF;
    draw.tint_weight = std::max(1, 255 - std::min(highlight, 255));
  }
}

// Cuts the frame placed with its top-left corner at (left, top) to the clip; false when
// nothing is left.
bool ClipTo(const core::Rect& clip, int left, int top, core::Rect frame, ParticleDraw& draw) {
  // The left and top edges are also held at 0, so nothing is drawn above or left of the screen
  // origin.
  const int l = std::max({left, clip.left, 0});
  const int t = std::max({top, clip.top, 0});
  const int r = std::min(left + frame.Width(), clip.right);
  const int b = std::min(top + frame.Height(), clip.bottom);
  if (r <= l || b <= t) return false;
  draw.area = {l, t, r, b};
  // The source is moved by the same amount the area was cut. Example: a frame placed at left -10
  // with clip.left 5 starts drawing at 5, taking the source from frame.left + 15.
  draw.source = {frame.left + (l - left), frame.top + (t - top), frame.left + (r - left),
                 frame.top + (b - top)};
  return true;
}

// Each particle of the system that is alive and not wholly transparent, with its alpha.
template <typename Visit>
void ForEachShownParticle(const fx::ParticleSystem& system, Visit&& visit) {
  for (int p = 0; p < system.ParticleCount(); ++p) {
    const fx::Particle& particle = *system.ParticleAt(p);
    // A particle needs at least its position value (index 0) to be placed.
    if (particle.Dead() || particle.ValueCount() == 0) continue;
    const int alpha = Alpha(particle);
    if (alpha > 0) visit(particle, alpha);
  }
}

// Any system with an unknown mode, no picture name, a missing picture or shader, or zero-sized
// frames is skipped whole. The canvas reports the missing resource once per name. The look's
// surface, when given, replaces every system's own picture.
template <typename Visit>
void ForEachParticle(FieldCanvas& canvas, const fx::ParticleEffect& effect, int x, int y,
                     const ParticleLook& look, Visit&& visit) {
  for (int s = 0; s < effect.SystemCount(); ++s) {
    const fx::ParticleSystem& system = *effect.System(s);
    if (system.ParticleCount() == 0) continue;
    const int mode = system.settings.output_mode;
    if (mode != kNormal && mode != kAdditive && mode != kShader) continue;
    const std::string_view name =
        look.surface.empty() ? std::string_view(system.settings.resource) : look.surface;
    if (name.empty()) continue;
    int width = 0, height = 0;
    if (mode == kShader) {
      const media::SurfaceShader* shader = canvas.Shader(name);
      if (shader == nullptr) continue;
      width = shader->width;
      height = shader->height;
    } else {
      const media::Surface* picture = canvas.Picture(name);
      if (picture == nullptr) continue;
      width = picture->width;
      height = picture->height;
    }
    const FrameGrid frames = FramesOf(system, width, height);
    if (frames.width <= 0 || frames.height <= 0) continue;
    ForEachShownParticle(system, [&](const fx::Particle& particle, int alpha) {
      ParticleDraw draw;
      draw.alpha = alpha;
      int frame = 0;
      if (frames.count > 1 && particle.ValueCount() > kFrame) {
        // The modulo is corrected for negative frame values: -1 with 6 frames becomes frame 5.
        frame = RoundToInt(particle.Value(kFrame)[0]) % frames.count;
        if (frame < 0) frame += frames.count;
      }
      const fx::Vector3& position = particle.Value(0);
      // Subtracting half a frame centres the frame on the particle.
      const int left = x + ScreenCoordinate(position[0]) - frames.width / 2;
      const int top = y + ScreenCoordinate(position[1]) - frames.height / 2;
      // A still shader is applied only where it ends short of the clip's last column and row.
      if (mode == kShader && frames.count < 2 &&
          (left + frames.width >= look.clip.right || top + frames.height >= look.clip.bottom)) {
        return;
      }
      if (!ClipTo(look.clip, left, top, frames.Frame(frame), draw)) return;
      Paint(particle, look.highlight, draw);
      visit(name, mode, draw);
    });
  }
}

// An effect counts only once it exists, is running, and has reached its start time.
bool Started(const ScreenEffect& record, int32_t now) {
  return record.effect != nullptr && record.running &&
         static_cast<int64_t>(record.effect->StartTime()) <= now;
}

// Text effects are left out, since they have no picture to merge into a mask.
bool Shows(const ScreenEffect& record, int32_t now) {
  return Started(record, now) && !record.is_text;
}

// Every particle writes the effect's text, in the effect's colour or its own.
void DrawTextEffect(FieldCanvas& canvas, const ScreenEffect& record) {
  TextPainter* text = canvas.Text();
  if (text == nullptr) return;
  const fx::ParticleEffect& effect = *record.effect;
  for (int s = 0; s < effect.SystemCount(); ++s) {
    ForEachShownParticle(*effect.System(s), [&](const fx::Particle& particle, int alpha) {
      ParticleDraw draw;
      draw.alpha = alpha;
      Paint(particle, 0, draw);
      const uint32_t colour =
          record.text_colour != -1 ? static_cast<uint32_t>(record.text_colour) : draw.colour;
      const fx::Vector3& position = particle.Value(0);
      // The area returned by the text painter is what gets marked for redraw.
      canvas.Mark(text->DrawCentred(
          record.font, record.surface, record.x + ScreenCoordinate(position[0]),
          record.y + ScreenCoordinate(position[1]), colour, static_cast<uint8_t>(draw.alpha)));
    });
  }
}

}  // namespace

// Additive mode clears the scratch buffer under the area, draws there, and adds the result onto
// dest. Shader mode first copies dest into the scratch buffer, then draws the shader from it back
// into dest. Every drawn area is marked in the grid and joined into the returned rectangle.
core::Rect DrawParticleEffect(FieldCanvas& canvas, const fx::ParticleEffect& effect, int x, int y,
                              const ParticleLook& look, std::string_view dest) {
  media::SurfaceEngine& surfaces = canvas.Surfaces();
  core::Rect covered;
  ForEachParticle(
      canvas, effect, x, y, look, [&](std::string_view name, int mode, const ParticleDraw& draw) {
        const core::Rect& area = draw.area;
        if (mode == kNormal) {
          surfaces.DrawWithAlphaChannel(name, dest, area.left, area.top, draw.alpha, draw.source,
                                        draw.colour, draw.tint_weight);
        } else if (mode == kAdditive) {
          surfaces.ClearRect(media::kMemoryBufferAdd, area, 0);
          surfaces.DrawWithAlphaChannel(name, media::kMemoryBufferAdd, area.left, area.top,
                                        draw.alpha, draw.source, draw.colour, draw.tint_weight);
          surfaces.AddSurfaces(dest, media::kMemoryBufferAdd, dest, std::nullopt, area, area);
        } else {
          surfaces.DrawSurface(dest, media::kMemoryBufferAdd, area, area.left, area.top);
          surfaces.DrawShader(name, media::kMemoryBufferAdd, dest, draw.source, area.left,
                              area.top);
        }
        canvas.Mark(area);
        covered = core::Union(covered, area);
      });
  return covered;
}

void DrawScreenEffects(FieldCanvas& canvas, const ScreenEffects& effects, int32_t now) {
  for (int i = 0; i < effects.Count(); ++i) {
    const ScreenEffect& record = effects[i];
    if (!Started(record, now)) continue;
    if (record.is_text) {
      DrawTextEffect(canvas, record);
      continue;
    }
    // Screen effects are never highlighted, and the covered area is not needed here because the
    // visitor has already marked the grid.
    DrawParticleEffect(canvas, *record.effect, record.x, record.y,
                       {record.surface, record.clip, 0});
  }
}

// Unlike DrawParticleEffect, this marks nothing in the redraw grid; the caller gets the touched
// area through the returned rectangle.
core::Rect DrawScreenEffectsOnAlpha(FieldCanvas& canvas, const ScreenEffects& effects, int32_t now,
                                    std::string_view dest) {
  media::SurfaceEngine& surfaces = canvas.Surfaces();
  core::Rect covered;
  for (int i = 0; i < effects.Count(); ++i) {
    const ScreenEffect& record = effects[i];
    if (!Shows(record, now)) continue;
    ForEachParticle(canvas, *record.effect, record.x, record.y, {record.surface, record.clip, 0},
                    [&](std::string_view name, int mode, const ParticleDraw& draw) {
                      // Shader systems add nothing to the mask.
                      if (mode == kShader) return;
                      surfaces.UniteAlpha(name, dest, draw.area.left, draw.area.top, draw.source,
                                          static_cast<uint8_t>(draw.alpha));
                      covered = core::Union(covered, draw.area);
                    });
  }
  return covered;
}

}  // namespace sw::gameplay
