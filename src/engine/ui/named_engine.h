// A flat registry of named objects that owns them: found by exact name, made by class name,
// deleted, and read and written property by property.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/named_object.h"

namespace sw::ui {

class InterfaceEngine;
class FontEngine;

class NamedEngine {
 public:
  NamedEngine() = default;
  virtual ~NamedEngine() = default;
  NamedEngine(const NamedEngine&) = delete;
  NamedEngine& operator=(const NamedEngine&) = delete;

  virtual InterfaceEngine* AsInterfaceEngine() { return nullptr; }
  virtual FontEngine* AsFontEngine() { return nullptr; }

  const std::vector<std::unique_ptr<NamedObject>>& Objects() const { return objects_; }
  int AddObject(std::unique_ptr<NamedObject> object);
  // The new object's index, or -1 when the class is not registered. The object joins the
  // engine before it is named, so a taken name throws with the object in place, unnamed.
  int CreateObject(std::string_view name, std::string_view parent_name,
                   std::string_view class_name);
  // An index out of range does nothing.
  void DeleteObjectAt(int index);
  // A name not found does nothing.
  virtual void DeleteObject(std::string_view name);
  virtual void Clear();

  // Names are matched exactly, letter case included.
  int IndexOfObject(std::string_view name) const;
  NamedObject* FindObject(std::string_view name) const;
  // Every object's parent by its ParentName; an object that would be its own ancestor gets
  // none.
  void ResolveParents();

  // False when there is no such object. Throws UiError naming the object, the property and the
  // value when the class does not publish the property or the value does not convert.
  bool SetObjectProperty(std::string_view object, std::string_view property,
                         std::string_view value);
  // None when there is no such object; throws like SetObjectProperty for an unknown property.
  std::optional<std::string> GetObjectProperty(std::string_view object,
                                               std::string_view property) const;

  // Keeps the name index in step with an object's rename; called by NamedObject::SetName.
  void NoteRename(NamedObject& object, std::string_view old_name);

 protected:
  // Called before an object is destroyed, while it is still in the array, so that an engine
  // can drop what it keeps of it.
  virtual void ForgetObject(NamedObject&) {}

 private:
  std::vector<std::unique_ptr<NamedObject>> objects_;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  // Named objects only.
  std::unordered_map<std::string, NamedObject*, NameHash, std::equal_to<>> by_name_;
};

// The same property as SetObjectProperty, on an object in hand.
void SetProperty(NamedObject& object, std::string_view property, std::string_view value);
std::string GetProperty(const NamedObject& object, std::string_view property);

}  // namespace sw::ui
