/*
 * Keeps an XML element as a tree: each tag owns its attributes in order and its child tags through
 * unique pointers, and each child keeps a raw pointer to its parent. Lookups go by index, where an
 * out-of-range index gives null, or by name, returning the first match. Each non-const overload
 * calls its const twin. Assign deep-copies another tag in place, and GetXMLText writes the tree
 * back as tab-indented text with CR LF line breaks.
 */
#include "engine/ui/xml_tag.h"

#include <utility>

#include "engine/ui/xml_text.h"

namespace sw::ui {

namespace {
// Text below this length sits on the line of its tags.
constexpr std::size_t kInlineTextLimit = 80;

// Accepts 0 to count - 1; a negative index is refused before the cast.
bool InRange(int index, std::size_t count) {
  return index >= 0 && static_cast<std::size_t>(index) < count;
}

// Appends copies of the source's attributes and, recursively, its children after whatever the
// target already holds; every copied child is created through AddTag, so it points at its new
// parent.
void CopyContent(const TKepXMLTag& source, TKepXMLTag& target) {
  for (const TKepParserAttribute& attribute : source.Attributes()) {
    target.AddAttribute(attribute.Name(), attribute.Value());
  }
  for (const auto& child : source.Tags()) {
    CopyContent(*child, target.AddTag(child->Name(), child->Value()));
  }
}
}  // namespace

TKepXMLTag::TKepXMLTag(std::string name, TKepXMLTag* parent, std::string value)
    : name_(std::move(name)), value_(std::move(value)), parent_(parent) {}

TKepXMLTag::~TKepXMLTag() = default;

void TKepXMLTag::SetName(std::string name) {
  name_ = std::move(name);
}

void TKepXMLTag::SetValue(std::string value) {
  value_ = std::move(value);
}

TKepParserAttribute& TKepXMLTag::AddAttribute(std::string name, std::string value) {
  return attributes_.emplace_back(std::move(name), std::move(value));
}

TKepXMLTag& TKepXMLTag::AddTag(std::string name, std::string value) {
  // The child gets this tag as its parent; children are held through pointers, so a child's
  // address stays the same when siblings are added or deleted.
  return *tags_.emplace_back(std::make_unique<TKepXMLTag>(std::move(name), this, std::move(value)));
}

const TKepXMLTag* TKepXMLTag::LastTag() const {
  return tags_.empty() ? nullptr : tags_.back().get();
}

TKepXMLTag* TKepXMLTag::LastTag() {
  // Shares the lookup with the const overload; the cast only removes const that this non-const
  // call never had.
  return const_cast<TKepXMLTag*>(std::as_const(*this).LastTag());
}

const TKepXMLTag* TKepXMLTag::GetTag(int index) const {
  return InRange(index, tags_.size()) ? tags_[static_cast<std::size_t>(index)].get() : nullptr;
}

TKepXMLTag* TKepXMLTag::GetTag(int index) {
  return const_cast<TKepXMLTag*>(std::as_const(*this).GetTag(index));
}

const TKepParserAttribute* TKepXMLTag::GetAttribute(int index) const {
  return InRange(index, attributes_.size()) ? &attributes_[static_cast<std::size_t>(index)]
                                            : nullptr;
}

TKepParserAttribute* TKepXMLTag::GetAttribute(int index) {
  return const_cast<TKepParserAttribute*>(std::as_const(*this).GetAttribute(index));
}

const TKepXMLTag* TKepXMLTag::FindTag(std::string_view name) const {
  for (const auto& child : tags_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

TKepXMLTag* TKepXMLTag::FindTag(std::string_view name) {
  return const_cast<TKepXMLTag*>(std::as_const(*this).FindTag(name));
}

const TKepParserAttribute* TKepXMLTag::FindAttribute(std::string_view name) const {
  for (const TKepParserAttribute& attribute : attributes_) {
    if (attribute.Name() == name) return &attribute;
  }
  return nullptr;
}

TKepParserAttribute* TKepXMLTag::FindAttribute(std::string_view name) {
  return const_cast<TKepParserAttribute*>(std::as_const(*this).FindAttribute(name));
}

// Depth-first and pre-order: each child is tested, then its subtree, before the next sibling, so a
// match under the first child wins over a match that is the second child.
const TKepXMLTag* TKepXMLTag::FindTagDeep(std::string_view name) const {
  for (const auto& child : tags_) {
    if (child->name_ == name) return child.get();
    if (const TKepXMLTag* found = child->FindTagDeep(name)) return found;
  }
  return nullptr;
}

TKepXMLTag* TKepXMLTag::FindTagDeep(std::string_view name) {
  return const_cast<TKepXMLTag*>(std::as_const(*this).FindTagDeep(name));
}

void TKepXMLTag::DeleteTag(int index) {
  // Out-of-range indexes are ignored; erasing destroys the child together with its whole subtree.
  if (InRange(index, tags_.size())) tags_.erase(tags_.begin() + index);
}

void TKepXMLTag::ClearTags() {
  tags_.clear();
}

void TKepXMLTag::ClearAttributes() {
  attributes_.clear();
}

void TKepXMLTag::Assign(const TKepXMLTag* source) {
  if (source == nullptr) return;
  // Copy first: the source may be this tag or lie inside it and die with the old content.
  TKepXMLTag copy(source->name_, nullptr, source->value_);
  CopyContent(*source, copy);
  name_ = std::move(copy.name_);
  value_ = std::move(copy.value_);
  attributes_ = std::move(copy.attributes_);
  tags_ = std::move(copy.tags_);
  // Moved children still point at the temporary copy, so their parent is reset to this tag;
  // grandchildren keep pointing at their own parents, whose addresses do not change in the move.
  for (const auto& child : tags_) child->parent_ = this;
}

std::string TKepXMLTag::GetXMLText(int level) const {
  std::string text;
  AppendXMLText(text, level);
  return text;
}

void TKepXMLTag::AppendXMLText(std::string& out, int level) const {
  // A negative level writes no indent, yet children still get level + 1.
  const std::size_t indent = level > 0 ? static_cast<std::size_t>(level) : 0;
  out.append(indent, '\t');
  out += '<';
  out += name_;
  for (const TKepParserAttribute& attribute : attributes_) attribute.AppendText(out);
  // A tag with neither children nor text is written self-closed, e.g. <item a="1" />.
  if (tags_.empty() && value_.empty()) {
    out += " />\r\n";
    return;
  }
  // Text under 80 characters stays on the tag's line with no breaks, so a childless tag with text
  // Hi gives <t>Hi</t> and CR LF; longer text, or children without text, put the opening and
  // closing tags on lines of their own.
  const bool text_inline = !value_.empty() && value_.size() < kInlineTextLimit;
  const std::string_view line_break = text_inline ? "" : "\r\n";
  const std::size_t inner_indent = text_inline ? 0 : indent;
  out += '>';
  out += line_break;
  if (!value_.empty()) {
    out.append(inner_indent, '\t');
    AppendEscapedEntities(out, value_);
    out += line_break;
  }
  for (const auto& child : tags_) child->AppendXMLText(out, level + 1);
  out.append(inner_indent, '\t');
  out += "</";
  out += name_;
  out += ">\r\n";
}

}  // namespace sw::ui
