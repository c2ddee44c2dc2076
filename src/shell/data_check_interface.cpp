// The interface file: it loads as the game loads it, the windows the code opens are in it, and
// every picture a window names is in the archive.
#include <string>

#include "engine/ui/interface_engine.h"
#include "engine/ui/silent_host.h"
#include "engine/ui/ui_error.h"
#include "shell/data_check_parts.h"
#include "shell/data_names.h"
#include "shell/interface_session.h"

namespace sw::shell {

void CheckInterface(data::FileFolder& folder, std::vector<std::string>& problems) {
  const int entry = folder.IndexOfFile(kInterfaceFile);
  if (entry < 0) return;
  const std::string file(kInterfaceFile);
  ui::SilentHost host;
  ui::InterfaceEngine windows(host, host);
  try {
    windows.LoadInterface(folder.ReadFile(entry).Text());
  } catch (const ui::UiError& error) {
    problems.push_back(file + ": " + error.what());
    return;
  }
  for (const std::string_view window :
       {std::string_view("WTitle"), std::string_view(kGameWindow)}) {
    const ui::NamedObject* found = windows.FindObject(window);
    if (found == nullptr || found->AsInterfaceObject() == nullptr ||
        found->AsInterfaceObject()->AsForm() == nullptr) {
      problems.push_back(file + ": has no window " + std::string(window));
    }
  }
  for (const std::string& picture : windows.GetPictureList()) {
    if (folder.IndexOfFile(picture) < 0) {
      problems.push_back(picture + ": missing, needed by " + file);
    }
  }
}

}  // namespace sw::shell
