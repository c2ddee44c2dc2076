// starweave-tool ui: loads an interface file into an engine with no screen, applies
// modification files, scripts, window changes and input in command-line order, and prints every
// object's place, the lines of every label (with the fonts of --fonts), the stack of shown
// windows, the properties asked for and every failure.
//
// A failed step does not stop the later ones, and an interface file that fails half-way still
// lists the objects made before the fault, as they stand: the engine keeps them, and so would
// the game. Showing or hiding what is not a window does nothing, as in the game.
#include <cerrno>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "app/tool_commands.h"
#include "engine/core/utf8.h"
#include "engine/data/file_folder.h"
#include "engine/ui/focused_object.h"
#include "engine/ui/font_engine.h"
#include "engine/ui/interface_engine.h"
#include "engine/ui/label.h"
#include "engine/ui/silent_host.h"
#include "engine/ui/ui_error.h"
#include "platform/input_codes.h"
#include "platform/safe_file.h"
#include "shell/window_files.h"

namespace sw::tool {

namespace {

enum class StepKind { kMod, kRestore, kScript, kShow, kHide, kKey, kType, kClick };

struct Step {
  StepKind kind;
  std::string first;
  std::string second;  // the script of a --script, the text of a --type
  int key = 0;         // of a --key
};

// The virtual-key code of a key's name or of one character, as the window system gives it.
int KeyCode(const std::string& name) {
  namespace vk = platform::vk;
  static const std::map<std::string, int, std::less<>> kNames = {
      {"Tab", vk::kTab},       {"Left", vk::kLeft},     {"Right", vk::kRight},
      {"Up", vk::kUp},         {"Down", vk::kDown},     {"Home", vk::kHome},
      {"End", vk::kEnd},       {"PageUp", vk::kPrior},  {"PageDown", vk::kNext},
      {"Back", vk::kBack},     {"Delete", vk::kDelete}, {"Return", vk::kReturn},
      {"Escape", vk::kEscape}, {"Space", vk::kSpace},   {";", vk::kOem1},
      {"=", vk::kOemPlus},     {",", vk::kOemComma},    {"-", vk::kOemMinus},
      {".", vk::kOemPeriod},   {"/", vk::kOem2},        {"`", vk::kOem3},
      {"[", vk::kOem4},        {"\\", vk::kOem5},       {"]", vk::kOem6},
      {"'", vk::kOem7},        {" ", vk::kSpace},
  };
  if (const auto found = kNames.find(name); found != kNames.end()) return found->second;
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'a' && c <= 'z') return vk::kA + (c - 'a');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  }
  throw UsageError("--key expects a key name or one character, not '" + name + "'");
}

struct Query {
  std::string object;
  std::string property;
};

struct UiArgs {
  std::string interface_file;
  std::string fonts_archive;
  std::vector<Step> steps;
  std::vector<Query> queries;
};

UiArgs ParseUiArgs(const ToolArgs& args) {
  UiArgs parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--mod") {
      parsed.steps.push_back({StepKind::kMod, value(), {}});
    } else if (arg == "--restore") {
      parsed.steps.push_back({StepKind::kRestore, {}, {}});
    } else if (arg == "--script") {
      const std::string object = value();
      parsed.steps.push_back({StepKind::kScript, object, value()});
    } else if (arg == "--show") {
      parsed.steps.push_back({StepKind::kShow, value(), {}});
    } else if (arg == "--hide") {
      parsed.steps.push_back({StepKind::kHide, value(), {}});
    } else if (arg == "--key") {
      const std::string object = value();
      parsed.steps.push_back({StepKind::kKey, object, {}, KeyCode(value())});
    } else if (arg == "--type") {
      const std::string object = value();
      parsed.steps.push_back({StepKind::kType, object, value()});
    } else if (arg == "--click") {
      parsed.steps.push_back({StepKind::kClick, value(), {}});
    } else if (arg == "--fonts") {
      parsed.fonts_archive = value();
    } else if (arg == "--get") {
      const std::string& query = value();
      // Property names have no dot; object names may.
      const size_t dot = query.rfind('.');
      if (dot == std::string::npos || dot == 0 || dot + 1 == query.size()) {
        throw UsageError("--get expects OBJECT.PROPERTY, not '" + query + "'");
      }
      parsed.queries.push_back({query.substr(0, dot), query.substr(dot + 1)});
    } else if (arg.starts_with("--") || !parsed.interface_file.empty()) {
      throw UsageError("unexpected argument '" + arg + "'");
    } else {
      parsed.interface_file = arg;
    }
  }
  if (parsed.interface_file.empty()) throw UsageError("expects an interface file");
  return parsed;
}

ui::InterfaceObject& InputTarget(ui::InterfaceEngine& engine, const std::string& name) {
  ui::NamedObject* object = engine.FindObject(name);
  if (object == nullptr) throw ui::UiError("Object \"" + name + "\" does not exist");
  ui::InterfaceObject* item = object->AsInterfaceObject();
  if (item == nullptr) throw ui::UiError("Object \"" + name + "\" takes no input");
  return *item;
}

// Keys go to the focused object of the top window, so the object takes the focus first, as a
// press on it would give it.
void Focus(ui::InterfaceObject& item) {
  ui::FocusedObject* focusable = item.AsFocused();
  if (focusable == nullptr) return;
  ui::InterfaceObject* parent = item.ParentObject();
  if (ui::Form* form = parent != nullptr ? parent->AsForm() : nullptr) form->TakeFocus(*focusable);
  focusable->SetFocused(true);
}

