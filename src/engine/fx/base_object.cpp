/*
 * Implements naming, same-class copying and owning collections for effect objects. A copy is made
 * by Create, which builds an object of the source's own class, then Assign, which refuses a source
 * whose dynamic class differs; a collection copies each of its items the same way.
 */
#include "engine/fx/base_object.h"

#include <typeinfo>

namespace sw::fx {

BaseObject::BaseObject(std::string_view class_name) {
  // Drops the first character, so "TKepConstantFunc" gives "KepConstantFunc_Default".
  SetName(std::string(class_name.substr(1)) + "_Default");
}

void BaseObject::SetName(std::string_view name) {
  name_ = name.substr(0, kMaxObjectNameLength);
}

bool BaseObject::Assign(const BaseObject* source) {
  if (source == nullptr || typeid(*source) != typeid(*this)) return false;
  name_ = source->name_;
  return true;
}

int StaticCollection::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    if (items_[static_cast<size_t>(i)]->Name() == name) return i;
  }
  return -1;
}

int StaticCollection::AddItem(std::unique_ptr<BaseObject> item) {
  items_.push_back(std::move(item));
  return Count() - 1;
}

bool StaticCollection::Assign(const BaseObject* source) {
  if (!BaseObject::Assign(source)) return false;
  const auto& from = static_cast<const StaticCollection&>(*source);
  Clear();
  for (const auto& item : from.items_) {
    std::unique_ptr<BaseObject> copy = item->Create();
    // When any item fails to copy, the items already copied are dropped too.
    if (!copy->Assign(item.get())) {
      Clear();
      return false;
    }
    items_.push_back(std::move(copy));
  }
  return true;
}

bool StaticCollection::Init() {
  for (const auto& item : items_) {
    if (!item->Init()) return false;
  }
  return true;
}

}  // namespace sw::fx
