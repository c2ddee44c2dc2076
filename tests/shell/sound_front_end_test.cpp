// Sound events to samples, sounds kept for later ticks, music changes, and silence without a
// mixer or with sound disabled.
#include "shell/sound_front_end.h"

#include <gtest/gtest.h>

#include "recording_mixer.h"
#include "recording_trace.h"

namespace sw::shell {
namespace {

using testing::RecordingMixer;

class SoundFrontEndTest : public ::testing::Test {
 protected:
  SoundFrontEndTest() {
    state_.sound_enabled = true;
    state_.game_clock = 1000;
    options_.sound_volume = 80;
    options_.music_volume = 60;
  }

  // One pass every 100 ms up to `until`; the clock of each pass is its game clock.
  void PassUntil(uint32_t until) {
    while (state_.game_clock < until) {
      state_.game_clock += 100;
      sound_.TickMusicTimer(state_.game_clock);
    }
  }

  GameStateRecord state_;
  GameOptions options_;
  RecordingMixer mixer_;
  testing::RecordingTrace trace_;
  SoundFrontEnd sound_{state_,
                       options_,
                       trace_,
                       &mixer_,
                       {{"SelectRing", "Select.ogg"}, {"PushFishka", "Push.ogg"}}};
};

TEST_F(SoundFrontEndTest, EventsPlayTheirSampleAtTheSoundVolume) {
  sound_.PlaySoundEvent("SelectRing");
  sound_.PlaySoundEvent("NoSuchEvent");  // an event "Sounds.xml" does not name is silent
  options_.sound_volume = 0;
  sound_.PlaySoundEvent("SelectRing");
  EXPECT_EQ(mixer_.calls, (std::vector<std::string>{"sample Select.ogg 80"}));
  // Every event asked for is traced, heard or not.
  EXPECT_EQ(trace_.lines,
            (std::vector<std::string>{"sound SelectRing Select.ogg", "sound NoSuchEvent ",
                                      "sound SelectRing Select.ogg"}));
}

TEST_F(SoundFrontEndTest, AScheduledEventPlaysOnceWhenItsTickHasPassed) {
  sound_.ScheduleSoundEvent("PushFishka", 1250);
  sound_.ScheduleSoundEvent("NoSuchEvent", 1250);
  PassUntil(1200);
  EXPECT_TRUE(mixer_.calls.empty());
  PassUntil(1300);
  EXPECT_EQ(mixer_.calls, (std::vector<std::string>{"sample Push.ogg 80"}));
  PassUntil(3000);
  EXPECT_EQ(mixer_.calls.size(), 1u);
}

TEST_F(SoundFrontEndTest, ALevelSoundRepeatsInActivePhasesWithSilenceBetween) {
  sound_.AddLevelSound("Wind.ogg", 500, 3000, 2000);
  std::vector<uint32_t> played;
  while (state_.game_clock < 11000) {
    state_.game_clock += 100;
    const size_t before = mixer_.calls.size();
    sound_.TickMusicTimer(state_.game_clock);
    if (mixer_.calls.size() > before) played.push_back(state_.game_clock - 1000);
  }
  // Every 500 ms at the pace of the passes for 3 s, 2 s of silence, and again.
  EXPECT_EQ(played,
            (std::vector<uint32_t>{100, 700, 1300, 1900, 2500, 5100, 5700, 6300, 6900, 7500}));
  EXPECT_EQ(mixer_.calls.front(), "sample Wind.ogg 80");
}

TEST_F(SoundFrontEndTest, RemovingSoundEventsDropsEveryKeptSound) {
  sound_.AddLevelSound("Wind.ogg", 500, 0, 0);
  sound_.ScheduleSoundEvent("PushFishka", 1100);
  sound_.RemoveSoundEvents();
  PassUntil(5000);
  EXPECT_TRUE(mixer_.calls.empty());
}

TEST_F(SoundFrontEndTest, MusicChangesAfterTheOldOneHasFadedOut) {
  sound_.FadeToMusic("zerenta.mo3");  // nothing plays yet: nothing to fade out
  PassUntil(2000);
  EXPECT_TRUE(mixer_.calls.empty());
  PassUntil(2100);
  EXPECT_EQ(mixer_.calls, (std::vector<std::string>{"stop music", "music zerenta.mo3 60 in 1000"}));

  mixer_.calls.clear();
  sound_.FadeToMusic("Level3.mo3");
  EXPECT_EQ(mixer_.calls, (std::vector<std::string>{"fade zerenta.mo3 out 1000"}));
  PassUntil(3200);
  EXPECT_EQ(mixer_.calls.back(), "music Level3.mo3 60 in 1000");

  // With the music volume at 0 no module starts, yet the next change fades from it.
  mixer_.calls.clear();
  options_.music_volume = 0;
  sound_.FadeToMusic("zerenta.mo3");
  PassUntil(4300);
  sound_.FadeToMusic("Level4.mo3");
  EXPECT_EQ(mixer_.calls, (std::vector<std::string>{"fade Level3.mo3 out 1000", "stop music",
                                                    "fade zerenta.mo3 out 1000"}));
  EXPECT_EQ(trace_.lines, (std::vector<std::string>{"music zerenta.mo3", "music Level3.mo3",
                                                    "music zerenta.mo3", "music Level4.mo3"}));
}

TEST_F(SoundFrontEndTest, StopAllSoundsStopsMusicAndSamples) {
  sound_.StopAllSounds();
  EXPECT_EQ(mixer_.calls, (std::vector<std::string>{"stop music", "stop samples"}));
}

// Every call a game makes, for the runs that must stay silent.
void RaiseEverything(SoundFrontEnd& sound, GameStateRecord& state) {
  sound.PlaySoundEvent("SelectRing");
  sound.ScheduleSoundEvent("PushFishka", 1050);
  sound.AddLevelSound("Wind.ogg", 100, 0, 0);
  sound.FadeToMusic("zerenta.mo3");
  sound.StopAllSounds();
  for (int i = 0; i < 50; ++i) {
    state.game_clock += 100;
    sound.TickMusicTimer(state.game_clock);
  }
}

TEST(SoundFrontEnd, SilentWithSoundDisabledOrWithoutAMixer) {
  GameStateRecord state;
  GameOptions options;
  state.game_clock = 1000;
  RecordingMixer mixer;
  testing::RecordingTrace trace;
  SoundFrontEnd disabled(state, options, trace, &mixer, {{"SelectRing", "Select.ogg"}});
  RaiseEverything(disabled, state);
  EXPECT_TRUE(mixer.calls.empty());
  // Silent, yet what the game asked for is traced.
  EXPECT_EQ(trace.lines,
            (std::vector<std::string>{"sound SelectRing Select.ogg", "music zerenta.mo3"}));

  state.sound_enabled = true;
  // Sound on but no mixer yet: nothing may be asked of the missing mixer.
  SoundFrontEnd no_mixer(state, options, trace, nullptr, {{"SelectRing", "Select.ogg"}});
  RaiseEverything(no_mixer, state);
  // Sound switched on later finds nothing kept from the silent time.
  SoundFrontEnd was_disabled(state, options, trace, &mixer, {{"PushFishka", "Push.ogg"}});
  state.sound_enabled = false;
  was_disabled.ScheduleSoundEvent("PushFishka", 0);
  state.sound_enabled = true;
  was_disabled.TickMusicTimer(state.game_clock + 100);
  EXPECT_TRUE(mixer.calls.empty());
}

}  // namespace
}  // namespace sw::shell
