// The loop of the headless window: which handlers run, in which order, and when passes stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/input_codes.h"
#include "platform/sdl/sdl_application.h"

namespace sw::platform {
namespace {

// Installs and removes the idle handler by the game window's rules and records every call.
class RecordingEvents final : public AppEvents {
 public:
  // Keeps references only, so the application and clock must outlive this object.
  RecordingEvents(SdlApplication& app, const VirtualTickSource& clock) : app_(app), clock_(clock) {}

  std::vector<std::string> calls;
  std::vector<uint32_t> idle_ticks;
  // How many idle calls happen before the window is closed, which ends Run.
  uint64_t stop_after_idles = 5;

  void FormActivate() override { calls.push_back("FormActivate"); }
  void AppIdle(bool& done) override {
    calls.push_back("Idle");
    idle_ticks.push_back(clock_.Now());
    done = false;
    if (idle_ticks.size() >= stop_after_idles) app_.CloseWindow();
  }
  void AppMessage(const platform::AppMessage& message, bool&) override {
    // Mirrors the game window: gaining activation posts kResumeLoopMessage, and losing it removes
    // the idle handler.
    if (message.kind == AppMessageKind::kActivationChanged) {
      calls.push_back(message.active ? "Message:active" : "Message:inactive");
      if (message.active) {
        app_.PostPrivateMessage(kResumeLoopMessage);
      } else {
        app_.RemoveIdleHandler();
      }
    } else {
      calls.push_back("Message:" + std::to_string(message.message));
      // The idle handler is reinstalled only if the application is still active, so a resume
      // message arriving after focus loss does not restart passes.
      if (message.message == kResumeLoopMessage && app_.ApplicationActive()) {
        app_.InstallIdleHandler();
      }
    }
  }
  void AppActivate() override { calls.push_back("Activate"); }
  void AppDeactivate() override {
    calls.push_back("Deactivate");
    app_.RemoveIdleHandler();
  }
  void AppException(const std::exception& error) override {
    calls.push_back(std::string("Exception:") + error.what());
    // Reinstalling the idle handler after a handler failure lets passes continue.
    app_.InstallIdleHandler();
  }
  void FormPaint() override {}
  void FormMove(int, int) override {}
  void FormMouseMove(uint32_t, int x, int y) override {
    calls.push_back("Move:" + std::to_string(x) + "," + std::to_string(y));
  }
  void FormMouseDown(int button, uint32_t shift, int x, int y) override {
    calls.push_back("Down:" + std::to_string(button) + ":" + std::to_string(shift) + ":" +
                    std::to_string(x) + "," + std::to_string(y));
    // A right-button press throws, which exercises the AppException path.
    if (button == 1) throw std::runtime_error("boom");
  }
  void FormMouseUp(int button, uint32_t, int, int) override {
    calls.push_back("Up:" + std::to_string(button));
  }
  void FormMouseWheel(uint32_t, int delta, int, int, bool&) override {
    calls.push_back("Wheel:" + std::to_string(delta));
  }
  void FormKeyDown(int key, uint32_t) override {
    calls.push_back("KeyDown:" + std::to_string(key));
  }
  void FormKeyPress(char16_t c) override { calls.push_back("Press:" + std::to_string(c)); }
  void FormKeyUp(int key, uint32_t) override { calls.push_back("KeyUp:" + std::to_string(key)); }
  // One object is shown: "Button" at (100, 200), 41 by 20.
  std::optional<core::Rect> ShownObject(std::string_view name) override {
    if (name != "Button") return std::nullopt;
    // The rectangle is left, top, right, bottom, so its centre is (120, 210).
    return core::Rect{100, 200, 141, 220};
  }

