/*
 * Loads a document as text, has ScanTypifiedItems split it into items whose first character gives
 * their kind, and builds the tag tree under this root by walking those items with a current tag
 * and a depth. Scan errors and per-tag errors become entries in faults_, while the size and depth
 * limits throw. The scanned items stay in scanned_ until Lines asks for them as strings; saving
 * writes the tree back as text, splits it into lines_ and writes each line with CR LF.
 */
#include "engine/core/xml_parser.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <istream>
#include <ostream>

#include "engine/core/xml_error.h"
#include "engine/core/xml_text.h"

namespace sw::core {

namespace {
// Every load starts the root with this name; SaveToLines writes a head only when the root is named
// kHeadName instead.
constexpr std::string_view kRootName = "root";
constexpr std::string_view kHeadName = "xml";

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t position = 0;
  while (position < text.size()) {
    // CR, LF and CR LF each end a line, and a break at the very end adds no empty line: "a\r\nb\n"
    // gives "a" and "b", while "a\n\nb" keeps an empty middle line.
    const std::size_t end = std::min(text.find_first_of("\r\n", position), text.size());
    lines.emplace_back(text.substr(position, end - position));
    position = end + 1;
    if (end < text.size() && text[end] == '\r' && position < text.size() &&
        text[position] == '\n') {
      ++position;
    }
  }
  return lines;
}

void CheckDocumentSize(std::size_t size) {
  if (size > XmlParser::kMaxDocumentBytes) {
    throw XmlError("[TKepParser.Load] Document larger than " +
                   std::to_string(XmlParser::kMaxDocumentBytes) + " bytes, refused!");
  }
}

// A name that the writer can give back as the same tag: not one that would read as a closing
// tag, a head, a comment or an empty element, nor one that loses bytes to trimming.
bool IsWritableTagName(std::string_view name) {
  return !name.empty() && Trim(name) == name && !name.starts_with('/') && !name.starts_with('?') &&
         !name.starts_with("!--") && !name.ends_with('/');
}
}  // namespace

XmlParser::XmlParser() : XmlTag(std::string(kRootName)) {}

void XmlParser::LoadFromFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw XmlError("Cannot open file \"" + path.string() + "\".");
  LoadFromStream(file);
}

void XmlParser::LoadFromStream(std::istream& stream) {
  std::string text;
  std::array<char, 65536> buffer;
  // read fails on the last, short chunk, so gcount keeps that chunk; the size check inside the
  // loop stops reading once the text grows past the limit.
  while (stream.read(buffer.data(), buffer.size()) || stream.gcount() > 0) {
    text.append(buffer.data(), static_cast<std::size_t>(stream.gcount()));
    CheckDocumentSize(text.size());
  }
  // Only badbit counts: reaching the end sets failbit as well, which is normal here.
  if (stream.bad()) throw XmlError("[TKepParser.LoadFromStream] Stream cannot be read!");
  LoadFromText(text);
}

void XmlParser::LoadFromText(std::string_view text) {
  CheckDocumentSize(text.size());
  // Faults are cleared here only, so BuildTree or MakeTypifiedLines called on their own add to the
  // faults of the last load.
  faults_.clear();
  ScanIntoLines(text);
  BuildTree();
}

std::vector<std::string>& XmlParser::Lines() {
  MakeLinesFromScan();
  return lines_;
}

const std::vector<std::string>& XmlParser::Lines() const {
  MakeLinesFromScan();
  return lines_;
}

void XmlParser::MakeLinesFromScan() const {
  // Runs once per scan: after the strings are made the scan is dropped, and BuildTree then reads
  // lines_ instead.
  if (!scanned_) return;
  lines_ = scanned_->ToLines();
  scanned_.reset();
}

void XmlParser::MakeTypifiedLines() {
  MakeLinesFromScan();
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines_[i];
  }
  ScanIntoLines(text);
}

void XmlParser::ScanIntoLines(std::string_view text) {
  lines_.clear();
  try {
    // A scan error is recorded instead of thrown; with lines_ also cleared, BuildTree then leaves
    // the root without children.
    scanned_ = ScanTypifiedItems(text);
  } catch (const XmlError& fault) {
    scanned_.reset();
    faults_.emplace_back(fault.what());
  }
}

void XmlParser::BuildTree() {
  ClearTags();
  ClearAttributes();
  // A load after one with an XML head must not write that head back.
  SetName(std::string(kRootName));
  SetValue({});
  BuildPosition position{this, 0};
  if (scanned_) {
    for (std::size_t i = 0; i < scanned_->Count(); ++i) BuildItem(scanned_->Item(i), position);
  } else {
    for (const std::string& line : lines_) BuildItem(line, position);
  }
}

void XmlParser::BuildItem(std::string_view line, BuildPosition& position) {
  if (line.empty()) return;
  const std::string_view content = line.substr(1);
  const char type = line.front();
  XmlTag*& current = position.current;
  if (type == kOpeningItem || type == kEmptyElementItem) {
    // Checked before adding, so an opening or empty element at depth 1000 is refused; the tree is
    // emptied first so a refused document leaves a bare root.
    if (position.depth >= kMaxTagDepth) {
      ClearTags();
      ClearAttributes();
      SetName(std::string(kRootName));
      throw XmlError("[TKepParser.BuildTree] Tags nested deeper than " +
                     std::to_string(kMaxTagDepth) + " levels, document refused!");
    }
    std::string fault = current->AddTagByString(content);
    if (!fault.empty()) faults_.push_back(std::move(fault));
    XmlTag* tag = current->LastTag();
    if (!IsWritableTagName(tag->Name())) {
      faults_.push_back("[TKepParser.BuildTree] Tag skipped, its name cannot be written back: \"" +
                        tag->Name() + "\".");
      // The skipped tag is the one just added, the last child, so its index is the child count
      // less one; current does not descend into it.
      current->DeleteTag(static_cast<int>(current->Tags().size()) - 1);
    } else if (type == kOpeningItem) {
      current = tag;
      ++position.depth;
    }
  } else if (type == kClosingItem) {
    // Closing names are not compared; one too many at the root is ignored.
    if (current != this) {
      current = current->Parent();
      --position.depth;
    }
  } else if (type == kTextItem) {
    current->SetValue(std::string(content));
  } else if (type == kHeadItem) {
    XmlTag head;
    // The head text is parsed with AddTagByString into a temporary tag, whose last child then
    // supplies the root's new content through Assign.
    std::string fault = head.AddTagByString(content);
    if (!fault.empty()) faults_.push_back(std::move(fault));
    // The head wipes what was read before it, so reading goes on at the root.
    Assign(head.LastTag());
    current = this;
    position.depth = 0;
  }
}

void XmlParser::SaveToLines() {
  std::string text;
  // A root named "xml", as after a load with a head, is written as a <?xml ...?> line carrying the
  // root's attributes.
  if (Name() == kHeadName) {
    text += "<?";
    text += Name();
    for (const XmlAttribute& attribute : Attributes()) attribute.AppendText(text);
    text += "?>\r\n";
  }
  for (const auto& child : Tags()) child->AppendXMLText(text, 0);
  // Dropping the scan makes Lines return the written lines rather than the last load's items.
  scanned_.reset();
  lines_ = SplitLines(text);
}

void XmlParser::SaveToStream(std::ostream& stream) {
  SaveToLines();
  for (const std::string& line : lines_) {
    stream.write(line.data(), static_cast<std::streamsize>(line.size()));
    stream.write("\r\n", 2);
  }
  if (!stream) throw XmlError("[TKepParser.SaveToStream] Stream cannot be written!");
}

}  // namespace sw::core
