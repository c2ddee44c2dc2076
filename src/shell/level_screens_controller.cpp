/*
 * Binds "CheckLevelComplete" to telling the play session that a ball arrived.
 */
#include "shell/level_screens_controller.h"

namespace sw::shell {

void LevelScreensController::Register(HandlerTable& table) {
  table.Register("CheckLevelComplete", [this] { play_.BallArrived(); });
}

}  // namespace sw::shell
