// A mixer that writes down what it is asked to do, one line per call.
#pragma once

#include <string>
#include <vector>

#include "shell/sound_output.h"

namespace sw::shell::testing {

class RecordingMixer final : public SoundOutput {
 public:
  void PlaySample(const std::string& name, int volume) override {
    calls.push_back("sample " + name + " " + std::to_string(volume));
  }
  void StartMusic(const std::string& name, int volume, int fade_in_ms) override {
    calls.push_back("music " + name + " " + std::to_string(volume) + " in " +
                    std::to_string(fade_in_ms));
  }
  void FadeOutMusic(const std::string& name, int fade_out_ms) override {
    calls.push_back("fade " + name + " out " + std::to_string(fade_out_ms));
  }
  void StopMusic() override { calls.push_back("stop music"); }
  void StopSamples() override { calls.push_back("stop samples"); }

  std::vector<std::string> calls;
};

}  // namespace sw::shell::testing
