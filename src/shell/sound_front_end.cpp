/*
 * Turns sound events into mixer calls and keeps a list of sounds due on later ticks. Events map to
 * samples through events_. Sound and music requests are traced even while Audible() is false, but
 * reach the mixer only when it is true. FadeToMusic starts the old music's fade and records the
 * change; TickMusicTimer swaps the music once that tick has passed, then plays the kept sounds
 * that are due.
 */
#include "shell/sound_front_end.h"

namespace sw::shell {

namespace {
// Every change of music in the game fades out and in over one second.
constexpr int kMusicFadeMs = 1000;
}  // namespace

SoundFrontEnd::SoundFrontEnd(const GameStateRecord& state, const GameOptions& options,
                             TraceSink& trace, SoundOutput* mixer, EventSamples events)
    : state_(state), options_(options), trace_(trace), mixer_(mixer), events_(std::move(events)) {}

std::string SoundFrontEnd::SampleOf(std::string_view event) const {
  const auto found = events_.find(event);
  // An event missing from the map gives the empty sample, which PlaySample ignores.
  return found == events_.end() ? std::string() : found->second;
}

void SoundFrontEnd::PlaySample(const std::string& sample) {
  // Callers check Audible() first, so mixer_ is set here. A volume of 0 mutes samples, but kept
  // sounds still follow their schedule.
  if (sample.empty() || options_.sound_volume == 0) return;
  mixer_->PlaySample(sample, options_.sound_volume);
}

void SoundFrontEnd::PlaySoundEvent(std::string_view event) {
  const std::string sample = SampleOf(event);
  trace_.Write(trace::kSound, {event, sample});
  if (Audible()) PlaySample(sample);
}

void SoundFrontEnd::PlayInterfaceSound(std::string_view sample) {
  trace_.Write(trace::kSound, {"PlaySound", sample});
  if (Audible()) PlaySample(std::string(sample));
}

void SoundFrontEnd::ScheduleSoundEvent(std::string_view event, int32_t tick) {
  if (!Audible()) return;
  const std::string sample = SampleOf(event);
  // The sound plays on the first pass whose tick is greater than `tick`. An event without a sample
  // keeps nothing.
  if (!sample.empty()) kept_.push_back({sample, tick, false, 0, 0, 0, tick});
}

void SoundFrontEnd::AddLevelSound(std::string_view sample, int32_t period, int32_t work_period,
                                  int32_t pause_period) {
  if (!Audible()) return;
  const auto now = static_cast<int32_t>(state_.game_clock);
  kept_.push_back({std::string(sample), now, true, period, work_period, pause_period, now});
}

void SoundFrontEnd::RemoveSoundEvents() {
  kept_.clear();
}

void SoundFrontEnd::StopAllSounds() {
  if (!Audible()) return;
  mixer_->StopMusic();
  mixer_->StopSamples();
}

void SoundFrontEnd::FadeToMusic(std::string_view music) {
  trace_.Write(trace::kMusic, {music});
  if (!Audible()) return;
  if (!current_music_.empty()) mixer_->FadeOutMusic(current_music_, kMusicFadeMs);
  // The new music is due one fade after now: at game_clock 5000 it starts on the first pass after
  // tick 6000.
  next_music_ =
      MusicChange{std::string(music), static_cast<int32_t>(state_.game_clock) + kMusicFadeMs};
}

void SoundFrontEnd::TickMusicTimer(uint32_t now) {
  if (!Audible()) return;
  const auto tick = static_cast<int32_t>(now);
  if (next_music_ && tick > next_music_->tick) {
    // The old music ends; samples go on.
    mixer_->StopMusic();
    current_music_ = std::move(next_music_->music);
    next_music_.reset();
    if (options_.music_volume != 0) {
      mixer_->StartMusic(current_music_, options_.music_volume, kMusicFadeMs);
    }
  }
  TickKeptSounds(tick);
}

void SoundFrontEnd::TickKeptSounds(int32_t now) {
  for (size_t i = 0; i < kept_.size();) {
    KeptSound& sound = kept_[i];
    if (sound.next_tick >= now) {
      ++i;
      continue;
    }
    if (!sound.repeat) {
      // The sample is moved out before erase, which invalidates `sound`. i stays put because the
      // next entry has moved into slot i.
      const std::string sample = std::move(sound.sample);
      kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
      PlaySample(sample);
      continue;
    }
    // A sound is active after work_start and before work_start + work_period. With period 100,
    // work_period 1000 and pause 500 from tick 0, it repeats until tick 1000. At that pass
    // work_start becomes 1500, and the sound is silent until the first pass after 1500. It then
    // plays at once, because next_tick was left behind.
    if (sound.work_period > 0 && now <= sound.work_start) {
      ++i;  // the silence between two active phases
      continue;
    }
    if (sound.work_period > 0 && now >= sound.work_start + sound.work_period) {
      sound.work_start += sound.work_period + sound.pause_period;
      ++i;
      continue;
    }
    PlaySample(sound.sample);
    sound.next_tick = now + sound.period;
    ++i;
  }
}

}  // namespace sw::shell
