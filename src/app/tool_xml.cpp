// starweave-tool xml, xml-query and random: look at data files the way the game reads them,
// and replay the game's random sequence.
#include <charconv>
#include <cstdint>
#include <iostream>
#include <string>

#include "app/tool_commands.h"
#include "engine/core/random.h"
#include "engine/core/xml_parser.h"

namespace sw::tool {

namespace {
uint32_t ParseUnsigned(const std::string& text, const char* what) {
  uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    throw UsageError(std::string(what) + " must be a whole number from 0 to 4294967295");
  }
  return value;
}

// Writes the file back as the game would save it; the syntax faults the reader recovered
// from go to stderr.
int RunXml(const ToolArgs& args) {
  if (args.size() != 1) throw UsageError("expects one file");
  core::XmlParser parser;
  parser.LoadFromFile(args[0]);
  for (const std::string& fault : parser.Faults()) std::cerr << fault << '\n';
  parser.SaveToStream(std::cout);
  std::cout.flush();
  return 0;
}

int RunXmlQuery(const ToolArgs& args) {
  if (args.size() != 2) throw UsageError("expects a file and a query");
  core::XmlParser parser;
  parser.LoadFromFile(args[0]);
  const core::XmlTag* found = parser.FindTagByQuery(args[1]);
  if (found == nullptr) return 1;
  std::cout << found->Value() << '\n';
  return 0;
}

int RunRandom(const ToolArgs& args) {
  if (args.size() != 3) throw UsageError("expects a seed, a bound and a count");
  core::RandomGenerator random(ParseUnsigned(args[0], "SEED"));
  const uint32_t bound = ParseUnsigned(args[1], "N");
  const uint32_t count = ParseUnsigned(args[2], "COUNT");
  std::string line;
  for (uint32_t i = 0; i < count; ++i) {
    line = std::to_string(random.Random(bound));
    line += '\n';
    std::cout << line;
  }
  std::cout.flush();
  return std::cout ? 0 : 1;
}

const ToolCommandRegistration kXml({"xml", "FILE", RunXml});
const ToolCommandRegistration kXmlQuery({"xml-query", "FILE QUERY", RunXmlQuery});
const ToolCommandRegistration kRandom({"random", "SEED N COUNT", RunRandom});
}  // namespace

}  // namespace sw::tool
