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
  SizeToFirstFrame();
}

Size MovingPicture::FirstFrameSize() const {
  if (phases_.empty()) return {};
  return {phases_.front().FrameWidth(), phases_.front().strip.height};
}

void MovingPicture::SizeToFirstFrame() {
  const Size frame = FirstFrameSize();
  if (AutoSizing() != AutoSize::kPicture || frame.width < 1 || frame.height < 1) return;
  // The base sizes by the host's size of the Picture, and an animation text has none: the
  // sizing is switched off for a moment to take the frame's size.
  SetAutoSizing(AutoSize::kNone);
  SetWidth(frame.width);
  SetHeight(frame.height);
  SetAutoSizing(AutoSize::kPicture);
}

core::Point MovingPicture::FramePlace() const {
  const Size frame = FirstFrameSize();
  core::Point place{PictureShiftLeft(), PictureShiftTop()};
  if (frame.width < 1 || frame.height < 1) return place;
  switch (PictureHorizontal()) {
    case PictureHAlign::kLeft:
      break;
    case PictureHAlign::kCenter:
      place.x += Width() / 2 - frame.width / 2;
      break;
    case PictureHAlign::kRight:
      place.x += Width() - frame.width;
      break;
  }
  switch (PictureVertical()) {
    case PictureVAlign::kTop:
      break;
    case PictureVAlign::kCenter:
      place.y += Height() / 2 - frame.height / 2;
      break;
    case PictureVAlign::kBottom:
      place.y += Height() - frame.height;
      break;
  }
  return place;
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
  const core::Point place = FramePlace();
  host->Draw(phase.name, "", Blending(), AbsLeft() + place.x, AbsTop() + place.y, 255,
             phase.FrameRect(current_frame_));
}

}  // namespace sw::ui
