#include "platform/tick_source.h"

#include <ctime>

namespace sw::platform {

uint32_t MonotonicTickSource::Now() const {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Wraps after 49 days, as the tick count the game's timing arithmetic was made for.
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                               static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

}  // namespace sw::platform
