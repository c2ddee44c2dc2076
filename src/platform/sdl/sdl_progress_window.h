// The progress window as a small SDL window of its own: a bar on a dark ground, the text line
// under it, the progress in its caption. It exists only while it is shown.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/progress_window.h"

namespace sw::platform {

class SdlProgressWindow final : public ProgressWindow {
 public:
  SdlProgressWindow() = default;
  ~SdlProgressWindow() override { Hide(); }
  SdlProgressWindow(const SdlProgressWindow&) = delete;
  SdlProgressWindow& operator=(const SdlProgressWindow&) = delete;

  void Show() override;
  void Hide() override;
  void SetPosition(int percent) override;
  void SetText(const std::string& text) override { text_ = text; }
  void SetFont(ProgressFont font) override { font_ = std::move(font); }
  void SetCaption(const std::string& caption) override;
  void ProcessMessages() override;

  SDL_Window* Window() const { return window_; }
  const std::string& Text() const { return text_; }

 private:
  void Draw();
  void DrawText(SDL_Surface* surface, int x, int y);

  SDL_Window* window_ = nullptr;
  int percent_ = 0;
  std::string caption_ = "Starweave";
  std::string text_;
  ProgressFont font_;
};

}  // namespace sw::platform
