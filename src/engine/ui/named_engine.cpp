/*
 * Owns every object in one array and keeps a map from name to object beside it; objects are
 * reached by index or by name. AddObject sets the object's engine, which SetName needs, so objects
 * are added before they are named. Renames report back through NoteRename. Deleting an object
 * first lets the engine forget it, then clears parent links to it, then drops it from the map and
 * the array. Property access goes through the class's property table, and errors are rethrown
 * naming the object, property and value.
 */
#include "engine/ui/named_engine.h"

#include "engine/ui/class_registry.h"
#include "engine/ui/ui_error.h"

namespace sw::ui {

int NamedEngine::AddObject(std::unique_ptr<NamedObject> object) {
  object->SetEngine(this);
  // An unnamed object, or one whose name is already in the map, stays out of the map. The first
  // object of a name keeps the entry.
  if (!object->Name().empty() && !by_name_.contains(object->Name())) {
    by_name_[object->Name()] = object.get();
  }
  objects_.push_back(std::move(object));
  return static_cast<int>(objects_.size()) - 1;
}

int NamedEngine::CreateObject(std::string_view name, std::string_view parent_name,
                              std::string_view class_name) {
  const ClassInfo* info = FindClass(class_name);
  // A class registered without a factory cannot be created and also gives -1.
  if (info == nullptr || info->create == nullptr) return -1;
  const int index = AddObject(info->create());
  NamedObject& object = *objects_[static_cast<size_t>(index)];
  object.SetParentName(parent_name);
  object.SetName(name);
  return index;
}

void NamedEngine::DeleteObjectAt(int index) {
  if (index < 0 || index >= static_cast<int>(objects_.size())) return;
  NamedObject* doomed = objects_[static_cast<size_t>(index)].get();
  ForgetObject(*doomed);
  // No object may keep pointing at it: its children lose their parent.
  for (const auto& object : objects_) {
    if (object->Parent() == doomed) object->ForgetParent();
  }
  const auto named = by_name_.find(doomed->Name());
  // The entry is removed only when it points at this object, so another object indexed under the
  // name keeps it.
  if (named != by_name_.end() && named->second == doomed) by_name_.erase(named);
  // Erasing destroys the object, and the indices of the objects after it drop by one.
  objects_.erase(objects_.begin() + index);
}

void NamedEngine::DeleteObject(std::string_view name) {
  DeleteObjectAt(IndexOfObject(name));
}

void NamedEngine::Clear() {
  by_name_.clear();
  objects_.clear();
}

int NamedEngine::IndexOfObject(std::string_view name) const {
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i]->Name() == name) return static_cast<int>(i);
  }
  return -1;
}

NamedObject* NamedEngine::FindObject(std::string_view name) const {
  // The map holds named objects only, so an empty name is looked for by scanning. It finds the
  // first unnamed object.
  if (name.empty()) {
    const int index = IndexOfObject(name);
    return index < 0 ? nullptr : objects_[static_cast<size_t>(index)].get();
  }
  const auto found = by_name_.find(name);
  return found == by_name_.end() ? nullptr : found->second;
}

void NamedEngine::ResolveParents() {
  for (const auto& object : objects_) object->ResolveParent();
  // A ring of parents would send every walk up the tree round for ever: the first object of
  // the ring found to be its own ancestor is left without a parent. A walk that enters a ring
  // it is not part of stops at the step limit; that ring is cut from one of its own objects.
  for (const auto& object : objects_) {
    // Example: A's parent is B and B's parent is A. The walk from A reaches B, then A, so A loses
    // its parent. The walk from B then stops at A, which now has no parent.
    size_t steps = 0;
    for (const NamedObject* at = object->Parent(); at != nullptr && steps <= objects_.size();
         at = at->Parent(), ++steps) {
      if (at == object.get()) {
        object->ForgetParent();
        break;
      }
    }
  }
}

void NamedEngine::NoteRename(NamedObject& object, std::string_view old_name) {
  const auto old_entry = by_name_.find(old_name);
  if (old_entry != by_name_.end() && old_entry->second == &object) by_name_.erase(old_entry);
  // SetName has already refused a taken name, so this entry overwrites no other object's.
  if (!object.Name().empty()) by_name_[object.Name()] = &object;
}

bool NamedEngine::SetObjectProperty(std::string_view object, std::string_view property,
                                    std::string_view value) {
  NamedObject* found = FindObject(object);
  if (found == nullptr) return false;
  SetProperty(*found, property, value);
  return true;
}

std::optional<std::string> NamedEngine::GetObjectProperty(std::string_view object,
                                                          std::string_view property) const {
  const NamedObject* found = FindObject(object);
  if (found == nullptr) return std::nullopt;
  return GetProperty(*found, property);
}

namespace {

[[noreturn]] void ThrowPropertyError(const NamedObject& object, std::string_view property,
                                     std::string_view value, std::string_view reason) {
  throw UiError("[TKepEngine.SetObjectProperty] Object \"" + object.Name() + "\", property \"" +
                std::string(property) + "\", value \"" + std::string(value) +
                "\": " + std::string(reason));
}

}  // namespace

void SetProperty(NamedObject& object, std::string_view property, std::string_view value) {
  const Property* found = object.Class().properties.Find(property);
  if (found == nullptr) ThrowPropertyError(object, property, value, "unknown property");
  try {
    found->set(object, value);
  } catch (const UiError& error) {
    const std::string_view reason = error.what();
    // A taken name already says what it is.
    if (reason.starts_with("[TKepBaseClasses.SetName]")) throw;
    // Any other failure is rethrown naming the object, the property and the value.
    ThrowPropertyError(object, property, value, reason);
  }
}

std::string GetProperty(const NamedObject& object, std::string_view property) {
  const Property* found = object.Class().properties.Find(property);
  if (found == nullptr) {
    throw UiError("[TKepEngine.GetObjectProperty] Object \"" + object.Name() +
                  "\": unknown property \"" + std::string(property) + "\"");
  }
  return found->get(object);
}

}  // namespace sw::ui