void Click(ui::InterfaceEngine& engine, const ui::InterfaceObject& item) {
  const core::Rect bounds = item.Bounds();
  const int x = bounds.left + (bounds.right - bounds.left) / 2;
  const int y = bounds.top + (bounds.bottom - bounds.top) / 2;
  engine.MouseMove(0, x, y);
  engine.MouseDown(ui::kLeftButton, platform::shift::kLeft, x, y);
  engine.MouseUp(ui::kLeftButton, 0, x, y);
}

void RunStep(ui::InterfaceEngine& engine, const Step& step) {
  switch (step.kind) {
    case StepKind::kMod:
      engine.LoadModFile(step.first);
      break;
    case StepKind::kRestore:
      engine.RestoreModProps();
      break;
    case StepKind::kScript:
      engine.AddScript(step.first, step.second);
      engine.ExecuteScripts();
      break;
    case StepKind::kShow:
      engine.ShowModal(step.first);
      break;
    case StepKind::kHide:
      engine.HideModal(step.first);
      break;
    case StepKind::kKey: {
      Focus(InputTarget(engine, step.first));
      int key = step.key;
      engine.KeyDown(key, 0);
      break;
    }
    case StepKind::kType:
      Focus(InputTarget(engine, step.first));
      for (char16_t character : core::Utf16FromUtf8(step.second)) engine.KeyPress(character);
      break;
    case StepKind::kClick:
      Click(engine, InputTarget(engine, step.first));
      break;
  }
}

std::string ObjectLine(const ui::NamedObject& object) {
  std::string line =
      object.Name() + '\t' + std::string(object.Class().name) + '\t' + object.ParentName() + '\t';
  const ui::InterfaceObject* item = object.AsInterfaceObject();
  if (item == nullptr) {
    // A plain named object has no place on screen and is never drawn.
    return line + "-\t-";
  }
  line += std::to_string(item->AbsLeft()) + ',' + std::to_string(item->AbsTop()) + ',' +
          std::to_string(item->Width()) + ',' + std::to_string(item->Height()) + '\t';
  return line + ui::BooleanText(item->Visible());
}

// "text<TAB>OBJECT<TAB>N<TAB>x,y<TAB>width<TAB>text" for each line of a label, its place inside
// the label.
std::string TextLines(const ui::NamedObject& object) {
  if (!object.Class().IsA(ui::Label::StaticClass())) return {};
  const auto& label = static_cast<const ui::Label&>(object);
  std::string out;
  for (size_t i = 0; i < label.Lines().size(); ++i) {
    const ui::LabelLine& line = label.Lines()[i];
    out += "text\t" + label.Name() + '\t' + std::to_string(i) + '\t' + std::to_string(line.x) +
           ',' + std::to_string(line.y) + '\t' + std::to_string(line.width) + '\t' +
           core::Utf8FromUtf16(line.text) + '\n';
  }
  return out;
}

int RunUi(const ToolArgs& args) {
  const UiArgs parsed = ParseUiArgs(args);
  const std::string text = platform::ReadWholeFile(parsed.interface_file);

  ui::SilentHost host;
  ui::FontEngine fonts(host);
  ui::InterfaceEngine engine(host, host);
  engine.SetFonts(&fonts);
  std::vector<std::string> errors;
  if (!parsed.fonts_archive.empty()) {
    data::FileFolder folder = data::FileFolder::OpenFolder(parsed.fonts_archive);
    shell::LoadFonts(folder, fonts, [&](const std::string& line) { errors.push_back(line); });
  }
  try {
    engine.LoadInterface(text);
  } catch (const ui::UiError& error) {
    errors.emplace_back(error.what());
  }
  for (const Step& step : parsed.steps) {
    try {
      RunStep(engine, step);
    } catch (const ui::UiError& error) {
      errors.emplace_back(error.what());
    }
  }

  std::string out;
  for (const auto& object : engine.Objects()) out += ObjectLine(*object) + '\n';
  for (const auto& object : engine.Objects()) out += TextLines(*object);
  for (const ui::Form* form : engine.ModalStack()) out += "modal\t" + form->Name() + '\n';
  for (const Query& query : parsed.queries) {
    try {
      const std::optional<std::string> value =
          engine.GetObjectProperty(query.object, query.property);
      if (value) {
        out += query.object + '.' + query.property + '\t' + *value + '\n';
      } else {
        errors.push_back("Object \"" + query.object + "\" does not exist");
      }
    } catch (const ui::UiError& error) {
      errors.emplace_back(error.what());
    }
  }
  for (const std::string& error : errors) out += "error\t" + error + '\n';
  std::cout << out << std::flush;
  return errors.empty() && std::cout ? 0 : 1;
}

const ToolCommandRegistration kUi(
    {"ui",
     "FILE.li [--fonts ARCHIVE] [--mod FILE.lng]... [--restore] [--script OBJECT SCRIPT]... "
     "[--show FORM]... "
     "[--hide FORM]... [--key OBJECT KEY]... [--type OBJECT TEXT]... [--click OBJECT]... "
     "[--get OBJECT.PROPERTY]...",
     RunUi});

}  // namespace

}  // namespace sw::tool
