// starweave-tool path, func and effect: see what a path script, a morph function and a whole
// particle effect do over time, without drawing anything.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/tool_commands.h"
#include "engine/core/random.h"
#include "engine/core/xml_parser.h"
#include "engine/data/file_folder.h"
#include "engine/fx/effect_folder.h"
#include "engine/fx/func_tag.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/piecewise_func.h"
#include "engine/fx/tag_reading.h"
#include "platform/safe_file.h"

namespace sw::tool {

namespace {

// Parses an unsigned millisecond count from the whole text; a leading minus sign, trailing text,
// empty text and values beyond uint32_t are all rejected.
uint32_t ParseMs(const std::string& text, const char* what) {
  uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    throw UsageError(std::string(what) + " must be a whole number of milliseconds");
  }
  return value;
}

// Three decimals; what rounds to zero prints without a sign.
std::string Decimals(float value) {
  char text[64];
  // Values below half of the last printed digit print as 0.000, so -0.0004 does not print as
  // -0.000.
  std::snprintf(text, sizeof text, "%.3f", std::fabs(value) < 0.0005f ? 0.0 : value);
  return text;
}

// Prints the first dim components on one line, separated by spaces.
void PrintValue(const fx::Vector3& value, int dim) {
  std::string line;
  for (int i = 0; i < dim; ++i) {
    if (i > 0) line += ' ';
    line += Decimals(value[i]);
  }
  std::printf("%s\n", line.c_str());
}

// Takes either a script followed by times, printing the 2-D point at each time, or --info and a
// script, printing the segment count, total duration and length.
int RunPath(const ToolArgs& args) {
  const bool info = !args.empty() && args[0] == "--info";
  // --info needs exactly one script after it; the other form needs the script and at least one
  // time.
  if (info ? args.size() != 2 : args.size() < 2) {
    throw UsageError(info ? "expects one script" : "expects a script and at least one time");
  }
  fx::PiecewiseFunc path;
  // The dimension is set before the script so that the script is read as 2-D points.
  path.SetDim(2);
  path.SetScript(args[info ? 1 : 0]);
  if (info) {
    std::printf("segments %zu\nduration %u\nlength %s\n", path.Segments().size(),
                path.TotalDuration(), Decimals(path.TotalLength()).c_str());
    return 0;
  }
  for (size_t i = 1; i < args.size(); ++i) {
    // Each time is evaluated on its own, so the times need not be in order.
    PrintValue(path.GetValue(ParseMs(args[i], "T"), false), 2);
  }
  return 0;
}

// Reads the XML file, looks under ParticleEffect, then Functions, and builds the first Function
// tag whose Name matches; any later duplicate is ignored.
int RunFunc(const ToolArgs& args) {
  if (args.size() < 3) throw UsageError("expects a file, a function name and at least one time");
  core::XmlParser parser;
  parser.LoadFromText(platform::ReadWholeFile(args[0]));
  const core::XmlTag* effect = parser.FindTag("ParticleEffect");
  const core::XmlTag* functions = effect != nullptr ? effect->FindTag("Functions") : nullptr;
  if (functions == nullptr) throw std::runtime_error(args[0] + " has no <Functions> tag");
  std::unique_ptr<fx::MorphFunc> function;
  for (const auto& tag : functions->Tags()) {
    const std::string* name = fx::FindAttributeValue(*tag, "Name");
    // Tags other than Function under Functions are skipped even when their Name matches.
    if (tag->Name() == "Function" && name != nullptr && *name == args[1]) {
      function = fx::CreateMorphFuncByTag(*tag);
      break;
    }
  }
  if (!function) throw std::runtime_error(args[0] + " has no function \"" + args[1] + "\"");
  for (size_t i = 2; i < args.size(); ++i) {
    // Each function prints as many components as its own dimension.
    PrintValue(function->GetValue(ParseMs(args[i], "T"), false), function->Dim());
  }
  return 0;
}

// Prints one line: the elapsed time, then name=count for each system in order.
void PrintCounts(const fx::ParticleEffect& effect) {
  std::string line = std::to_string(effect.ElapsedTime());
  for (int i = 0; i < effect.SystemCount(); ++i) {
    const fx::ParticleSystem& system = *effect.System(i);
    line += ' ' + system.Name() + '=' + std::to_string(system.ParticleCount());
  }
  std::printf("%s\n", line.c_str());
}

// Runs an effect for up to 10000 ms in 16 ms steps by default, printing particle counts once a
// second until it finishes or the run ends.
int RunEffect(const ToolArgs& args) {
  std::string file, archive;
  uint32_t run = 10000, step = 16;
  for (size_t i = 0; i < args.size(); ++i) {
    const bool option = args[i] == "--run" || args[i] == "--step" || args[i] == "--archive";
    // The value check comes before the ++i that reads the value, so a trailing option cannot read
    // past the end.
    if (option && i + 1 == args.size()) throw UsageError("missing value for " + args[i]);
    if (args[i] == "--run") {
      run = ParseMs(args[++i], "--run");
    } else if (args[i] == "--step") {
      step = ParseMs(args[++i], "--step");
    } else if (args[i] == "--archive") {
      archive = args[++i];
    } else if (file.empty()) {
      file = args[i];
    } else {
      throw UsageError("expects one effect");
    }
  }
  if (file.empty()) throw UsageError("expects an effect");
  if (step == 0) throw UsageError("--step must be above 0");

  core::RandomGenerator random;
  fx::ParticleEffect effect(random);
  // Without --archive, the argument is a path on disk and also serves as the effect's name.
  if (archive.empty()) {
    effect.SetName(file);
    effect.LoadFromText(platform::ReadWholeFile(file));
  } else {
    data::FileFolder folder = data::FileFolder::OpenFolder(archive);
    // A path here would otherwise fail as an "Invalid effect" with its name cut short.
    if (folder.IndexOfFile(file) < 0) {
      throw std::runtime_error(archive + " has no entry \"" + file +
                               "\"; with --archive, name the effect as the archive does, such "
                               "as efBreakFishka.xml");
    }
    fx::LoadEffectFromFolder(effect, folder, file);
  }

  // Counts at the start, then at the first update of each further second.
  effect.SetStartTime(0);
  effect.Init();
  PrintCounts(effect);
  uint32_t printed_second = 0;
  // t is 64-bit so that t + step cannot wrap even when --run is near the uint32_t limit; only the
  // value passed to Update is narrowed.
  for (uint64_t t = 0;; t += step) {
    effect.Update(static_cast<uint32_t>(t));
    // With 16 ms steps, the first line for second 1 comes at t = 1008. A step of 3000 jumps
    // printed_second from 0 to 3 and prints no line for seconds 1 and 2.
    if (t / 1000 > printed_second) {
      printed_second = static_cast<uint32_t>(t / 1000);
      PrintCounts(effect);
    }
    // Finishing is checked before the run limit, so an effect that ends on the last step reports
    // "finished".
    if (effect.Finished()) {
      std::printf("finished at %llu\n", static_cast<unsigned long long>(t));
      return 0;
    }
    // The run stops when the next step would pass the limit: with run 10000 and step 16, t = 10000
    // is still updated, and the report is "running at 10000".
    if (t + step > run) {
      std::printf("running at %llu\n", static_cast<unsigned long long>(t));
      return 0;
    }
  }
}

const ToolCommandRegistration kPath({"path", "SCRIPT T... | --info SCRIPT", RunPath});
const ToolCommandRegistration kFunc({"func", "FILE NAME T...", RunFunc});
const ToolCommandRegistration kEffect({"effect", "FILE [--run MS] [--step MS] [--archive ARCHIVE]",
                                       RunEffect});

}  // namespace

}  // namespace sw::tool
