/*
 * Holds one attribute's name and value and writes it as a leading space, the name, an equals sign
 * and the value in double quotes, so a tag can append it straight after its own name.
 */
#include "engine/ui/xml_attribute.h"

#include <utility>

namespace sw::ui {

TKepParserAttribute::TKepParserAttribute(std::string name, std::string value)
    : name_(std::move(name)), value_(std::move(value)) {}

void TKepParserAttribute::SetValue(std::string value) {
  value_ = std::move(value);
}

std::string TKepParserAttribute::GetText() const {
  std::string text;
  AppendText(text);
  return text;
}

void TKepParserAttribute::AppendText(std::string& out) const {
  out += ' ';
  out += name_;
  out += "=\"";
  out += value_;
  out += '"';
}

}  // namespace sw::ui