 private:
  SdlApplication& app_;
  const VirtualTickSource& clock_;
};

std::vector<std::string> RunScript(const std::string& script, uint64_t idles,
                                   std::vector<uint32_t>* ticks = nullptr,
                                   bool* script_failed = nullptr) {
  // Virtual clock starting at 0 and advancing 16 per step.
  VirtualTickSource clock(0, 16);
  SdlApplication app(clock, {true, 0, ParseInputScript(script), std::nullopt});
  std::string error;
  EXPECT_TRUE(app.CreateGameWindow(&error)) << error;
  RecordingEvents events(app, clock);
  events.stop_after_idles = idles;
  app.Run(events);
  if (ticks != nullptr) *ticks = events.idle_ticks;
  if (script_failed != nullptr) *script_failed = app.ScriptFailed();
  return events.calls;
}

TEST(ApplicationLoop, ActivationPostsTheResumeMessageWhichInstallsTheIdleHandler) {
  std::vector<uint32_t> ticks;
  // With an empty script, only the startup calls and the idle passes appear.
  const auto calls = RunScript("", 3, &ticks);
  const std::vector<std::string> expected = {
      "FormActivate", "Message:active", "Activate", "Message:1224", "Idle", "Idle", "Idle"};
  EXPECT_EQ(calls, expected);
  // The virtual clock moves once before each pass.
  EXPECT_EQ(ticks, (std::vector<uint32_t>{16, 32, 48}));
}

TEST(ApplicationLoop, FocusLossStopsPassesUntilFocusReturns) {
  std::vector<uint32_t> ticks;
  const auto calls = RunScript("2 focus out\n2 move 5 6\n3 focus in\n", 3, &ticks);
  const std::vector<std::string> expected = {
      "FormActivate", "Message:active", "Activate", "Message:1224", "Idle",
      // Before pass 2: focus goes, the loop stops; the move still arrives.
      "Message:inactive", "Deactivate", "Move:5,6",
      // The events of pass 3 come while passes are stopped.
      "Message:active", "Activate", "Message:1224", "Idle", "Idle"};
  EXPECT_EQ(calls, expected);
  // The ticks match the first test: the clock does not advance for passes that did not run while
  // focus was away.
  EXPECT_EQ(ticks, (std::vector<uint32_t>{16, 32, 48}));
}

TEST(ApplicationLoop, InputReachesTheHandlersInGameCodes) {
  const auto calls = RunScript(
      "2 down 10 20 left\n2 up 10 20 left\n2 wheel 1 1 -240\n2 key Return\n"
      "2 text \xC3\xA9!\n",
      2);
  // Drops the five startup calls (through the first Idle) and the final Idle.
  const std::vector<std::string> input(calls.begin() + 5, calls.end() - 1);
  // Return produces KeyDown 13, a press of control character 13, and KeyUp. The UTF-8 text "é!"
  // arrives as two presses, 233 and 33.
  const std::vector<std::string> expected = {"Down:0:8:10,20", "Up:0",     "Wheel:-240",
                                             "KeyDown:13",     "Press:13", "KeyUp:13",
                                             "Press:233",      "Press:33"};
  EXPECT_EQ(input, expected);
}

TEST(ApplicationLoop, AClickPressesAndReleasesAtTheCentreOfAShownObject) {
  bool failed = true;
  const auto calls = RunScript("2 click Button\n", 3, nullptr, &failed);
  // Drops the five startup calls and the last two Idle calls.
  const std::vector<std::string> input(calls.begin() + 5, calls.end() - 2);
  // A click moves to the object's centre, then presses and releases the left button there.
  const std::vector<std::string> expected = {"Move:120,210", "Down:0:8:120,210", "Up:0"};
  EXPECT_EQ(input, expected);
  EXPECT_FALSE(failed);

  // A click on what is not shown ends the run before the pass it was due at.
  const auto ended = RunScript("2 click Hidden\n3 move 1 1\n", 5, nullptr, &failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(ended.back(), "Idle");
  EXPECT_EQ(std::count(ended.begin(), ended.end(), "Idle"), 1);
}

TEST(ApplicationLoop, TheClipboardKeepsWhatWasCopiedEvenWithoutADesktop) {
  VirtualTickSource clock(0, 16);
  SdlApplication app(clock, {true, 0, {}, std::nullopt});
  std::string error;
  ASSERT_TRUE(app.CreateGameWindow(&error)) << error;
  app.SetClipboardText("Deneb \xC3\xA9");
  EXPECT_EQ(app.ClipboardText(), "Deneb \xC3\xA9");
}

TEST(ApplicationLoop, AHandlerFailureReachesTheExceptionHandlerAndTheLoopGoesOn) {
  const auto calls = RunScript("2 down 1 1 right\n", 3);
  const std::vector<std::string> tail(calls.end() - 4, calls.end());
  // The right-button press throws, AppException reinstalls the idle handler, and passes go on.
  const std::vector<std::string> expected = {"Down:1:16:1,1", "Exception:boom", "Idle", "Idle"};
  EXPECT_EQ(tail, expected);
}

}  // namespace
}  // namespace sw::platform
