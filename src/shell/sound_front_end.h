// The game's side of sound: the sound events the rules and the screens raise, the sounds kept
// for later ticks and the change from one music to the next. Sounds reach the mixer; without
// one, or with sound disabled, the game is silent and keeps nothing.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/game_state.h"
#include "shell/options.h"
#include "shell/sound_output.h"
#include "shell/trace_sink.h"

namespace sw::shell {

class SoundFrontEnd {
 public:
  // The sample of each sound event, as "Sounds.xml" names them. An event without one is silent.
  using EventSamples = std::map<std::string, std::string, std::less<>>;

  SoundFrontEnd(const GameStateRecord& state, const GameOptions& options, TraceSink& trace,
                SoundOutput* mixer = nullptr, EventSamples events = {});

  void PlaySoundEvent(std::string_view event);
  // A sample a window names itself, not through an event.
  void PlayInterfaceSound(std::string_view sample);
  // The event's sound once, on the first pass after `tick`.
  void ScheduleSoundEvent(std::string_view event, int32_t tick);
  // The sample from now on every `period` ms, during `work_period` ms (0: always) followed by
  // `pause_period` ms of silence, again and again.
  void AddLevelSound(std::string_view sample, int32_t period, int32_t work_period,
                     int32_t pause_period);
  // Drops every kept sound.
  void RemoveSoundEvents();
  // Stops the music and every sample.
  void StopAllSounds();
  // The music playing fades out over a second, then `music` starts and fades in over a second.
  void FadeToMusic(std::string_view music);
  // Once a pass: the change of music when its time has come, and the kept sounds that are due.
  void TickMusicTimer(uint32_t now);

 private:
  struct KeptSound {
    std::string sample;
    int32_t next_tick = 0;
    bool repeat = false;
    int32_t period = 0;
    int32_t work_period = 0;
    int32_t pause_period = 0;
    int32_t work_start = 0;
  };
  struct MusicChange {
    std::string music;
    int32_t tick = 0;
  };

  bool Audible() const { return mixer_ != nullptr && state_.sound_enabled; }
  std::string SampleOf(std::string_view event) const;
  void PlaySample(const std::string& sample);
  void TickKeptSounds(int32_t now);

  const GameStateRecord& state_;
  const GameOptions& options_;
  TraceSink& trace_;
  SoundOutput* mixer_;
  EventSamples events_;
  std::vector<KeptSound> kept_;
  std::string current_music_;
  std::optional<MusicChange> next_music_;
};

}  // namespace sw::shell
