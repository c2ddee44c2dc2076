// The meeting point of the game window and the platform: what the game asks of the window
// system (AppHost) and the handlers the window system calls (AppEvents).
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"

#include "platform/progress_window.h"

namespace sw::platform {

class AppHost {
 public:
  virtual ~AppHost() = default;
  // The idle handler runs the loop: while installed, a pass runs whenever the queue is empty.
  virtual void InstallIdleHandler() = 0;
  virtual void RemoveIdleHandler() = 0;
  virtual bool IdleHandlerInstalled() const = 0;
  virtual void PostPrivateMessage(uint32_t message) = 0;
  virtual bool ApplicationActive() const = 0;
  // Ends the message loop; the window is destroyed after it.
  virtual void CloseWindow() = 0;
  virtual void ShowSystemCursor(bool show) = 0;
  // Windowed: a fixed 800 x 600 client area at (left, top); full screen: the whole desktop.
  virtual void ApplyWindowStyle(bool full_screen, int left, int top) = 0;
  // Modal, one OK button; on stderr without a display.
  virtual void ShowErrorDialog(const std::string& text) = 0;
  // Number of the loop pass now running (1 for the first).
  virtual uint64_t PassNumber() const = 0;
  // The desktop's clipboard, as UTF-8 text.
  virtual std::string ClipboardText() const = 0;
  virtual void SetClipboardText(std::string_view text) = 0;
  // The progress window of long start-up steps; none without a display.
  virtual ProgressWindow* GetProgressWindow() { return nullptr; }
};

enum class AppMessageKind { kActivationChanged, kPrivateMessage };

struct AppMessage {
  AppMessageKind kind = AppMessageKind::kPrivateMessage;
  bool active = false;   // kActivationChanged
  uint32_t message = 0;  // kPrivateMessage
};

class AppEvents {
 public:
  virtual ~AppEvents() = default;
  virtual void FormActivate() = 0;  // the first activation of the window
  virtual void AppIdle(bool& done) = 0;
  virtual void AppMessage(const AppMessage& message, bool& handled) = 0;
  virtual void AppActivate() = 0;
  virtual void AppDeactivate() = 0;
  virtual void AppException(const std::exception& error) = 0;
  virtual void FormPaint() = 0;
  virtual void FormMove(int left, int top) = 0;
  virtual void FormMouseMove(uint32_t shift, int x, int y) = 0;
  virtual void FormMouseDown(int button, uint32_t shift, int x, int y) = 0;
  virtual void FormMouseUp(int button, uint32_t shift, int x, int y) = 0;
  virtual void FormMouseWheel(uint32_t shift, int wheel_delta, int x, int y, bool& handled) = 0;
  virtual void FormKeyDown(int key, uint32_t shift) = 0;
  virtual void FormKeyPress(char16_t character) = 0;
  virtual void FormKeyUp(int key, uint32_t shift) = 0;
  // Where an object of the game's windows lies on screen now, for scripted clicks; none when
  // it is not shown.
  virtual std::optional<core::Rect> ShownObject(std::string_view name) = 0;
};

}  // namespace sw::platform
