// What the game needs of the audio mixer: samples and music modules played by file name.
#pragma once

#include <string>

namespace sw::shell {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // The sample once, at `volume` (1 to 100).
  virtual void PlaySample(const std::string& name, int volume) = 0;
  // The module from its start, looping, its volume rising from 0 to `volume` over fade_in_ms.
  virtual void StartMusic(const std::string& name, int volume, int fade_in_ms) = 0;
  // The module's volume glides to 0 over fade_out_ms; it keeps playing.
  virtual void FadeOutMusic(const std::string& name, int fade_out_ms) = 0;
  virtual void StopMusic() = 0;
  virtual void StopSamples() = 0;
};

}  // namespace sw::shell
