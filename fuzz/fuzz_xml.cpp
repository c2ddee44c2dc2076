// The XML reader on any bytes: it must not crash, must stay within its limits, and what it
// writes must read back to the same text. The first line of the input also serves as a query.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/xml_error.h"
#include "engine/core/xml_parser.h"

namespace {
std::string Written(sw::core::XmlParser& parser) {
  parser.SaveToLines();
  std::string text;
  for (const std::string& line : parser.Lines()) text += line + "\r\n";
  return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  sw::core::XmlParser parser;
  try {
    parser.LoadFromText(input);
  } catch (const sw::core::XmlError&) {
    return 0;  // refused: nested too deep
  }
  parser.FindTagByQuery(input.substr(0, input.find('\n')));
  parser.FindTagDeep("a");

  const std::string first = Written(parser);
  sw::core::XmlParser again;
  again.LoadFromText(first);
  if (Written(again) != first) std::abort();
  return 0;
}
