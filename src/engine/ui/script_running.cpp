// Running queued scripts: each command acts on the stack of windows, plays a sound, sets a
// property or calls a method of the game, in queue order.
#include <array>

#include "engine/ui/interface_engine.h"

namespace sw::ui {
namespace {

// Longer method names are not the game's.
constexpr size_t kLongestMethodName = 255;

struct CommandContext {
  InterfaceEngine& engine;
  InterfaceOwner& owner;
  const ScriptCommand& command;
  std::string_view sender;

  const std::string& Attribute(std::string_view name) const {
    static const std::string kEmpty;
    const std::string* value = command.Attribute(name);
    return value != nullptr ? *value : kEmpty;
  }
  bool Has(std::string_view name) const { return command.Attribute(name) != nullptr; }
  size_t Count() const { return command.attributes.size(); }
};

void PlaySound(const CommandContext& c) {
  if (c.Has("Sound")) c.engine.Host().PlaySound(c.Attribute("Sound"));
}

void ShowModal(const CommandContext& c) {
  c.engine.ShowModal(c.Attribute("Form"));
}

void HideModal(const CommandContext& c) {
  if (c.Count() == 0) {
    c.engine.HideTopModal();
  } else if (c.Has("Form")) {
    c.engine.HideModal(c.Attribute("Form"));
  }
}

void HideModalList(const CommandContext& c) {
  if (c.Count() == 0) c.engine.HideModalList();
}

void ChangeModal(const CommandContext& c) {
  if (c.Count() >= 2) {
    c.engine.ChangeModal(c.Attribute("HideForm"), c.Attribute("ShowForm"));
  } else if (c.Has("ShowForm")) {
    c.engine.ChangeTopModal(c.Attribute("ShowForm"));
  }
}

// Only the owner's table of methods answers: a script cannot reach anything else.
void ExecMethod(const CommandContext& c) {
  const std::string& method = c.Attribute("Method");
  if (!method.empty() && method.size() <= kLongestMethodName) c.owner.CallMethod(method, c.sender);
}

void SetProp(const CommandContext& c) {
  if (c.Has("Object") && c.Has("Prop") && c.Has("Value")) {
    c.engine.SetObjectProperty(c.Attribute("Object"), c.Attribute("Prop"), c.Attribute("Value"));
  }
}

using CommandRunner = void (*)(const CommandContext&);
constexpr std::array<std::pair<std::string_view, CommandRunner>, 7> kCommands = {{
    {"PlaySound", PlaySound},
    {"ShowModal", ShowModal},
    {"HideModal", HideModal},
    {"HideModalList", HideModalList},
    {"ChangeModal", ChangeModal},
    {"ExecMethod", ExecMethod},
    {"SetProp", SetProp},
}};

}  // namespace

void InterfaceEngine::AddScript(std::string_view sender, std::string_view text) {
  scripts_.Add(sender, text);
}

void InterfaceEngine::QueueEvent(std::string_view sender, std::string_view sound,
                                 std::string_view script) {
  // The sound goes in as a command of its own, never pasted into script text.
  if (!sound.empty()) {
    scripts_.AddCommand(sender, ScriptCommand{"PlaySound", {{"Sound", std::string(sound)}}});
  }
  scripts_.Add(sender, script);
}

void InterfaceEngine::ExecuteScripts() {
  // Scripts that commands queue while these run wait for the next call.
  for (const Script& script : scripts_.TakeAll()) {
    for (const ScriptCommand& command : script.commands) {
      for (const auto& [name, run] : kCommands) {
        if (name == command.name) run({*this, owner_, command, script.sender});
      }
    }
  }
}

}  // namespace sw::ui
