/*
 * Runs the game's window and main loop on SDL. Run takes SDL events one at a time, and Dispatch
 * turns each into a call on the AppEvents handlers. Every call is wrapped by Guarded, so an
 * exception reaches AppException instead of ending the loop. While an idle handler is installed,
 * each loop turn is a pass: due script lines are pushed into the SDL queue as synthetic events,
 * the queue is drained, then AppIdle runs and pass_ advances. Without one, the loop blocks on
 * events or releases the next script line whose pass is known. Focus changes go through SetActive,
 * which ignores those the error dialog causes.
 */
#include "platform/sdl/sdl_application.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/core/utf8.h"
#include "platform/input_codes.h"
#include "platform/sdl/sdl_input_mapping.h"

namespace sw::platform {

namespace {

// The client size the window is created with and set back to whenever it leaves full screen.
constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;

bool IsFocusEvent(const SDL_Event& event) {
  return event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                           event.window.event == SDL_WINDOWEVENT_FOCUS_LOST);
}

// Filter for SDL_FilterEvents: returning 0 removes focus events from the queue, 1 keeps every
// other event.
int DropFocusEvents(void*, SDL_Event* event) {
  return IsFocusEvent(*event) ? 0 : 1;
}

// Unlike SDL_PollEvent, this never reports an empty queue while events pushed by the
// handlers are still waiting, which keeps the order of a pass exact.
bool TakeQueuedEvent(SDL_Event* event) {
  // Pumps first so pending window-system events enter the queue, then removes exactly one event of
  // any type.
  SDL_PumpEvents();
  return SDL_PeepEvents(event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

}  // namespace

SdlApplication::SdlApplication(TickSource& clock, SdlApplicationConfig config)
    : clock_(clock), config_(std::move(config)), script_(std::move(config_.script)) {
  if (config_.headless) {
    // The drivers must be chosen before SDL starts; the last argument 1 replaces any value already
    // in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  // The frame is composed in system memory and copied by rectangles; no GPU path needed.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  // Only the event subsystem starts here; video starts in CreateGameWindow, which reports a
  // missing display through its error string instead of throwing.
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("Cannot start SDL: ") + SDL_GetError());
  }
  // Reserves one user event type for PostPrivateMessage; Dispatch recognises it by comparing
  // types.
  private_event_type_ = SDL_RegisterEvents(1);
}

SdlApplication::~SdlApplication() {
  progress_window_.Hide();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool SdlApplication::CreateGameWindow(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("No display: ") + SDL_GetError();
    return false;
  }
  // Set as soon as video is up, even if a later step fails, so ShowSystemCursor may call the
  // cursor functions.
  video_ready_ = true;
  const std::string driver = SDL_GetCurrentVideoDriver();
  // In a run that is meant to be seen, the offscreen and dummy drivers show nothing and so count
  // as no display.
  if (!config_.headless && (driver == "offscreen" || driver == "dummy")) {
    *error = "No display: only the " + driver + " video driver is available";
    return false;
  }
  // Created hidden; Run shows and raises it.
  window_ = SDL_CreateWindow("Starweave", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kClientWidth, kClientHeight, SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) {
    *error = std::string("No display: ") + SDL_GetError();
    return false;
  }
  // The game never lets the screen saver start while it runs.
  SDL_DisableScreenSaver();
  return true;
}

void SdlApplication::PostPrivateMessage(uint32_t message) {
  SDL_Event event{};
  event.type = private_event_type_;
  // The code carries the message number, e.g. kResumeLoopMessage (1224), and Dispatch hands it on
  // as a kPrivateMessage.
  event.user.code = static_cast<Sint32>(message);
  SDL_PushEvent(&event);
}

void SdlApplication::ShowSystemCursor(bool show) {
  if (video_ready_) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SdlApplication::ApplyWindowStyle(bool full_screen, int left, int top) {
  if (window_ == nullptr) return;
  if (full_screen) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowBordered(window_, SDL_TRUE);
  SDL_SetWindowResizable(window_, SDL_FALSE);
  SDL_SetWindowAlwaysOnTop(window_, SDL_FALSE);
  SDL_SetWindowSize(window_, kClientWidth, kClientHeight);
  // A window that was never placed opens in the middle of the desktop.
  if (left == 0 && top == 0) {
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  } else {
    SDL_SetWindowPosition(window_, left, top);
  }
}

ProgressWindow* SdlApplication::GetProgressWindow() {
  // Without a display nobody would see it.
  if (config_.headless || window_ == nullptr) return nullptr;
  return &progress_window_;
}

void SdlApplication::ShowErrorDialog(const std::string& text) {
  if (config_.headless || window_ == nullptr) {
    std::fprintf(stderr, "Starweave: %s\n", text.c_str());
    return;
  }
  // While set, SetActive ignores focus changes, so the dialog taking focus does not deactivate the
  // game.
  dialog_open_ = true;
  // The box blocks until it is closed; a nonzero result means it could not be shown, and the text
  // goes to stderr instead.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Starweave", text.c_str(), window_) != 0) {
    std::fprintf(stderr, "Starweave: %s\n", text.c_str());
  }
  // Focus taken by our own dialog is not a deactivation of the game.
  SDL_PumpEvents();
  // After pumping, every queued focus event is dropped, including any not caused by the dialog.
  SDL_FilterEvents(DropFocusEvents, nullptr);
  dialog_open_ = false;
}

template <typename Handler>
void SdlApplication::Guarded(AppEvents& events, Handler&& handler) {
  try {
    // An exception thrown by AppException itself is printed, not rethrown; exceptions not derived
    // from std::exception still leave Guarded.
    handler();
  } catch (const std::exception& error) {
    try {
      events.AppException(error);
    } catch (const std::exception& nested) {
      std::fprintf(stderr, "Starweave: %s\n", nested.what());
    }
  }
}

void SdlApplication::SetActive(bool active, AppEvents& events) {
  // A repeat of the current state is ignored, so handlers see only real changes.
  if (active == active_ || dialog_open_) return;
  active_ = active;
  bool handled = false;
  Guarded(events, [&] {
    events.AppMessage({AppMessageKind::kActivationChanged, active, 0}, handled);
  });
  // Guarded separately from the message, so activation still runs when the message handler throws.
  Guarded(events, [&] { active ? events.AppActivate() : events.AppDeactivate(); });
}

void SdlApplication::DispatchWindowEvent(const SDL_WindowEvent& event, AppEvents& events) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetActive(true, events);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      SetActive(false, events);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      Guarded(events, [&] { events.FormPaint(); });
      break;
    case SDL_WINDOWEVENT_MOVED:
      Guarded(events, [&] { events.FormMove(event.data1, event.data2); });
      break;
    case SDL_WINDOWEVENT_CLOSE:
      // Only sets closing_; Run sees it at its next check and ends the loop, and the window is
      // destroyed in the destructor.
      closing_ = true;
      break;
    default:
      break;
  }
}

