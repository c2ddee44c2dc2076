// The XML reader and writer on a 1 MB interface-style document, side by side with pugixml
// on the same bytes. Compare the bytes_per_second of each pair.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "engine/core/xml_parser.h"

namespace {

// Objects with a class attribute and one property element each, as interface files hold them.
std::string MakeInterfaceDocument(std::size_t target_size) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<KepInterface Version=\"1.08\">\r\n";
  // Whole objects are appended until the text reaches the target, so the result runs slightly past
  // it, plus the closing tag.
  for (int i = 0; text.size() < target_size; ++i) {
    // Labels go twenty to a form: labels 0 to 19 name WForm0 as parent, 20 to 39 WForm1.
    const std::string form = "WForm" + std::to_string(i / 20);
    const std::string name = form + "_LLabel" + std::to_string(i);
    text += "\t<o c=\"TKepLabel\">\r\n";
    text += "\t\t<p n=\"Name\">" + name + "</p>\r\n";
    text += "\t\t<p n=\"ParentName\">" + form + "</p>\r\n";
    text += "\t\t<p n=\"Left\">" + std::to_string(i % 800) + "</p>\r\n";
    text += "\t\t<p n=\"Top\">" + std::to_string(i % 600) + "</p>\r\n";
    text += "\t\t<p n=\"Width\">120</p>\r\n\t\t<p n=\"Height\">24</p>\r\n";
    text += "\t\t<p n=\"Font\">Artistik</p>\r\n\t\t<p n=\"Visible\">true</p>\r\n";
    // The caption carries an &amp; entity, so both readers also decode an entity in every object.
    text +=
        "\t\t<p n=\"Caption\">Stars &amp; threads of light, line " + std::to_string(i) + "</p>\r\n";
    text += "\t\t<p n=\"OnMouseUp\">PlaySound(click); ShowForm(" + form + ")</p>\r\n";
    text += "\t</o>\r\n";
  }
  return text + "</KepInterface>\r\n";
}

const std::string& Document() {
  // 1 << 20 is 1,048,576 bytes; built once on first use and shared by all four benchmarks, outside
  // their timed loops.
  static const std::string document = MakeInterfaceDocument(1 << 20);
  return document;
}

void BM_XmlParserLoad(benchmark::State& state) {
  const std::string& document = Document();
  for (auto _ : state) {
    sw::core::XmlParser parser;
    parser.LoadFromText(document);
    benchmark::DoNotOptimize(parser.LastTag());
  }
  // Bytes are the input size in every benchmark here, so the bytes_per_second of each reader and
  // its pugixml counterpart measure the same document.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
}
BENCHMARK(BM_XmlParserLoad)->Unit(benchmark::kMillisecond);

void BM_PugixmlLoad(benchmark::State& state) {
  const std::string& document = Document();
  for (auto _ : state) {
    pugi::xml_document parsed;
    // A failed parse marks the run failed instead of timing an empty document.
    if (!parsed.load_buffer(document.data(), document.size())) state.SkipWithError("parse");
    benchmark::DoNotOptimize(parsed.last_child());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
}
BENCHMARK(BM_PugixmlLoad)->Unit(benchmark::kMillisecond);

void BM_XmlParserSave(benchmark::State& state) {
  sw::core::XmlParser parser;
  // Parsed once outside the loop; each pass writes the whole tree to a fresh stream.
  parser.LoadFromText(Document());
  for (auto _ : state) {
    std::ostringstream out;
    parser.SaveToStream(out);
    benchmark::DoNotOptimize(out.tellp());
  }
  // The rate uses the source document's size, not the written text's, so it matches the measure of
  // BM_PugixmlSave.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}
BENCHMARK(BM_XmlParserSave)->Unit(benchmark::kMillisecond);

void BM_PugixmlSave(benchmark::State& state) {
  pugi::xml_document parsed;
  parsed.load_buffer(Document().data(), Document().size());
  for (auto _ : state) {
    std::ostringstream out;
    parsed.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    benchmark::DoNotOptimize(out.tellp());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}
BENCHMARK(BM_PugixmlSave)->Unit(benchmark::kMillisecond);

}  // namespace
