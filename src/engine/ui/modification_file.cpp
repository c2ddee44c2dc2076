// Modification files: new values for properties of objects that exist (a language's texts),
// with the replaced values kept so that they can be put back.
#include <system_error>

#include "engine/core/xml_error.h"
#include "engine/ui/interface_engine.h"
#include "engine/ui/ui_error.h"
#include "platform/safe_file.h"

namespace sw::ui {
namespace {

// Every refusal starts with this prefix naming the loader.
constexpr std::string_view kModPrefix = "[TKepInterfaceEngine.LoadModFile] ";

// Each refusal ends the load by throwing UiError. All checks run before any change, so a refused
// file leaves every object as it was.
[[noreturn]] void Refuse(std::string_view text) {
  throw UiError(std::string(kModPrefix) + std::string(text) + "; the file was not applied");
}

// One checked entry: the object found by name, the property name as the file writes it, and the
// new value as text.
struct Change {
  NamedObject* object;
  std::string property;
  std::string value;
};

// The object an <o> tag is about is the value of its last <p> tag whose n is "Name". The result is
// null when no tag has one. Tags without an n attribute are passed over here and refused later.
const std::string* LastName(const core::XmlTag& object_tag) {
  const std::string* name = nullptr;
  for (const auto& property_tag : object_tag.Tags()) {
    const core::XmlAttribute* n = property_tag->FindAttribute("n");
    if (n != nullptr && n->Value() == "Name") name = &property_tag->Value();
  }
  return name;
}

}  // namespace

// A file that cannot be read is refused with the system's message before any parsing.
void InterfaceEngine::LoadModFile(const std::filesystem::path& path) {
  std::string text;
  try {
    text = platform::ReadWholeFile(path);
  } catch (const std::system_error& error) {
    Refuse(error.what());
  }
  LoadModText(text);
}

void InterfaceEngine::LoadModText(std::string_view text) {
  core::XmlParser document;
  try {
    document.LoadFromText(text);
  } catch (const core::XmlError& error) {
    Refuse(error.what());
  }
  const core::XmlTag* root = document.Tags().empty() ? nullptr : document.Tags().front().get();
  if (root == nullptr || root->Name() != "KepInterface") {
    Refuse("The file has no \"KepInterface\" tag");
  }
  // Every entry is checked before anything changes.
  std::vector<Change> changes;
  // Each <o> needs exactly one attribute, c, and at least one child tag. The value of c is not
  // read here.
  for (const auto& object_tag : root->Tags()) {
    if (object_tag->Name() != "o" || object_tag->Attributes().size() != 1 ||
        object_tag->Attributes().front().Name() != "c" || object_tag->Tags().empty()) {
      Refuse("An entry is not an <o> tag with one \"c\" attribute and <p> tags");
    }
    const std::string* name = LastName(*object_tag);
    if (name == nullptr) Refuse("An <o> tag names no object");
    NamedObject* object = FindObject(*name);
    if (object == nullptr) Refuse("Object \"" + *name + "\" does not exist");
    for (const auto& property_tag : object_tag->Tags()) {
      if (property_tag->Name() != "p" || property_tag->Attributes().size() != 1 ||
          property_tag->Attributes().front().Name() != "n") {
        Refuse("Object \"" + *name + "\": an entry is not a <p> tag with one \"n\" attribute");
      }
      const std::string& property = property_tag->Attributes().front().Value();
      const std::string& value = property_tag->Value();
      // Lookup goes through the class's property table, so a property of a base class is found
      // too, in any letter case.
      const Property* found = object->Class().properties.Find(property);
      if (found == nullptr) {
        Refuse("Object \"" + *name + "\": unknown property \"" + property + "\"");
      }
      // When a property has a check, the check runs on the value here. A value it rejects refuses
      // the whole file before anything is set.
      if (found->check) {
        try {
          found->check(value);
        } catch (const UiError& error) {
          Refuse("Object \"" + *name + "\", property \"" + property + "\", value \"" + value +
                 "\": " + error.what());
        }
      }
      // Objects are named and placed by the interface file alone.
      if ((property == "Name" && value != object->Name()) ||
          (property == "ParentName" && value != object->ParentName())) {
        Refuse("Object \"" + *name + "\": a modification file may not change \"" + property + "\"");
      }
      changes.push_back({object, property, value});
    }
  }
  // Every value converts, so nothing below can fail half-way.
  for (const Change& change : changes) {
    // The value before the change is kept for RestoreModProps. Name is skipped because it can only
    // be set to the name it already has.
    if (change.property != "Name") {
      AddModProp(change.object->Name(), change.property,
                 GetProperty(*change.object, change.property));
    }
    SetProperty(*change.object, change.property, change.value);
  }
}

// Only the first value kept for an object and property counts. After two files change the same
// text, restoring gives the value from before the first file.
void InterfaceEngine::AddModProp(std::string_view object, std::string_view property,
                                 std::string value) {
  for (const ModProp& kept : mod_props_) {
    if (kept.object == object && kept.property == property) return;
  }
  mod_props_.push_back({std::string(object), std::string(property), std::move(value)});
}

// Sets each kept value back on the object of that name. The kept list is not emptied, so restoring
// again sets the same values.
void InterfaceEngine::RestoreModProps() {
  for (const auto& object : Objects()) {
    for (const ModProp& kept : mod_props_) {
      if (kept.object == object->Name()) SetProperty(*object, kept.property, kept.value);
    }
  }
}

}  // namespace sw::ui
