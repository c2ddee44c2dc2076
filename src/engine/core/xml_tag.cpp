/*
 * Holds an XML element tree in which each tag owns its children through unique_ptr and its
 * attributes by value, and each child keeps a raw pointer to its parent. Lookups by index and name
 * return null when nothing fits. Each non-const overload calls the const one and casts the result.
 * Assign deep-copies through CopyContent, and AppendXMLText writes the subtree recursively with
 * tabs and CR LF.
 */
#include "engine/core/xml_tag.h"

#include <utility>

#include "engine/core/xml_text.h"

namespace sw::core {

namespace {
// Text below this length sits on the line of its tags.
constexpr std::size_t kInlineTextLimit = 80;

bool InRange(int index, std::size_t count) {
  // A negative index is rejected before the cast, so -1 never wraps into a large unsigned value.
  return index >= 0 && static_cast<std::size_t>(index) < count;
}

void CopyContent(const XmlTag& source, XmlTag& target) {
  for (const XmlAttribute& attribute : source.Attributes()) {
    target.AddAttribute(attribute.Name(), attribute.Value());
  }
  for (const auto& child : source.Tags()) {
    // Children are created through AddTag on the target, so the parent of each copy is the copied
    // tag, not the source's.
    CopyContent(*child, target.AddTag(child->Name(), child->Value()));
  }
}
}  // namespace

XmlTag::XmlTag(std::string name, XmlTag* parent, std::string value)
    : name_(std::move(name)), value_(std::move(value)), parent_(parent) {}

XmlTag::~XmlTag() = default;

void XmlTag::SetName(std::string name) {
  name_ = std::move(name);
}

void XmlTag::SetValue(std::string value) {
  value_ = std::move(value);
}

XmlAttribute& XmlTag::AddAttribute(std::string name, std::string value) {
  return attributes_.emplace_back(std::move(name), std::move(value));
}

XmlTag& XmlTag::AddTag(std::string name, std::string value) {
  // The vector holds pointers, so growing it moves no tag and the parent pointers of existing
  // children stay valid.
  return *tags_.emplace_back(std::make_unique<XmlTag>(std::move(name), this, std::move(value)));
}

const XmlTag* XmlTag::LastTag() const {
  return tags_.empty() ? nullptr : tags_.back().get();
}

XmlTag* XmlTag::LastTag() {
  return const_cast<XmlTag*>(std::as_const(*this).LastTag());
}

const XmlTag* XmlTag::GetTag(int index) const {
  return InRange(index, tags_.size()) ? tags_[static_cast<std::size_t>(index)].get() : nullptr;
}

XmlTag* XmlTag::GetTag(int index) {
  return const_cast<XmlTag*>(std::as_const(*this).GetTag(index));
}

const XmlAttribute* XmlTag::GetAttribute(int index) const {
  return InRange(index, attributes_.size()) ? &attributes_[static_cast<std::size_t>(index)]
                                            : nullptr;
}

XmlAttribute* XmlTag::GetAttribute(int index) {
  return const_cast<XmlAttribute*>(std::as_const(*this).GetAttribute(index));
}

const XmlTag* XmlTag::FindTag(std::string_view name) const {
  for (const auto& child : tags_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

XmlTag* XmlTag::FindTag(std::string_view name) {
  return const_cast<XmlTag*>(std::as_const(*this).FindTag(name));
}

const XmlAttribute* XmlTag::FindAttribute(std::string_view name) const {
  for (const XmlAttribute& attribute : attributes_) {
    if (attribute.Name() == name) return &attribute;
  }
  return nullptr;
}

XmlAttribute* XmlTag::FindAttribute(std::string_view name) {
  return const_cast<XmlAttribute*>(std::as_const(*this).FindAttribute(name));
}

const XmlTag* XmlTag::FindTagDeep(std::string_view name) const {
  for (const auto& child : tags_) {
    if (child->name_ == name) return child.get();
    // Each child is checked before its own descendants, and those before the next sibling. With
    // children A (holding X) and X, the X inside A is found.
    if (const XmlTag* found = child->FindTagDeep(name)) return found;
  }
  return nullptr;
}

XmlTag* XmlTag::FindTagDeep(std::string_view name) {
  return const_cast<XmlTag*>(std::as_const(*this).FindTagDeep(name));
}

void XmlTag::DeleteTag(int index) {
  // Erasing destroys the child's whole subtree and moves later children down by one index.
  if (InRange(index, tags_.size())) tags_.erase(tags_.begin() + index);
}

void XmlTag::ClearTags() {
  tags_.clear();
}

void XmlTag::ClearAttributes() {
  attributes_.clear();
}

void XmlTag::Assign(const XmlTag* source) {
  if (source == nullptr) return;
  // Copy first: the source may be this tag or lie inside it and die with the old content.
  XmlTag copy(source->name_, nullptr, source->value_);
  CopyContent(*source, copy);
  name_ = std::move(copy.name_);
  value_ = std::move(copy.value_);
  attributes_ = std::move(copy.attributes_);
  // Replacing tags_ destroys the old children, which may include the source, so from here on only
  // the copy is used.
  tags_ = std::move(copy.tags_);
  // The moved children still name the copy as their parent. Only direct children need resetting,
  // because deeper tags keep their own parents, which did not move.
  for (const auto& child : tags_) child->parent_ = this;
}

std::string XmlTag::GetXMLText(int level) const {
  std::string text;
  AppendXMLText(text, level);
  return text;
}

void XmlTag::AppendXMLText(std::string& out, int level) const {
  // A negative level writes no tabs.
  const std::size_t indent = level > 0 ? static_cast<std::size_t>(level) : 0;
  out.append(indent, '\t');
  out += '<';
  out += name_;
  for (const XmlAttribute& attribute : attributes_) attribute.AppendText(out);
  // A tag with no text and no children is written as a self-closing tag such as "<a />".
  if (tags_.empty() && value_.empty()) {
    out += " />\r\n";
    return;
  }
  // At level 1, the value "hi" gives "\t<a>hi</a>\r\n". A value of 80 bytes or more, or no value,
  // puts the text and the closing tag on their own lines at the tag's own indent.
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

}  // namespace sw::core