void SdlApplication::Dispatch(const SDL_Event& event, AppEvents& events) {
  // Checked before the switch because the registered type is known only at run time and cannot be
  // a case label.
  if (event.type == private_event_type_) {
    bool handled = false;
    const AppMessage message{AppMessageKind::kPrivateMessage, false,
                             static_cast<uint32_t>(event.user.code)};
    Guarded(events, [&] { events.AppMessage(message, handled); });
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      closing_ = true;
      break;
    case SDL_WINDOWEVENT:
      DispatchWindowEvent(event.window, events);
      break;
    case SDL_MOUSEMOTION: {
      const uint32_t shift = ShiftStateFromSdl(SDL_GetModState(), event.motion.state);
      Guarded(events, [&] { events.FormMouseMove(shift, event.motion.x, event.motion.y); });
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = MouseButtonFromSdl(event.button.button);
      // Buttons for which MouseButtonFromSdl returns a negative number produce no call.
      if (button < 0) break;
      uint32_t shift = ShiftStateFromSdl(SDL_GetModState(), SDL_GetMouseState(nullptr, nullptr));
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        // The pressed button is taken from the event itself, so the state includes it even when
        // the global button state does not, as for presses pushed by the script.
        shift |= ShiftStateFromSdl(0, SDL_BUTTON(event.button.button));
        // Only clicks == 2 marks a double click; a third quick click does not.
        if (event.button.clicks == 2) shift |= shift::kDouble;
        Guarded(events,
                [&] { events.FormMouseDown(button, shift, event.button.x, event.button.y); });
      } else {
        Guarded(events, [&] { events.FormMouseUp(button, shift, event.button.x, event.button.y); });
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      int notches = event.wheel.y;
      // Flipped reports are negated so the sign means the same on every device; one notch becomes
      // ±120 below.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      int x = 0, y = 0;
      // The pointer position comes from the current mouse state.
      SDL_GetMouseState(&x, &y);
      const uint32_t shift = ShiftStateFromSdl(SDL_GetModState(), 0);
      bool handled = false;
      Guarded(events, [&] { events.FormMouseWheel(shift, notches * kWheelDelta, x, y, handled); });
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int key = VirtualKeyFromSdl(event.key.keysym.sym);
      const uint32_t shift = ShiftStateFromSdl(event.key.keysym.mod, 0);
      if (event.type == SDL_KEYUP) {
        // Releases call only FormKeyUp; keys that VirtualKeyFromSdl maps to 0 produce no call.
        if (key != 0) Guarded(events, [&] { events.FormKeyUp(key, shift); });
        break;
      }
      if (key != 0) Guarded(events, [&] { events.FormKeyDown(key, shift); });
      // A key-down also yields FormKeyPress when the key and modifiers stand for a control
      // character; printable characters arrive separately as SDL_TEXTINPUT.
      const char16_t control = ControlCharacterFromSdl(event.key.keysym.sym, event.key.keysym.mod);
      if (control != 0) Guarded(events, [&] { events.FormKeyPress(control); });
      break;
    }
    case SDL_TEXTINPUT:
      // Each UTF-16 unit of the text becomes its own FormKeyPress call.
      for (char16_t character : core::Utf16FromUtf8(event.text.text)) {
        Guarded(events, [&] { events.FormKeyPress(character); });
      }
      break;
    default:
      break;
  }
}

