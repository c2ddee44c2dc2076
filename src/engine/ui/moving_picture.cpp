/*
 * Parses the animation text into phases and asks the host for each phase's strip size. On every
 * tick it picks the frame the host's tick count has reached and draws that frame's part of the
 * strip. SetPicture resets the animation to its first frame. Refresh runs SetPicture again, so
 * strip sizes the host learned later are read.
 */
#include "engine/ui/moving_picture.h"

#include "engine/ui/interface_engine.h"

namespace sw::ui {

const ClassInfo& MovingPicture::StaticClass() {
  static const PropertyTable properties(&InterfaceObject::StaticClass().properties, {});
  static const ClassInfo info{"TKepMoving", &InterfaceObject::StaticClass(), properties,
                              [] { return std::unique_ptr<NamedObject>(new MovingPicture); }};
  return info;
}

void MovingPicture::SetPicture(std::string_view picture) {
  phases_ = ParseAnimation(picture);
  SetPhaseEnds(phases_);
  if (const GraphicHost* host = Host()) {
    for (AnimationPhase& phase : phases_) phase.strip = host->PictureSize(phase.name);
  }
  current_phase_ = 0;
  current_frame_ = 0;
  InterfaceObject::SetPicture(picture);
}

// The laid-out size is one frame of the first phase, not the whole strip.
Size MovingPicture::LaidOutPictureSize() const {
  if (phases_.empty()) return {};
  return {phases_.front().FrameWidth(), phases_.front().strip.height};
}

void MovingPicture::Refresh() {
  SetPicture(std::string(Picture()));
}

void MovingPicture::AppendPictureList(std::vector<std::string>& names) const {
  // Blanks after the last ";" make a phase without a name, and no picture.
  for (const AnimationPhase& phase : phases_) {
    if (!phase.name.empty()) names.push_back(phase.name);
  }
}

void MovingPicture::Animate() {
  const GraphicHost* host = Host();
  if (host == nullptr) return;
  // When no frame is found for the tick, the frame shown last stays.
  const std::optional<AnimationFrame> shown = FrameAt(phases_, host->TickCount());
  if (!shown) return;
  current_phase_ = shown->phase;
  current_frame_ = shown->frame;
  MarkDirty();
}

void MovingPicture::Draw() {
  GraphicHost* host = Host();
  if (host == nullptr || phases_.empty()) return;
  const AnimationPhase& phase = phases_[current_phase_];
  // Until the host knows the strip, a frame has no width.
  if (phase.FrameWidth() < 1) return;
  // The frame is drawn without a bump map, at full alpha, using only the frame's rectangle of the
  // strip.
  host->Draw(phase.name, "", Blending(), AbsLeft() + PictureX(), AbsTop() + PictureY(), 255,
             phase.FrameRect(current_frame_));
}

}  // namespace sw::ui
