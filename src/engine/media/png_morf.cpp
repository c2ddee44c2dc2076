/*
 * Converts a data folder entry by entry through MorfEntry, on the calling thread or on
 * ParallelMorf workers, and appends each entry's outputs to a new folder in directory order. After
 * every entry is added, each ".aim" script in the new folder is run and its picture is stored as a
 * ".pNg" entry. MorfFolders drives this from the Source/Dest lines, and Report turns each step
 * into progress text through on_progress_.
 */
#include "engine/media/png_morf.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/media/auto_image.h"
#include "engine/media/morf_entry.h"
#include "engine/media/picture.h"

namespace sw::media {

namespace fs = std::filesystem;

namespace {

// The value of Name="..." in a list line.
std::optional<std::string> LineValue(const std::string& line, const std::string& name) {
  // Takes the first match of the key and ends the value at the next quote, with no escapes. For
  // example, Dest in `Source="a.dat" Dest="out/b.dat"` gives "out/b.dat"; a missing key or closing
  // quote gives nullopt.
  const std::string key = name + "=\"";
  const size_t at = line.find(key);
  if (at == std::string::npos) return std::nullopt;
  const size_t start = at + key.size();
  const size_t end = line.find('"', start);
  if (end == std::string::npos) return std::nullopt;
  return line.substr(start, end - start);
}

// Four significant digits, as the progress text shows them.
std::string Percentage(double value) {
  char text[32];
  // 100.0 / 3 prints as "33.33", and 100.0 prints as "100".
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

// Holds either an entry's outputs or the exception its conversion threw, never both.
struct EntryResult {
  std::vector<MorfOutput> outputs;
  std::exception_ptr error;
};

// Converts the entries on worker threads, ahead of the caller, who takes the results in
// directory order. Every result depends on its entry alone, so the order of work does not
// show in the folder that is written.
class ParallelMorf {
 public:
  // results_ gets one slot per entry before any thread starts, so workers only fill slots and
  // never resize the vector.
  ParallelMorf(const data::FileFolder& source, MorfDirection direction, int quality, int threads)
      : source_(source), direction_(direction), quality_(quality), results_(source.Dir().size()) {
    for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
  }
  // stop_ makes each worker quit after its current entry, so leaving Convert early, as when it
  // rethrows, does not wait for the remaining entries.
  ~ParallelMorf() {
    stop_ = true;
    for (std::thread& worker : workers_) worker.join();
  }
  ParallelMorf(const ParallelMorf&) = delete;
  ParallelMorf& operator=(const ParallelMorf&) = delete;

  // Blocks until the worker for this index has stored its result. next_ hands out every index
  // once, so taking the same index twice would wait forever.
  EntryResult Take(size_t index) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return results_[index].has_value(); });
    EntryResult result = std::move(*results_[index]);
    results_[index].reset();
    return result;
  }

 private:
  void Work() {
    // The atomic fetch-and-increment gives each index to exactly one worker. Indices are claimed
    // in ascending order but may finish in any order.
    for (size_t index = next_++; index < results_.size() && !stop_; index = next_++) {
      EntryResult result;
      try {
        result.outputs = MorfEntry(source_, index, direction_, quality_);
      } catch (...) {
        result.error = std::current_exception();
      }
      {
        const std::lock_guard lock(mutex_);
        results_[index] = std::move(result);
      }
      // Notified after the lock is released, so the woken Take can take the mutex at once.
      ready_.notify_all();
    }
  }

  const data::FileFolder& source_;
  const MorfDirection direction_;
  const int quality_;
  std::vector<std::optional<EntryResult>> results_;
  std::atomic<size_t> next_ = 0;
  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<std::thread> workers_;
};

}  // namespace

// "Star._PNG" gives base "Star" and extension "_PNG". "a.b.c" gives "a" and "b.c". A name without
// a dot is all base, with an empty extension.
std::string EntryBase(const std::string& name) {
  return name.substr(0, name.find('.'));
}

