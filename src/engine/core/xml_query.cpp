// The small query syntax of tags and attributes: name, (attribute query), [index], "value".
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/xml_tag.h"
#include "engine/core/xml_text.h"

namespace sw::core {

namespace {
// An empty piece was not given and matches anything.
struct QueryParts {
  std::string name;
  std::string index;
  std::string value;
};

void EraseFirst(std::string& s, const std::string& part) {
  const std::size_t found = s.find(part);
  if (found != std::string::npos) s.erase(found, part.size());
}

// The index and the value are both read from the full query before either is cut out, and the rest
// is the name. For a[0]"1" the index is "0" and the value is "1", leaving a[0] and then a.
QueryParts SplitQuery(std::string query) {
  QueryParts parts;
  parts.index = ExtractBetween(query, "[", "]", 1);
  parts.value = ExtractBetween(query, "\"", "\"", 1);
  if (!parts.value.empty()) EraseFirst(query, '"' + parts.value + '"');
  if (!parts.index.empty()) EraseFirst(query, '[' + parts.index + ']');
  parts.name = std::move(query);
  return parts;
}

// The range of items to search: one item when the index text is a whole number in range,
// otherwise all of them.
std::pair<std::size_t, std::size_t> SearchRange(std::string_view index_text, std::size_t count) {
  long long index = -1;
  const char* end = index_text.data() + index_text.size();
  const auto [stop, error] = std::from_chars(index_text.data(), end, index);
  // The whole text must parse. "2a" stops early and an overflowing number reports an error, so
  // both of them search everything.
  const bool whole_number = !index_text.empty() && error == std::errc() && stop == end;
  // The sign is checked before the cast, so "-1" never wraps. With 5 items, "2" gives {2, 3} and
  // "7" gives {0, 5}.
  if (whole_number && index >= 0 && static_cast<unsigned long long>(index) < count) {
    const auto first = static_cast<std::size_t>(index);
    return {first, first + 1};
  }
  return {0, count};
}
}  // namespace

// Returns the first attribute in range whose name and value match. An out-of-range index searches
// all attributes, not none.
const XmlAttribute* XmlTag::FindAttributeByQuery(std::string_view query) const {
  const QueryParts parts = SplitQuery(std::string(query));
  const auto [first, end] = SearchRange(parts.index, attributes_.size());
  for (std::size_t i = first; i < end; ++i) {
    const XmlAttribute& attribute = attributes_[i];
    if ((parts.name.empty() || attribute.Name() == parts.name) &&
        (parts.value.empty() || attribute.Value() == parts.value)) {
      return &attribute;
    }
  }
  return nullptr;
}

XmlAttribute* XmlTag::FindAttributeByQuery(std::string_view query) {
  return const_cast<XmlAttribute*>(std::as_const(*this).FindAttributeByQuery(query));
}

const XmlTag* XmlTag::FindTagByQuery(std::string_view query) const {
  std::string rest(query);
  // This part is cut out first, so quotes and brackets inside it are not read as this tag's value
  // or index. For example, o(c"x")[1] leaves c"x" and o[1].
  const std::string attribute_query = ExtractBetween(rest, "(", ")", 1);
  EraseFirst(rest, '(' + attribute_query + ')');
  const QueryParts parts = SplitQuery(std::move(rest));
  const auto [first, end] = SearchRange(parts.index, tags_.size());
  for (std::size_t i = first; i < end; ++i) {
    const XmlTag& child = *tags_[i];
    if ((parts.name.empty() || child.name_ == parts.name) &&
        (parts.value.empty() || child.value_ == parts.value) &&
        (attribute_query.empty() || child.FindAttributeByQuery(attribute_query) != nullptr)) {
      return &child;
    }
  }
  return nullptr;
}

XmlTag* XmlTag::FindTagByQuery(std::string_view query) {
  return const_cast<XmlTag*>(std::as_const(*this).FindTagByQuery(query));
}

}  // namespace sw::core
