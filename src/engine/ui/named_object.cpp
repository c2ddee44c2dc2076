/*
 * Publishes the base properties every class inherits, and keeps renames in step with the engine's
 * name map.
 */
#include "engine/ui/named_object.h"

#include "engine/ui/named_engine.h"
#include "engine/ui/ui_error.h"

namespace sw::ui {

const ClassInfo& NamedObject::StaticClass() {
  static const PropertyTable properties(
      nullptr, {
                   StringProperty<NamedObject>("ParentName", &NamedObject::ParentName,
                                               &NamedObject::SetParentName),
                   StringProperty<NamedObject>("Name", &NamedObject::Name, &NamedObject::SetName),
                   IntegerProperty<NamedObject>("Tag", &NamedObject::Tag, &NamedObject::SetTag),
               });
  static const ClassInfo info{"TKepObject", nullptr, properties,
                              [] { return std::unique_ptr<NamedObject>(new NamedObject); }};
  return info;
}

void NamedObject::SetName(std::string_view name) {
  // Setting the name the object already has returns here. Otherwise FindObject would find the
  // object itself and throw.
  if (name == name_) return;
  // Needs the engine that AddObject sets before the first rename.
  if (engine_->FindObject(name) != nullptr) {
    throw UiError("[TKepBaseClasses.SetName] The name \"" + std::string(name) + "\" is present !");
  }
  // The old name goes to NoteRename so the engine can drop its entry.
  const std::string old_name = std::move(name_);
  name_ = name;
  engine_->NoteRename(*this, old_name);
}

void NamedObject::ResolveParent() {
  parent_ = engine_ ? engine_->FindObject(parent_name_) : nullptr;
}

}  // namespace sw::ui