void SdlApplication::PushScriptedEvent(const ScriptedEvent& scripted) {
  SDL_Event event{};
  // Scripted events carry window ID 0 when there is no window.
  const Uint32 window_id = window_ != nullptr ? SDL_GetWindowID(window_) : 0;
  switch (scripted.kind) {
    case ScriptedEventKind::kMove:
      event.type = SDL_MOUSEMOTION;
      event.motion.windowID = window_id;
      event.motion.x = scripted.x;
      event.motion.y = scripted.y;
      break;
    case ScriptedEventKind::kDown:
    case ScriptedEventKind::kUp: {
      static constexpr Uint8 kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
      event.type =
          scripted.kind == ScriptedEventKind::kDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      event.button.windowID = window_id;
      // value is 0..2 as ParseButton produced it, indexing left, right and middle.
      event.button.button = kButtons[scripted.value];
      event.button.state = scripted.kind == ScriptedEventKind::kDown ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = scripted.x;
      event.button.y = scripted.y;
      break;
    }
    case ScriptedEventKind::kWheel:
      event.type = SDL_MOUSEWHEEL;
      event.wheel.windowID = window_id;
      // Integer division: 240 gives 2 notches, -120 gives -1, and 100 gives 0, an event with no
      // movement.
      event.wheel.y = scripted.value / kWheelDelta;
      event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
      break;
    case ScriptedEventKind::kKey: {
      // Names are SDL key names such as "Return". The exception for an unknown name passes through
      // InjectScript, which Run does not guard.
      const SDL_Keycode key = SDL_GetKeyFromName(scripted.text.c_str());
      if (key == SDLK_UNKNOWN) {
        throw std::runtime_error("input script: unknown key name '" + scripted.text + "'");
      }
      event.type = SDL_KEYDOWN;
      event.key.windowID = window_id;
      event.key.state = SDL_PRESSED;
      event.key.keysym.sym = key;
      event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
      // The key-down is pushed here and the key-up by the shared push below; keysym.mod stays 0,
      // so no modifiers are held.
      SDL_PushEvent(&event);
      event.type = SDL_KEYUP;
      event.key.state = SDL_RELEASED;
      break;
    }
    case ScriptedEventKind::kText: {
      event.type = SDL_TEXTINPUT;
      event.text.windowID = window_id;
      // Split at character boundaries so each piece fits the event.
      size_t at = 0;
      while (at < scripted.text.size()) {
        // One byte of the field is kept for the terminating zero.
        size_t end = std::min(at + sizeof event.text.text - 1, scripted.text.size());
        // Steps back while end sits on a UTF-8 continuation byte (10xxxxxx). With a 31-byte limit
        // and two-byte characters, byte 31 continues the character starting at 30, so end becomes
        // 30 and the piece holds 15 characters.
        while (end < scripted.text.size() && end > at &&
               (static_cast<unsigned char>(scripted.text[end]) & 0xC0) == 0x80) {
          --end;
        }
        std::memset(event.text.text, 0, sizeof event.text.text);
        std::memcpy(event.text.text, scripted.text.data() + at, end - at);
        SDL_PushEvent(&event);
        at = end;
      }
      // Returns because every piece has already been pushed.
      return;
    }
    case ScriptedEventKind::kFocus:
      event.type = SDL_WINDOWEVENT;
      event.window.windowID = window_id;
      event.window.event =
          scripted.value != 0 ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
      break;
    case ScriptedEventKind::kQuit:
      event.type = SDL_QUIT;
      break;
    case ScriptedEventKind::kClick:
      return;  // made of a move, a press and a release by PushClick
  }
  SDL_PushEvent(&event);
}

