// The interface engine: the objects of every screen, read from interface files and changed by
// modification files, the stack of shown windows, the input that goes to the top one, the
// per-frame work and the scripts that objects run.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/xml_parser.h"
#include "engine/ui/font_engine.h"
#include "engine/ui/form.h"
#include "engine/ui/graphic_host.h"
#include "engine/ui/named_engine.h"
#include "engine/ui/script_queue.h"

namespace sw::ui {

struct DrawnPicture {
  core::Rect rect;
  std::string_view picture;  // valid until the object's picture changes
  uint8_t alpha;
  bool operator==(const DrawnPicture&) const = default;
};

class InterfaceEngine final : public NamedEngine {
 public:
  InterfaceEngine(GraphicHost& host, InterfaceOwner& owner);
  ~InterfaceEngine() override;

  InterfaceEngine* AsInterfaceEngine() override { return this; }
  GraphicHost& Host() const { return host_; }
  // Where labels, edits and grids find their fonts; none until the game gives it.
  FontEngine* Fonts() const { return fonts_; }
  void SetFonts(FontEngine* fonts) { fonts_ = fonts; }
  Size ScreenSize() const { return screen_; }
  // True while the properties of a newly loaded file are being set.
  bool ReadingFile() const { return reading_file_; }

  // --- Files. Each throws UiError with the fault's text; a load stops where it failed.
  void LoadInterface(std::string_view text);
  // A modification file is applied whole or not at all: a bad entry leaves every object as
  // it was, and the error names the entry.
  void LoadModFile(const std::filesystem::path& path);
  void LoadModText(std::string_view text);
  void RestoreModProps();
  // "KepInterfaceInfo:" and the versions, for the run log.
  std::string GetInfo() const;
  // Every picture the forms and their objects name, each once, in first-seen order.
  std::vector<std::string> GetPictureList() const;
  void UpdateScreenSize();
  // Every object sizes and places itself again: after the pictures it names have loaded.
  void RefreshAll();

  void DeleteObject(std::string_view name) override;
  void Clear() override;

  // --- The stack of shown windows, bottom first.
  const std::vector<Form*>& ModalStack() const { return modal_stack_; }
  Form* TopForm() const { return modal_stack_.empty() ? nullptr : modal_stack_.back(); }
  void ShowModal(std::string_view form);
  void HideModal(std::string_view form);
  void HideTopModal();
  void HideModalList();
  void ChangeModal(std::string_view hide_form, std::string_view show_form);
  void ChangeTopModal(std::string_view show_form);
  // Where the object lies on screen, when it can be seen: it and every form above it are
  // visible and its window is on the stack.
  std::optional<core::Rect> ShownBounds(std::string_view name) const;

  // --- Input for the top window; each runs the scripts it queued before it returns.
  void KeyDown(int& key, uint32_t shift);
  void KeyPress(char16_t& character);
  void MouseDown(int button, uint32_t shift, int x, int y);
  void MouseMove(uint32_t shift, int x, int y);
  void MouseUp(int button, uint32_t shift, int x, int y);
  void MouseWheel(uint32_t shift, int delta, core::Point point, bool& handled);

  // --- Each frame.
  void Tick();
  void Draw();
  // The areas to repaint this frame, appended.
  void GetDirtyRects(std::vector<core::Rect>& rects) const;
  // The pictures the windows draw this frame and where, appended: the game restores what lies
  // under the translucent ones before the windows are drawn again, so that their pixels do not
  // pile up frame after frame.
  void GetDrawnPictures(std::vector<DrawnPicture>& pictures) const;
  void RequestBumpRedraw() { need_redraw_ = true; }

  // --- Scripts.
  void AddScript(std::string_view sender, std::string_view text);
  // An event's script, its sound played first.
  void QueueEvent(std::string_view sender, std::string_view sound, std::string_view script);
  void ExecuteScripts();
  void ClearScripts() { scripts_.Clear(); }

 protected:
  void ForgetObject(NamedObject& object) override;

 private:
  struct ModProp {
    std::string object;
    std::string property;
    std::string value;
  };

  void CreateInterfaceObjects();
  void ApplyDefaultLine(std::string_view line);
  void ApplyProperties();
  void BuildFormLists();
  void AddModProp(std::string_view object, std::string_view property, std::string value);
  void PushForm(Form& form);
  void PopForm();

  GraphicHost& host_;
  InterfaceOwner& owner_;
  FontEngine* fonts_ = nullptr;
  ScriptQueue scripts_;
  std::vector<ModProp> mod_props_;
  std::vector<Form*> modal_stack_;
  Size screen_{800, 600};
  bool need_redraw_ = false;
  core::Rect dirty_rect_;
  core::XmlParser document_;
  bool reading_file_ = false;
  std::string file_version_ = "KepInterface XML file: -";
};

}  // namespace sw::ui
