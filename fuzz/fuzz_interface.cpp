// The interface engine on any interface and modification file: the input splits at its first
// NUL byte into the two texts. Every window is shown, drawn and handed a Tab key and a click
// with a drag in the middle of the screen, and every object's click scripts run. A file the
// engine refuses is an answer, not a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/interface_engine.h"
#include "engine/ui/silent_host.h"
#include "engine/ui/ui_error.h"

namespace {

using namespace sw::ui;

// Each stage runs even when the one before it was refused.
template <class Stage>
void Refusable(Stage stage) {
  try {
    stage();
  } catch (const UiError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  sw::ui::SilentHost host;
  InterfaceEngine engine(host, host);
  Refusable([&] { engine.LoadInterface(input.substr(0, split)); });
  if (split != std::string_view::npos) {
    Refusable([&] { engine.LoadModText(input.substr(split + 1)); });
  }

  for (const auto& object : engine.Objects()) {
    const InterfaceObject* item = object->AsInterfaceObject();
    if (item != nullptr && item->AsForm() != nullptr) engine.ShowModal(object->Name());
  }
  engine.Draw();
  std::vector<sw::core::Rect> rects;
  engine.GetDirtyRects(rects);

  int key = kTabKey;
  Refusable([&] { engine.KeyDown(key, 0); });
  Refusable([&] { engine.MouseDown(kLeftButton, 0, 400, 300); });
  Refusable([&] { engine.MouseMove(kLeftButtonHeld, 420, 310); });
  Refusable([&] { engine.MouseUp(kLeftButton, 0, 420, 310); });
  // The registered classes raise no events yet: every object's scripts run as if clicked.
  for (const auto& object : engine.Objects()) {
    if (InterfaceObject* item = object->AsInterfaceObject()) {
      item->RaiseEvent(UiEvent::kMouseDown);
      item->RaiseEvent(UiEvent::kMouseUp);
    }
  }
  Refusable([&] { engine.ExecuteScripts(); });
  engine.Tick();
  engine.Draw();
  rects.clear();
  engine.GetDirtyRects(rects);
  std::vector<sw::ui::DrawnPicture> drawn;
  engine.GetDrawnPictures(drawn);
  return 0;
}
