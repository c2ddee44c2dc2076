// Published properties: what an interface file, a modification file, a SetProp script and the
// game may read and write by name, each with its text form.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sw::ui {

class NamedObject;

struct Property {
  std::string_view name;
  std::function<std::string(const NamedObject&)> get;
  // Throws UiError with the conversion's reason when the text does not fit the type.
  std::function<void(NamedObject&, std::string_view)> set;
  // The conversion alone, changing nothing: throws as `set` would. None for a type that takes
  // any text.
  std::function<void(std::string_view)> check;
};

// Text conversions of the property types. Each throws UiError naming what was expected.
int32_t ParseInteger(std::string_view text);
// A place or a size on screen: a whole number within a million pixels either way, so that
// sums of places never leave the integers.
int32_t ParseCoordinate(std::string_view text);
uint8_t ParseByte(std::string_view text);
// "True" or "False" in any letter case: the files write "True", the game's code "true".
bool ParseBoolean(std::string_view text);
// The index of the value's name, matched exactly.
int ParseEnumeration(std::string_view text, std::span<const std::string_view> names);
std::string BooleanText(bool value);

// A property of the class C that publishes it: the getter and setter are its members (or
// callables taking it); the text converts with `parse` and reads back with `format`.
template <class C, class Get, class Set, class Parse, class Format>
Property ConvertedProperty(std::string_view name, Get get, Set set, Parse parse, Format format) {
  return {name,
          [get, format](const NamedObject& o) {
            return format(std::invoke(get, static_cast<const C&>(o)));
          },
          [set, parse](NamedObject& o, std::string_view text) {
            std::invoke(set, static_cast<C&>(o), parse(text));
          },
          [parse](std::string_view text) { parse(text); }};
}

inline std::string NumberText(int64_t value) {
  return std::to_string(value);
}

template <class C, class Get, class Set>
Property IntegerProperty(std::string_view name, Get get, Set set) {
  return ConvertedProperty<C>(name, get, set, ParseInteger, NumberText);
}

template <class C, class Get, class Set>
Property CoordinateProperty(std::string_view name, Get get, Set set) {
  return ConvertedProperty<C>(name, get, set, ParseCoordinate, NumberText);
}

template <class C, class Get, class Set>
Property ByteProperty(std::string_view name, Get get, Set set) {
  return ConvertedProperty<C>(name, get, set, ParseByte, NumberText);
}

template <class C, class Get, class Set>
Property BooleanProperty(std::string_view name, Get get, Set set) {
  return ConvertedProperty<C>(name, get, set, ParseBoolean, BooleanText);
}

// An enumeration numbered from 0, read and written by its values' names.
template <class C, class Get, class Set>
Property EnumerationProperty(std::string_view name, std::span<const std::string_view> names,
                             Get get, Set set) {
  using Value = std::invoke_result_t<Get, const C&>;
  return ConvertedProperty<C>(
      name, get, set,
      [names](std::string_view text) { return static_cast<Value>(ParseEnumeration(text, names)); },
      [names](Value value) { return std::string(names[static_cast<size_t>(value)]); });
}

// Text as it stands: any text converts.
template <class C, class Get, class Set>
Property StringProperty(std::string_view name, Get get, Set set) {
  return {
      name,
      [get](const NamedObject& o) {
        return std::string(std::invoke(get, static_cast<const C&>(o)));
      },
      [set](NamedObject& o, std::string_view text) { std::invoke(set, static_cast<C&>(o), text); },
      nullptr};
}

// The properties one class publishes, its base class's included; names are matched ignoring
// the letter case of A to Z.
class PropertyTable {
 public:
  PropertyTable(const PropertyTable* base, std::vector<Property> own);
  PropertyTable(const PropertyTable&) = delete;
  PropertyTable& operator=(const PropertyTable&) = delete;

  const Property* Find(std::string_view name) const;

 private:
  std::vector<Property> own_;
  std::map<std::string, const Property*, std::less<>> by_lower_name_;
};

}  // namespace sw::ui
