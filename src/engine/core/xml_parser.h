// The XML reader and writer of every data file: a document root holding the tag tree.
// Reading never fails on syntax: faults are caught, recorded in Faults() and the reader goes
// on. Only a document beyond the limits below is refused with an XmlError.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/xml_scan.h"
#include "engine/core/xml_tag.h"

namespace sw::core {

class XmlParser : public XmlTag {
 public:
  // The largest game file is well under a megabyte; this keeps a hostile file from taking
  // gigabytes of memory.
  static constexpr std::size_t kMaxDocumentBytes = 64 * 1024 * 1024;
  // Deepest element below the root; the game's files nest a handful of levels.
  static constexpr int kMaxTagDepth = 1000;

  XmlParser();

  // The document as text lines: the typified lines after a load, the written text after a save.
  std::vector<std::string>& Lines();
  const std::vector<std::string>& Lines() const;
  // Texts of the syntax faults that the last load caught and recovered from, in order.
  const std::vector<std::string>& Faults() const { return faults_; }

  // Line breaks CR, LF and CR LF all end a line. Throws XmlError when the file cannot be
  // read or the document is beyond the limits.
  void LoadFromFile(const std::filesystem::path& path);
  void LoadFromStream(std::istream& stream);
  void LoadFromText(std::string_view text);

  // Turns the raw text in Lines into typified lines; an unended comment or head leaves none.
  void MakeTypifiedLines();
  // Rebuilds the tree from the typified lines in Lines.
  void BuildTree();

  // Writes the tree into Lines: the XML head when the root is named "xml", then each child.
  void SaveToLines();
  // SaveToLines, then every line followed by CR LF.
  void SaveToStream(std::ostream& stream);

 private:
  struct BuildPosition {
    XmlTag* current;
    int depth;
  };

  void ScanIntoLines(std::string_view text);
  void BuildItem(std::string_view line, BuildPosition& position);
  void MakeLinesFromScan() const;

  // The typified lines of the last scan, made into the strings of Lines only when asked for.
  mutable std::optional<TypifiedItems> scanned_;
  mutable std::vector<std::string> lines_;
  std::vector<std::string> faults_;
};

}  // namespace sw::core
