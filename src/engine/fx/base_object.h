// The roots of the effects engine: named objects that can make and copy objects of their own
// class, and owning collections of them (the libraries of an effect).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sw::fx {

inline constexpr size_t kMaxObjectNameLength = 32;

class BaseObject {
 public:
  virtual ~BaseObject() = default;
  BaseObject(const BaseObject&) = delete;
  BaseObject& operator=(const BaseObject&) = delete;

  const std::string& Name() const { return name_; }
  // Names are cut to 32 characters.
  void SetName(std::string_view name);

  virtual const char* ClassName() const = 0;
  // A new object of this object's own class, with its default name.
  virtual std::unique_ptr<BaseObject> Create() const = 0;
  // Copies everything from an object of the same class; false (and nothing copied) when the
  // source is missing or of another class.
  virtual bool Assign(const BaseObject* source);
  // Validation after loading.
  virtual bool Init() { return true; }

 protected:
  // The default name is the class name without its leading "T", then "_Default".
  explicit BaseObject(std::string_view class_name);

 private:
  std::string name_;
};

// A copy of `source` of the same class, made through Create and Assign.
template <class T>
std::unique_ptr<T> CloneObject(const T& source) {
  std::unique_ptr<BaseObject> copy = source.Create();
  copy->Assign(&source);
  return std::unique_ptr<T>(static_cast<T*>(copy.release()));
}

class StaticCollection : public BaseObject {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  // None outside the range.
  BaseObject* Item(int index) const {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
  }
  // The first item of that name, or -1.
  int IndexOfName(std::string_view name) const;
  void Clear() { items_.clear(); }

  // Copies every item through its own class; on the first failure the collection is cleared.
  bool Assign(const BaseObject* source) override;
  // Init of each item; stops at the first false.
  bool Init() override;

 protected:
  using BaseObject::BaseObject;
  int AddItem(std::unique_ptr<BaseObject> item);

 private:
  std::vector<std::unique_ptr<BaseObject>> items_;
};

// A collection that holds items of one class only, so that its items come out typed.
template <class ItemClass>
class TypedCollection : public StaticCollection {
 public:
  ItemClass* Item(int index) const {
    return static_cast<ItemClass*>(StaticCollection::Item(index));
  }
  int Add(std::unique_ptr<ItemClass> item) { return AddItem(std::move(item)); }

 protected:
  using StaticCollection::StaticCollection;
};

}  // namespace sw::fx
