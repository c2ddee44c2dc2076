// A picture that plays an animation: its Picture is an animation text, and each tick of its
// form shows the frame the game's clock has reached.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/animation.h"
#include "engine/ui/interface_object.h"

namespace sw::ui {

class MovingPicture : public InterfaceObject {
 public:
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  void SetPicture(std::string_view picture) override;
  const std::vector<AnimationPhase>& Phases() const { return phases_; }
  size_t CurrentPhase() const { return current_phase_; }
  int32_t CurrentFrame() const { return current_frame_; }

  void Refresh() override;
  void AppendPictureList(std::vector<std::string>& names) const override;
  void Animate() override;
  void Draw() override;

 private:
  Size LaidOutPictureSize() const override;

  std::vector<AnimationPhase> phases_;
  size_t current_phase_ = 0;
  int32_t current_frame_ = 0;
};

}  // namespace sw::ui
