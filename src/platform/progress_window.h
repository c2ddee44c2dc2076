// The small window that shows how far a long start-up step has come.
#pragma once

#include <string>

namespace sw::platform {

class ProgressWindow {
 public:
  virtual ~ProgressWindow() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetPosition(int percent) = 0;  // 0..100
  virtual void SetText(const std::string& text) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // Lets the window system handle what is waiting (moves, repaints) while the step runs.
  virtual void ProcessMessages() = 0;
};

}  // namespace sw::platform
