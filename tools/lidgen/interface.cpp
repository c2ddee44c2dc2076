/*
 * Builds the interface file text with the engine's XmlParser: an xml declaration, a KepInterface
 * root that carries the version, then a TKepDefaults object when defaults exist, then one o tag
 * per object in the order given. Each property becomes a p tag whose text is the value and whose n
 * attribute is the name. Each DefLine value joins class, property name and value with ';'.
 */
#include <sstream>

#include "engine/core/xml_parser.h"
#include "interface.h"

namespace sw::content {

namespace {

void AddProperty(core::XmlTag& object, const std::string& name, const std::string& value) {
  object.AddTag("p", value).AddAttribute("n", name);
}

}  // namespace

std::string InterfaceFileText(const Interface& interface) {
  core::XmlParser document;
  document.SetName("xml");
  document.AddAttribute("version", "1.0");
  document.AddAttribute("encoding", "UTF-8");
  core::XmlTag& root = document.AddTag("KepInterface");
  root.AddAttribute("Version", interface.version);
  if (!interface.defaults.empty()) {
    core::XmlTag& defaults = root.AddTag("o");
    defaults.AddAttribute("c", "TKepDefaults");
    for (const UiDefault& line : interface.defaults) {
      AddProperty(defaults, "DefLine",
                  line.class_name + ';' + line.property.first + ';' + line.property.second);
    }
  }
  for (const UiObject& object : interface.objects) {
    core::XmlTag& tag = root.AddTag("o");
    tag.AddAttribute("c", object.class_name);
    AddProperty(tag, "Name", object.name);
    AddProperty(tag, "ParentName", object.parent);
    for (const auto& [name, value] : object.properties) AddProperty(tag, name, value);
  }
  std::ostringstream text;
  document.SaveToStream(text);
  return text.str();
}

}  // namespace sw::content
