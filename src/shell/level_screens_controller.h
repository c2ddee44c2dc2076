// The handlers of the screens around a level. The effects that carry a level from one screen
// to the next end with these names: a ball's flight reaching the finish bar moves it a step.
#pragma once

#include "shell/handler_table.h"
#include "shell/play_session.h"

namespace sw::shell {

class LevelScreensController final : public HandlerController {
 public:
  explicit LevelScreensController(PlaySession& play) : play_(play) {}

  void Register(HandlerTable& table) override;

 private:
  PlaySession& play_;
};

}  // namespace sw::shell