std::string SdlApplication::ClipboardText() const {
  // Falls back to the text last set here when the system clipboard has none or cannot be read.
  if (SDL_HasClipboardText() != SDL_TRUE) return copied_;
  char* text = SDL_GetClipboardText();
  std::string result = text != nullptr ? text : copied_;
  SDL_free(text);
  return result;
}

void SdlApplication::SetClipboardText(std::string_view text) {
  // The copy is kept so ClipboardText still has it when the system clipboard is empty.
  copied_ = text;
  SDL_SetClipboardText(copied_.c_str());
}

void SdlApplication::InjectScript(uint64_t pass, AppEvents& events) {
  // TakeDue may release several lines at once; their events are pushed in file order.
  for (const ScriptedEvent& event : script_.TakeDue(pass)) {
    if (event.kind == ScriptedEventKind::kClick) {
      PushClick(event, events);
    } else {
      PushScriptedEvent(event);
    }
  }
}

void SdlApplication::PushClick(const ScriptedEvent& event, AppEvents& events) {
  // The object is looked up when the line acts, so the click lands where the object is now.
  const std::optional<core::Rect> bounds = events.ShownObject(event.text);
  if (!bounds) {
    std::fprintf(stderr, "Starweave: input script: click: object \"%s\" is not shown\n",
                 event.text.c_str());
    // A missing object fails the script and ends the loop at its next check.
    script_failed_ = true;
    closing_ = true;
    return;
  }
  ScriptedEvent step;
  // Integer centre: left 10, right 21 gives x = 15.
  step.x = (bounds->left + bounds->right) / 2;
  step.y = (bounds->top + bounds->bottom) / 2;
  // step.value stays 0, so the press and release use the left button.
  for (const ScriptedEventKind kind :
       {ScriptedEventKind::kMove, ScriptedEventKind::kDown, ScriptedEventKind::kUp}) {
    step.kind = kind;
    PushScriptedEvent(step);
  }
}

void SdlApplication::RestUntilNextFrame(uint64_t frame_start_counter) {
  // No frame cap when max_fps is 0 or less, or when the clock is virtual.
  if (config_.max_fps <= 0 || clock_.IsVirtual()) return;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double elapsed_ms =
      static_cast<double>(SDL_GetPerformanceCounter() - frame_start_counter) * 1000.0 / frequency;
  const double frame_ms = 1000.0 / config_.max_fps;
  // Sleeps only when more than 1 ms remains: at 60 fps a frame is 16.67 ms, so with 10 ms elapsed
  // it sleeps 6 ms, the fraction truncated.
  if (elapsed_ms + 1.0 < frame_ms) SDL_Delay(static_cast<Uint32>(frame_ms - elapsed_ms));
}

void SdlApplication::Run(AppEvents& events) {
  if (window_ != nullptr) {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
  }
  // The form is activated once, when it is first shown: the game starts there.
  Guarded(events, [&] { events.FormActivate(); });
  if (window_ != nullptr && config_.headless) {
    // No window manager gives focus to a window nobody sees.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = SDL_GetWindowID(window_);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
  }

  SDL_Event event;
  while (!closing_) {
    if (!idle_installed_) {
      // Without an idle handler there are no passes, so one event is handled per turn.
      if (TakeQueuedEvent(&event)) {
        Dispatch(event, events);
      } else if (const auto next = script_.NextActingPass()) {
        // Passes are stopped and nothing else is coming: the script's next events come now.
        InjectScript(*next, events);
      } else if (SDL_WaitEvent(&event) != 0) {
        Dispatch(event, events);
      }
      continue;
    }
    // Lines due at the coming pass are pushed first, so the drain below dispatches them in this
    // same turn.
    InjectScript(pass_ + 1, events);
    while (!closing_ && TakeQueuedEvent(&event)) Dispatch(event, events);
    // A handler may have closed the game or removed the idle handler while draining; then no pass
    // runs.
    if (closing_ || !idle_installed_) continue;

    const uint64_t frame_start = SDL_GetPerformanceCounter();
    clock_.BeginPass();
    ++pass_;
    bool done = true;
    Guarded(events, [&] { events.AppIdle(done); });
    // With exit_after 100, closing starts once pass 100's idle call has returned.
    if (config_.exit_after && pass_ >= *config_.exit_after) closing_ = true;
    // done means the idle handler has no work pending, so the loop blocks for the next event
    // instead of spinning.
    if (done && !closing_ && SDL_WaitEvent(&event) != 0) Dispatch(event, events);
    RestUntilNextFrame(frame_start);
  }
}

}  // namespace sw::platform
