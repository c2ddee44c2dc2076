// One attribute of an XML tag. Its value is kept raw: no entity is decoded or encoded.
#pragma once

#include <string>

namespace sw::core {

class XmlAttribute {
 public:
  XmlAttribute(std::string name, std::string value);

  const std::string& Name() const { return name_; }
  const std::string& Value() const { return value_; }
  void SetValue(std::string value);

  // The attribute as written inside a tag: a blank, the name, =, the value in double quotes.
  std::string GetText() const;
  void AppendText(std::string& out) const;

 private:
  std::string name_;
  std::string value_;
};

}  // namespace sw::core
