// Reading an interface file: every object made by its class name, linked to its parent and
// given its properties, the defaults lines of the file applied where an object sets nothing.
#include <string>

#include "engine/core/xml_error.h"
#include "engine/core/xml_text.h"
#include "engine/ui/class_registry.h"
#include "engine/ui/interface_engine.h"
#include "engine/ui/ui_error.h"

namespace sw::ui {
namespace {

// Every fault in the creation pass carries this prefix.
constexpr std::string_view kCreatePrefix = "[TKepInterfaceEngine.CreateInterfaceObjects] ";
constexpr std::string_view kDefaultsClass = "TKepDefaults";

[[noreturn]] void Fail(std::string_view text) {
  throw UiError(std::string(kCreatePrefix) + std::string(text));
}

[[noreturn]] void FailForClass(std::string_view class_name, std::string_view text) {
  Fail("[ClassName:" + std::string(class_name) + "] " + std::string(text));
}

// The "o" tag's class, after the checks every pass makes of its shape.
const std::string& CheckObjectTag(const core::XmlTag& tag) {
  // Each object tag must be <o> with exactly one attribute, c, and at least one subtag.
  if (tag.Name() != "o") Fail("KepInterface XML file contains wrong tag!");
  if (tag.Attributes().size() != 1) Fail("Tag <o> has wrong number of attributes!");
  const core::XmlAttribute& attribute = tag.Attributes().front();
  if (attribute.Name() != "c") Fail("Tag <o> does not has \"c\" attribute!");
  if (tag.Tags().empty()) Fail("Tag <o> does not has subtags!");
  return attribute.Value();
}

// The property name of a "p" tag.
const std::string& CheckPropertyTag(const core::XmlTag& tag, std::string_view class_name) {
  if (tag.Name() != "p") FailForClass(class_name, "Tag <o> contains wrong subtag!");
  if (tag.Attributes().size() != 1) {
    FailForClass(class_name, "Tag <p> has wrong number of attributes!");
  }
  const core::XmlAttribute& attribute = tag.Attributes().front();
  if (attribute.Name() != "n") FailForClass(class_name, "Tag <p> does not has \"n\" attribute!");
  return attribute.Value();
}

// A non-throwing form of the property-tag check, for the property pass that runs after the checks
// were made.
bool IsPropertyTag(const core::XmlTag& tag) {
  return tag.Name() == "p" && tag.Attributes().size() == 1 &&
         tag.Attributes().front().Name() == "n";
}

// The first top-level tag, or null when the document has none.
const core::XmlTag* RootTag(const core::XmlTag& document) {
  return document.Tags().empty() ? nullptr : document.Tags().front().get();
}

}  // namespace

// Order matters here. Objects are made first, and default lines add their tags to the document
// during creation. Parents are then resolved and child lists built, so that properties are applied
// to linked objects with ReadingFile true. Tab lists are built only once every property is set.
void InterfaceEngine::LoadInterface(std::string_view text) {
  try {
    document_.LoadFromText(text);
  } catch (const core::XmlError& error) {
    // Parser errors are rethrown as UiError with the same prefix.
    throw UiError(std::string(kCreatePrefix) + error.what());
  }
  const core::XmlTag* root = RootTag(document_);
  if (root != nullptr) {
    if (const core::XmlAttribute* version = root->FindAttribute("Version")) {
      file_version_ = "KepInterafce XML file: V" + version->Value();
    }
  }
  UpdateScreenSize();
  CreateInterfaceObjects();
  ResolveParents();
  BuildFormLists();
  reading_file_ = true;
  try {
    ApplyProperties();
  } catch (...) {
    // The flag is reset on failure too, so later property changes are not taken as part of a load.
    reading_file_ = false;
    throw;
  }
  reading_file_ = false;
  for (const auto& object : Objects()) {
    InterfaceObject* item = object->AsInterfaceObject();
    if (item == nullptr) continue;
    if (Form* form = item->AsForm()) form->BuildTabList();
  }
  // Marks left by loading are dropped so they do not all become dirty areas of the first frame.
  for (const auto& object : Objects()) {
    if (InterfaceObject* item = object->AsInterfaceObject()) item->ClearDirty();
  }
}

void InterfaceEngine::BuildFormLists() {
  for (const auto& object : Objects()) {
    InterfaceObject* item = object->AsInterfaceObject();
    if (item == nullptr) continue;
    if (Form* form = item->AsForm()) form->BuildChildList();
  }
}

void InterfaceEngine::CreateInterfaceObjects() {
  const core::XmlTag* root = RootTag(document_);
  if (root == nullptr) Fail("XML file does not has tags!");
  // A root with no object tags creates nothing and is accepted whatever the root's name.
  if (root->Tags().empty()) return;
  if (root->Name() != "KepInterface") Fail("XML file does not has \"KepInterface\" tag!");
  for (const auto& object_tag : root->Tags()) {
    const std::string class_name = CheckObjectTag(*object_tag);
    std::string name;
    std::string parent_name;
    for (const auto& property_tag : object_tag->Tags()) {
      const std::string& property = CheckPropertyTag(*property_tag, class_name);
      // The defaults object may hold only DefLine properties. Each is applied as soon as it is
      // read, and no object is made for it.
      if (class_name == kDefaultsClass) {
        if (property != "DefLine")
          FailForClass(class_name, "Tag <p> has wrong \"n\" attribute value!");
        ApplyDefaultLine(property_tag->Value());
      } else if (property == "ParentName") {
        parent_name = property_tag->Value();
      } else if (property == "Name") {
        name = property_tag->Value();
      }
    }
    if (class_name == kDefaultsClass) continue;
    // Name and ParentName are both required; when either repeats, the last value counts.
    if (name.empty() || parent_name.empty()) {
      FailForClass(class_name, "Attribute <n> does not has Name: \"ParentName\" or \"Name\"!");
    }
    CreateObject(name, parent_name, class_name);
  }
}

void InterfaceEngine::ApplyDefaultLine(std::string_view line) {
  // A line is class;property;value. "Label ; Color ; 5" gives class "Label", property "Color" and
  // value " 5": only class and property are trimmed, and any ";" after the second belongs to the
  // value.
  const size_t first = line.find(';');
  const size_t second = first == std::string_view::npos ? first : line.find(';', first + 1);
  if (second == std::string_view::npos) {
    throw UiError("[TKepInterfaceEngine.DefLinePars] \";\" not found!");
  }
  const std::string class_name(core::Trim(line.substr(0, first)));
  const std::string property(core::Trim(line.substr(first + 1, second - first - 1)));
  const std::string value(line.substr(second + 1));
  if (class_name.empty() || property.empty()) {
    throw UiError("[TKepInterfaceEngine.ApplyDefaultLine] DefLine does not have 3 parameters!");
  }
  // The defaults make no object, so a line for them has nothing to apply to.
  if (class_name == kDefaultsClass) return;
  // The document's own tags take the defaults, so they apply after each object's own
  // properties and never over them.
  core::XmlTag* root = document_.Tags().front().get();
  // All tags of the class are reached, including objects later in the file than the defaults
  // object.
  for (const auto& object_tag : root->Tags()) {
    const core::XmlAttribute* class_attribute = object_tag->FindAttribute("c");
    if (class_attribute == nullptr || class_attribute->Value() != class_name ||
        object_tag->Tags().empty()) {
      continue;
    }
    bool has_own = false;
    for (const auto& property_tag : object_tag->Tags()) {
      const core::XmlAttribute* n = property_tag->FindAttribute("n");
      // A default added by an earlier line also counts as the object's own, so the first DefLine
      // for a property wins.
      if (n != nullptr && n->Value() == property) has_own = true;
    }
    // The added tag goes after the object's own tags, so it is set last.
    if (!has_own) object_tag->AddTag("p", value).AddAttribute("n", property);
  }
}

void InterfaceEngine::ApplyProperties() {
  const core::XmlTag* root = RootTag(document_);
  if (root == nullptr) return;
  for (const auto& object_tag : root->Tags()) {
    const core::XmlAttribute* class_attribute = object_tag->FindAttribute("c");
    // The defaults made no object; an unregistered class made none either, and its
    // properties must not land on another object of the same name.
    if (class_attribute == nullptr || class_attribute->Value() == kDefaultsClass ||
        FindClass(class_attribute->Value()) == nullptr) {
      continue;
    }
    const core::XmlTag* name_tag = nullptr;
    for (const auto& property_tag : object_tag->Tags()) {
      if (!IsPropertyTag(*property_tag)) return;
      // The last name counts, as it did when the object was made.
      if (property_tag->Attributes().front().Value() == "Name") {
        name_tag = property_tag.get();
      }
    }
    // An object whose name finds nothing is skipped.
    NamedObject* object = name_tag != nullptr ? FindObject(name_tag->Value()) : nullptr;
    if (object == nullptr) continue;
    for (const auto& property_tag : object_tag->Tags()) {
      // Every tag is applied in document order, Name and ParentName included, with added defaults
      // coming last.
      SetProperty(*object, property_tag->Attributes().front().Value(), property_tag->Value());
    }
  }
}

}  // namespace sw::ui
