// One element of an XML document: name, text, attributes and child tags, owned as a tree.
// Names and values compare case-sensitively, byte for byte; text is 8-bit and passes through
// undecoded apart from the five entities of element text.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/xml_attribute.h"

namespace sw::core {

class XmlTag {
 public:
  using TagList = std::vector<std::unique_ptr<XmlTag>>;
  // Pointers to attributes stay valid until the tag's attribute list changes.
  using AttributeList = std::vector<XmlAttribute>;

  explicit XmlTag(std::string name = {}, XmlTag* parent = nullptr, std::string value = {});
  virtual ~XmlTag();
  XmlTag(const XmlTag&) = delete;
  XmlTag& operator=(const XmlTag&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Value() const { return value_; }
  const TagList& Tags() const { return tags_; }
  const AttributeList& Attributes() const { return attributes_; }
  const XmlTag* Parent() const { return parent_; }
  XmlTag* Parent() { return parent_; }

  void SetName(std::string name);
  void SetValue(std::string value);
  XmlAttribute& AddAttribute(std::string name, std::string value);
  XmlTag& AddTag(std::string name, std::string value = {});

  // The last child; none when the tag has no children.
  const XmlTag* LastTag() const;
  XmlTag* LastTag();
  // By zero-based index; none when the index is negative or not below the count.
  const XmlTag* GetTag(int index) const;
  XmlTag* GetTag(int index);
  const XmlAttribute* GetAttribute(int index) const;
  XmlAttribute* GetAttribute(int index);

  // The first direct child or attribute with that name; none if there is none.
  const XmlTag* FindTag(std::string_view name) const;
  XmlTag* FindTag(std::string_view name);
  const XmlAttribute* FindAttribute(std::string_view name) const;
  XmlAttribute* FindAttribute(std::string_view name);
  // Depth-first in document order over all descendants.
  const XmlTag* FindTagDeep(std::string_view name) const;
  XmlTag* FindTagDeep(std::string_view name);

  // Query: name, then [index], then "value", each optional (a[0]"1"). The first attribute at
  // or after the index whose name and value both match; an index fixes the search to one.
  const XmlAttribute* FindAttributeByQuery(std::string_view query) const;
  XmlAttribute* FindAttributeByQuery(std::string_view query);
  // Query: name, then (attribute query), then [index], then "value" for the child's text,
  // each optional: o(c"TKepDefaults") is the first child o with attribute c="TKepDefaults".
  const XmlTag* FindTagByQuery(std::string_view query) const;
  XmlTag* FindTagByQuery(std::string_view query);

  // An index out of range does nothing.
  void DeleteTag(int index);
  void ClearTags();
  void ClearAttributes();

  // Deep copy of name, value, attributes and children; the parent stays. None does nothing.
  // The source may be this tag or one inside it.
  void Assign(const XmlTag* source);

  // Parses a start-tag text (name and attributes) into a new last child. A syntax fault ends
  // the attributes there and the child stays; the fault's text is returned (empty when the
  // text was whole).
  std::string AddTagByString(std::string_view text);

  // The element as indented text with CR LF line ends; `level` tabs before its opening tag.
  std::string GetXMLText(int level) const;
  void AppendXMLText(std::string& out, int level) const;

 private:
  std::string name_;
  std::string value_;
  TagList tags_;
  AttributeList attributes_;
  XmlTag* parent_;
};

}  // namespace sw::core
