/*
 * Reads grid column and cell items, each a list of name="value" attributes parsed as the
 * attributes of a tag, into columns and cells, and writes cells back as such items. Style
 * attributes shared by columns and cells go through one path; unknown names, bad numbers and
 * unknown enumeration names leave the fields as they were. SplitItems cuts a whole property text
 * into items, and GroupDigits puts a delimiter into whole numbers for display.
 */
#include "engine/ui/grid_items.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <optional>
#include <span>

#include "engine/core/xml_tag.h"

namespace sw::ui {
namespace {

std::optional<int64_t> Number(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number, so "12x" or " 12" give nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void SetInteger(std::string_view text, int32_t& field) {
  const std::optional<int64_t> value = Number(text);
  if (value && *value >= std::numeric_limits<int32_t>::min() &&
      *value <= std::numeric_limits<int32_t>::max()) {
    // A number outside the int32 range leaves the field unchanged.
    field = static_cast<int32_t>(*value);
  }
}

// Colours are written as signed or unsigned 32-bit numbers alike.
void SetColor(std::string_view text, uint32_t& field) {
  const std::optional<int64_t> value = Number(text);
  if (value && *value >= std::numeric_limits<int32_t>::min() &&
      *value <= std::numeric_limits<uint32_t>::max()) {
    field = static_cast<uint32_t>(*value);
  }
}

template <class E>
void SetEnumeration(std::string_view text, std::span<const std::string_view> names, E& field) {
  const auto found = std::find(names.begin(), names.end(), text);
  // The name's index in the list becomes the value; an unknown name leaves the field unchanged.
  if (found != names.end()) field = static_cast<E>(found - names.begin());
}

// True when the name is a style attribute.
bool ApplyStyle(std::string_view name, std::string_view value, CellStyle& style) {
  // Gives false for a name that is not a style attribute; both callers drop the result, so unknown
  // names are ignored.
  if (name == "FontName") {
    style.font_name = value;
  } else if (name == "Color") {
    SetColor(value, style.color);
  } else if (name == "Alignment") {
    SetEnumeration(value, kTextAlignmentNames, style.alignment);
  } else if (name == "Layout") {
    SetEnumeration(value, kTextLayoutNames, style.layout);
  } else if (name == "TextShiftLeft") {
    SetInteger(value, style.text_shift_left);
  } else if (name == "TextShiftTop") {
    SetInteger(value, style.text_shift_top);
  } else if (name == "PictureHAlign") {
    SetEnumeration(value, kPictureHAlignNames, style.picture_h_align);
  } else if (name == "PictureVAlign") {
    SetEnumeration(value, kPictureVAlignNames, style.picture_v_align);
  } else if (name == "PictureShiftLeft") {
    SetInteger(value, style.picture_shift_left);
  } else if (name == "PictureShiftTop") {
    SetInteger(value, style.picture_shift_top);
  } else {
    return false;
  }
  return true;
}

void ForEachAttribute(std::string_view item,
                      const std::function<void(std::string_view, std::string_view)>& apply) {
  core::XmlTag root;
  // A fault ends the attributes where it lies; those before it still count.
  root.AddTagByString(item.empty() ? std::string("Cell") : "Cell " + std::string(item));
  const core::XmlTag* tag = root.LastTag();
  if (tag == nullptr) return;
  for (const core::XmlAttribute& attribute : tag->Attributes()) {
    apply(attribute.Name(), attribute.Value());
  }
}

void AppendAttribute(std::string& out, std::string_view name, std::string_view value) {
  if (!out.empty()) out += ' ';
  out += name;
  out += "=\"";
  out += value;
  out += '"';
}

}  // namespace

std::vector<std::string> SplitItems(std::string_view text) {
  std::vector<std::string> items;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A ";" inside double quotes does not end an item.
    if (text[i] == '"') quoted = !quoted;
    if (text[i] != ';' || quoted) continue;
    items.emplace_back(text.substr(start, i - start));
    start = i + 1;
  }
  // Only items ended by ";" are returned: "a;b" gives "a" alone, and ";;" gives two empty items.
  return items;
}

void ApplyColumnItem(std::string_view item, GridColumn& column) {
  ForEachAttribute(item, [&column](std::string_view name, std::string_view value) {
    // Width is read only for columns; every other name goes to the shared style.
    if (name == "Width") {
      SetInteger(value, column.width);
    } else {
      ApplyStyle(name, value, column.style);
    }
  });
}

void ApplyCellItem(std::string_view item, GridCell& cell) {
  ForEachAttribute(item, [&cell](std::string_view name, std::string_view value) {
    if (name == "Text") {
      cell.text = value;
    } else if (name == "Picture") {
      cell.picture = value;
    } else {
      ApplyStyle(name, value, cell.style);
    }
  });
}

std::string CellItem(const GridCell& cell) {
  std::string item;
  // Text is always written, even when empty; Picture is written only when set.
  AppendAttribute(item, "Text", cell.text);
  if (!cell.picture.empty()) AppendAttribute(item, "Picture", cell.picture);
  return item;
}

std::string GroupDigits(std::string_view text, std::string_view delimiter) {
  const size_t sign = text.starts_with('-') ? 1 : 0;
  const std::string_view digits = text.substr(sign);
  const bool whole = !digits.empty() && std::all_of(digits.begin(), digits.end(),
                                                    [](char c) { return c >= '0' && c <= '9'; });
  // Text that is not a whole number, such as "12.5", or that is shorter than four characters, sign
  // included, is returned as it is.
  if (delimiter.empty() || text.size() < 4 || !whole) return std::string(text);
  std::string out(text.substr(0, sign));
  for (size_t i = 0; i < digits.size(); ++i) {
    // A delimiter goes before each digit that has a multiple of three digits after it: "-1234567"
    // with "," gives "-1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += delimiter;
    out += digits[i];
  }
  return out;
}

}  // namespace sw::ui
