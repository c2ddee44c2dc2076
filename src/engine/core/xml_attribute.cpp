/*
 * Holds one name and value pair and writes it out; GetText builds on AppendText, so both give the
 * same bytes, and AppendText lets a tag writer extend one string.
 */
#include "engine/core/xml_attribute.h"

#include <utility>

namespace sw::core {

XmlAttribute::XmlAttribute(std::string name, std::string value)
    : name_(std::move(name)), value_(std::move(value)) {}

void XmlAttribute::SetValue(std::string value) {
  value_ = std::move(value);
}

std::string XmlAttribute::GetText() const {
  std::string text;
  AppendText(text);
  return text;
}

void XmlAttribute::AppendText(std::string& out) const {
  out += ' ';
  out += name_;
  out += "=\"";
  out += value_;
  out += '"';
}

}  // namespace sw::core
