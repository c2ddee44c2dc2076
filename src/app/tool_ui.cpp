// starweave-tool ui: loads an interface file into an engine with no screen, applies
// modification files, scripts and window changes in command-line order, and prints every
// object's place, the stack of shown windows, the properties asked for and every failure.
//
// A failed step does not stop the later ones, and an interface file that fails half-way still
// lists the objects made before the fault, as they stand: the engine keeps them, and so would
// the game. Showing or hiding what is not a window does nothing, as in the game.
#include <cerrno>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "app/tool_commands.h"
#include "engine/ui/interface_engine.h"
#include "engine/ui/silent_host.h"
#include "engine/ui/ui_error.h"
#include "platform/safe_file.h"

namespace sw::tool {

namespace {

enum class StepKind { kMod, kRestore, kScript, kShow, kHide };

struct Step {
  StepKind kind;
  std::string first;
  std::string second;  // the script of a --script
};

struct Query {
  std::string object;
  std::string property;
};

struct UiArgs {
  std::string interface_file;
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

int RunUi(const ToolArgs& args) {
  const UiArgs parsed = ParseUiArgs(args);
  const std::string text = platform::ReadWholeFile(parsed.interface_file);

  ui::SilentHost host;
  ui::InterfaceEngine engine(host, host);
  std::vector<std::string> errors;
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
     "FILE.li [--mod FILE.lng]... [--restore] [--script OBJECT SCRIPT]... [--show FORM]... "
     "[--hide FORM]... [--get OBJECT.PROPERTY]...",
     RunUi});

}  // namespace

}  // namespace sw::tool
