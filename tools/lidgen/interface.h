// The interface as the .ui sources describe it, in the order it is written: the defaults, then
// each window followed by everything inside it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sw::content {

using UiProperty = std::pair<std::string, std::string>;

struct UiDefault {
  std::string class_name;
  UiProperty property;
};

struct UiObject {
  std::string class_name;
  std::string name;
  std::string parent;
  std::vector<UiProperty> properties;
};

struct Interface {
  std::string version;
  std::vector<UiDefault> defaults;
  std::vector<UiObject> objects;
};

// The interface file: KepInterface holding the defaults object first, then one o per object,
// written by the game's own XML writer so that its reader sees exactly these values.
std::string InterfaceFileText(const Interface& interface);

}  // namespace sw::content