std::string EntryExtension(const std::string& name) {
  const size_t dot = name.find('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

PngMorf::PngMorf(int quality) : quality_(std::clamp(quality, 0, 100)) {}

void PngMorf::Report(int index, int highest, const std::string& name) const {
  if (!on_progress_) return;
  // Measured against the highest index, so the last item shows 100: index 1 of highest 3 gives
  // 33.33. A single item (highest 0) shows 100 instead of dividing by zero.
  const double percent = highest > 0 ? index * 100.0 / highest : 100.0;
  on_progress_("Done: " + Percentage(percent) + "% ( " + name + ")", static_cast<int>(percent));
}

data::FileFolder PngMorf::Convert(data::FileFolder& source, const fs::path& dest_name,
                                  MorfDirection direction) {
  // Called before the first MorfEntry call in either branch.
  source.LoadAllFiles();
  data::FileFolder dest = data::FileFolder::CreateEmptyFolder(dest_name);
  const int count = source.Count();
  const auto add = [&](const std::vector<MorfOutput>& outputs) {
    for (const MorfOutput& output : outputs)
      dest.AddFile(output.name, output.kind_tag, output.Bytes());
  };
  if (threads_ <= 1) {
    for (int i = 0; i < count; ++i) {
      Report(i, count - 1, source.Dir()[static_cast<size_t>(i)].name);
      add(MorfEntry(source, static_cast<size_t>(i), direction, quality_));
    }
  } else {
    // Progress names an entry before waiting for it. An error is rethrown at its directory
    // position, after the earlier entries have been added; the workers are then stopped as morf
    // goes out of scope.
    ParallelMorf morf(source, direction, quality_, threads_);
    for (int i = 0; i < count; ++i) {
      Report(i, count - 1, source.Dir()[static_cast<size_t>(i)].name);
      EntryResult result = morf.Take(static_cast<size_t>(i));
      if (result.error) std::rethrow_exception(result.error);
      add(result.outputs);
    }
  }
  RenderAutoImages(dest);
  return dest;
}

void PngMorf::RenderAutoImages(data::FileFolder& dest) {
  // Indices are collected first so only scripts already present are run. The match is
  // case-sensitive: a packed "X._aim" ends in "_aim" and is skipped.
  std::vector<size_t> scripts;
  for (size_t i = 0; i < dest.Dir().size(); ++i) {
    if (dest.Dir()[i].name.ends_with(".aim")) scripts.push_back(i);
  }
  // Looks the name up in dest on every call, so a script can read a picture an earlier script
  // added. An unknown name gives nullopt.
  const PictureSource pictures =
      [&dest](const std::string& name) -> std::optional<std::span<const uint8_t>> {
    const int index = dest.IndexOfFile(name);
    if (index < 0) return std::nullopt;
    return dest.ReadFile(index).Bytes();
  };
  for (size_t n = 0; n < scripts.size(); ++n) {
    // Copied: adding the result may move the directory.
    const std::string script_name = dest.Dir()[scripts[n]].name;
    Report(static_cast<int>(n), static_cast<int>(scripts.size()) - 1, script_name);
    AutoImageResult result;
    try {
      result = RunAutoImage(dest.ReadFile(static_cast<int>(scripts[n])).Text(), pictures);
    } catch (const PictureError& error) {
      throw MorfError(error.what());
    }
    // An empty result name falls back to the script's base: "Sky.aim" gives "Sky.pNg".
    const std::string base = result.name.empty() ? EntryBase(script_name) : result.name;
    dest.AddFile(base + ".pNg", kPictureKindTag, EncodePng(result.picture, PngEffort::kFastest));
  }
}

void PngMorf::MorfFolder(const fs::path& source, const fs::path& dest, MorfDirection direction) {
  data::FileFolder source_folder = data::FileFolder::OpenFolder(source);
  Convert(source_folder, dest, direction).SaveFolder();
}

// A line lacking Source or Dest is skipped silently. With the error_code overloads, a failed
// status check counts as a missing source (throws) or as an absent destination (converts).
// Existing destinations are skipped, so a rerun only fills the gaps.
void PngMorf::MorfFolders(MorfDirection direction) {
  for (const std::string& line : lines_) {
    const auto source = LineValue(line, "Source");
    const auto dest = LineValue(line, "Dest");
    if (!source || !dest) continue;
    std::error_code error;
    if (!fs::is_regular_file(*source, error)) throw MorfError("Can not find file " + *source + "!");
    if (fs::exists(*dest, error)) continue;
    const fs::path parent = fs::path(*dest).parent_path();
    // A bare file name has an empty parent, so nothing needs creating then; a failure here throws
    // filesystem_error.
    if (!parent.empty()) fs::create_directories(parent);
    MorfFolder(*source, *dest, direction);
  }
}

}  // namespace sw::media
