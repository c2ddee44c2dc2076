// The window system and the display as the game window sees them, faked: they record what they
// are asked and answer as a test sets them up.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/app_host.h"
#include "platform/display_output.h"

namespace sw::shell::testing {

// Each call appends one readable entry to events, so a test can compare the whole sequence of
// progress calls in order.
class FakeProgress final : public platform::ProgressWindow {
 public:
  void Show() override { events.push_back("show"); }
  void Hide() override { events.push_back("hide"); }
  void SetPosition(int percent) override { events.push_back(std::to_string(percent)); }
  void SetText(const std::string& text) override { events.push_back(text); }
  void SetFont(platform::ProgressFont font) override {
    // Only the glyph count is recorded, not the glyphs themselves.
    events.push_back("font of " + std::to_string(font.glyphs.size()) + " glyphs");
  }
  void SetCaption(const std::string& caption) override { events.push_back(caption); }
  void ProcessMessages() override { events.push_back("messages"); }

  std::vector<std::string> events;
};

// Every answer comes from a public field that a test sets, and every action only records into a
// field.
class FakeHost final : public platform::AppHost {
 public:
  void InstallIdleHandler() override { idle_installed = true; }
  void RemoveIdleHandler() override { idle_installed = false; }
  bool IdleHandlerInstalled() const override { return idle_installed; }
  void PostPrivateMessage(uint32_t message) override { posted.push_back(message); }
  bool ApplicationActive() const override { return active; }
  void CloseWindow() override { closed = true; }
  void ShowSystemCursor(bool show) override { cursor_shown = show; }
  void ApplyWindowStyle(bool full, int, int) override { full_screen = full; }
  void ShowErrorDialog(const std::string& text) override {
    dialogs.push_back(text);
    // Records whether the idle handler was still installed when the dialog opened, so a test can
    // check that order.
    idle_during_dialog = idle_installed;
  }
  // Tests set pass directly to put trace lines and script events in a chosen pass.
  uint64_t PassNumber() const override { return pass; }
  std::string ClipboardText() const override { return clipboard; }
  void SetClipboardText(std::string_view text) override { clipboard = text; }
  std::string clipboard;
  // Always returns the same member, so progress events build up across repeated Create calls on
  // one host until a test clears them.
  platform::ProgressWindow* GetProgressWindow() override { return &progress; }

  bool idle_installed = false;
  bool idle_during_dialog = false;
  bool active = true;
  bool closed = false;
  bool cursor_shown = false;
  bool full_screen = false;
  uint64_t pass = 0;
  std::vector<uint32_t> posted;
  std::vector<std::string> dialogs;
  FakeProgress progress;
};

class FakeDisplay final : public platform::DisplayOutput {
 public:
  platform::DisplayResult Initialize(bool, int bits, std::string* detail) override {
    // Every depth tried is recorded, so a test can see which depths were asked for and in what
    // order.
    attempts.push_back(bits);
    // refuse_32 governs 32 bits and refuse_16 any other depth. A refusal fills detail and returns
    // DDERR_INVALIDMODE without touching initialized or format.
    if (bits == 32 ? refuse_32 : refuse_16) {
      *detail = "refused " + std::to_string(bits);
      return platform::DDERR_INVALIDMODE;
    }
    // A depth of 16 gives RGB565; any other accepted depth gives XRGB8888.
    format = bits == 16 ? platform::PixelFormat::kRgb565 : platform::PixelFormat::kXrgb8888;
    initialized = true;
    return platform::DD_OK;
  }
  void Release() override { initialized = false; }
  bool Initialized() const override { return initialized; }
  platform::PixelFormat Format() const override { return format; }
  platform::DisplayResult Restore(std::string*) override {
    ++restores;
    return platform::DD_OK;
  }
  bool IsClipListChanged() override { return clip_changed; }
  platform::WindowClip GetClipList() override {
    // Reading the clip list clears the flag, so a change is reported once until a test sets
    // clip_changed again.
    clip_changed = false;
    return clip;
  }
  void Present(const platform::FrameView& frame, std::span<const core::Rect> rects) override {
    // The throw comes before anything is recorded, so a failed present leaves presented unchanged.
    if (fail_present) throw platform::DisplayError(platform::DDERR_SURFACELOST, "surface lost");
    // Each presented frame must be in the format that Initialize chose.
    EXPECT_EQ(frame.format, format);
    // One entry per Present holding its rectangles, so presented[0] is the first frame's list.
    presented.emplace_back(rects.begin(), rects.end());
  }

  bool refuse_32 = false;
  bool refuse_16 = false;
  bool fail_present = false;
  bool initialized = false;
  bool clip_changed = false;
  int restores = 0;
  platform::WindowClip clip;
  platform::PixelFormat format = platform::PixelFormat::kXrgb8888;
  std::vector<int> attempts;
  std::vector<std::vector<core::Rect>> presented;
};

}  // namespace sw::shell::testing
