// A named object: unique by name in the engine that holds it, found, made from its class name
// and changed through its published properties.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/class_info.h"

namespace sw::ui {

class NamedEngine;
class InterfaceObject;

class NamedObject {
 public:
  NamedObject() = default;
  virtual ~NamedObject() = default;
  NamedObject(const NamedObject&) = delete;
  NamedObject& operator=(const NamedObject&) = delete;

  static const ClassInfo& StaticClass();
  virtual const ClassInfo& Class() const { return StaticClass(); }
  // The interface side of the object, when it has one; the engine's casts go through these.
  virtual InterfaceObject* AsInterfaceObject() { return nullptr; }
  virtual const InterfaceObject* AsInterfaceObject() const { return nullptr; }

  const std::string& Name() const { return name_; }
  // Throws UiError when another object of the engine has that name; the name stays then.
  virtual void SetName(std::string_view name);
  const std::string& ParentName() const { return parent_name_; }
  void SetParentName(std::string_view name) { parent_name_ = name; }
  int32_t Tag() const { return tag_; }
  void SetTag(int32_t tag) { tag_ = tag; }

  NamedEngine* Engine() const { return engine_; }
  void SetEngine(NamedEngine* engine) { engine_ = engine; }
  NamedObject* Parent() const { return parent_; }
  // The engine's object named ParentName, or none.
  void ResolveParent();
  void ForgetParent() { parent_ = nullptr; }

 private:
  std::string name_;
  std::string parent_name_;
  int32_t tag_ = 0;
  NamedEngine* engine_ = nullptr;  // holds this object
  NamedObject* parent_ = nullptr;  // held by the same engine
};

}  // namespace sw::ui
