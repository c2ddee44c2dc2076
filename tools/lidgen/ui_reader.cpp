/*
 * Line-by-line reader that turns .ui text into one shared Interface. Read splits the text into
 * lines, strips a trailing CR and the indent, and passes each line to ReadLine; ReadLine first
 * pops every block at this indent or deeper, so blocks_.back() is the enclosing block, then sends
 * header lines to ReadHeader and all other lines to ReadProperty. interface_, styles_, defined_at_
 * and the version last across Read calls, so names must be unique over all files and styles are
 * seen by later files; blocks_ restarts with each file. Each error goes through Fail, which throws
 * with the current file and line.
 */
#include "ui_reader.h"

#include <algorithm>
#include <array>

namespace sw::content {

namespace {

// Parent name of every window; a parent equal to this marks an object as a window.
constexpr std::string_view kScreen = "Screen";

// The classes the interface engine makes; the defaults object is written from the defaults
// blocks.
constexpr std::array<std::string_view, 12> kClasses = {
    "TKepForm",        "TKepTabForm",   "TKepLabel",  "TKepCheckBox",
    "TKepRadioButton", "TKepEdit",      "TKepSlider", "TKepGrid",
    "TKepProgressBar", "TKepRichLabel", "TKepHint",   "TKepMoving"};

bool IsClass(std::string_view name) {
  return std::find(kClasses.begin(), kClasses.end(), name) != kClasses.end();
}

bool IsForm(std::string_view class_name) {
  return class_name == "TKepForm" || class_name == "TKepTabForm";
}

// ASCII letters, digits and underscore only; an empty name is refused.
bool IsPlainName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::string_view TrimBlanks(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // Only spaces are trimmed; tabs and other blanks stay in the text.
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = s.find_first_not_of(' ', at)) != std::string_view::npos) {
    // find gives npos for the last word; min clips it to the line's end.
    const std::size_t end = std::min(s.find(' ', at), s.size());
    words.emplace_back(s.substr(at, end - at));
    at = end;
  }
  return words;
}

}  // namespace

void UiReader::Read(std::string_view text, const std::string& file) {
  file_ = file;
  line_number_ = 0;
  blocks_.clear();
  while (!text.empty()) {
    // A last line with no newline is still read.
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    ++line_number_;
    if (line.ends_with('\r')) line.remove_suffix(1);
    // A line of only spaces gets indent equal to its size and is then skipped as empty.
    const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
    // Refused when the first character after any leading spaces is a tab.
    if (indent < line.size() && line[indent] == '\t') Fail("indent with spaces, not tabs");
    line.remove_prefix(indent);
    // '#' comments are recognised only at the start of a line here; trailing comments are cut only
    // on header lines.
    if (line.empty() || line.starts_with('#')) continue;
    ReadLine(line, static_cast<int>(indent));
  }
}

const Interface& UiReader::Result() const {
  // At least one file read so far must have given a version line.
  if (interface_.version.empty()) throw UiError("no source has a version line");
  return interface_;
}

void UiReader::ReadLine(std::string_view line, int indent) {
  while (!blocks_.empty() && blocks_.back().indent >= indent) blocks_.pop_back();
  // With no space the whole line is the keyword.
  const std::string_view keyword = line.substr(0, line.find(' '));
  if (keyword == "version" || keyword == "defaults" || keyword == "style" || keyword == "window" ||
      keyword == "object") {
    // Only header lines lose a trailing '#' comment; property values keep any '#'.
    ReadHeader(Words(line.substr(0, line.find('#'))), indent);
  } else {
    ReadProperty(line);
  }
}

void UiReader::ReadHeader(const std::vector<std::string>& words, int indent) {
  const std::string& keyword = words[0];
  // Only object lines may be indented; every other header starts at column 0.
  if (keyword != "object" && indent != 0) Fail(keyword + " lines start at the left edge");
  if (keyword == "version") {
    if (words.size() != 2) Fail("version needs one value");
    // Each file may repeat the version but must agree with the last one seen; version_at_ then
    // moves to this line.
    if (!interface_.version.empty() && interface_.version != words[1]) {
      Fail("version " + words[1] + " differs from " + interface_.version + " at " + version_at_);
    }
    interface_.version = words[1];
    version_at_ = Here();
  } else if (keyword == "defaults") {
    if (words.size() != 2) Fail("defaults needs one class");
    if (!IsClass(words[1])) Fail("unknown class '" + words[1] + "'");
    // The object index is unused in a defaults block and set to 0.
    blocks_.push_back({indent, BlockKind::kDefaults, words[1], 0, {}});
  } else if (keyword == "style") {
    if (words.size() != 3) Fail("style needs a name and a class");
    // A style may not share a class's name, so AddObject's style lookup can never hide a class.
    if (!IsPlainName(words[1]) || IsClass(words[1])) Fail("'" + words[1] + "' cannot name a style");
    if (!IsClass(words[2])) Fail("unknown class '" + words[2] + "'");
    Define(words[1], "style");
    // The style's entry is created here; its properties come from the lines indented under it.
    styles_[words[1]].class_name = words[2];
    blocks_.push_back({indent, BlockKind::kStyle, words[1], 0, {}});
  } else if (keyword == "window") {
    if (words.size() != 3) Fail("window needs a name and a class");
    if (words[1] == kScreen) Fail("Screen is the parent of the windows, not a window");
    AddObject(words[2], words[1], std::string(kScreen), indent);
  } else {
    if (words.size() != 3) Fail("object needs a name and a class");
    // Objects nest only inside object blocks, that is windows or objects.
    if (blocks_.empty() || blocks_.back().kind != BlockKind::kObject) {
      Fail("an object must lie inside a window");
    }
    const UiObject& parent = interface_.objects[blocks_.back().object];
    // Any window may hold objects; below a window only TKepForm and TKepTabForm may.
    if (parent.parent != kScreen && !IsForm(parent.class_name)) {
      Fail("only windows and forms hold objects; " + parent.name + " is a " + parent.class_name);
    }
    if (!IsPlainName(words[1])) Fail("'" + words[1] + "' is not a plain name");
    // The full name is the parent's full name, '_', then the local name, so WTitle_TFPlay_BGo.
    AddObject(words[2], parent.name + '_' + words[1], parent.name, indent);
  }
}

void UiReader::AddObject(const std::string& class_or_style, std::string name, std::string parent,
                         int indent) {
  // Checks window names; object names were checked before being joined and stay plain.
  if (!IsPlainName(name)) Fail("'" + name + "' is not a plain name");
  UiObject object{class_or_style, std::move(name), std::move(parent), {}};
  // A style's class and properties are copied when the object is made; property lines under the
  // object then override or extend them.
  if (const auto style = styles_.find(class_or_style); style != styles_.end()) {
    object.class_name = style->second.class_name;
    object.properties = style->second.properties;
  } else if (!IsClass(class_or_style)) {
    Fail("unknown class or style '" + class_or_style + "'");
  }
  Define(object.name, "object name");
  // size() before the push_back is the index the new object will have.
  blocks_.push_back({indent, BlockKind::kObject, object.name, interface_.objects.size(), {}});
  interface_.objects.push_back(std::move(object));
}

void UiReader::ReadProperty(std::string_view line) {
  const std::size_t equals = line.find('=');
  // min maps a missing '=' to the whole line so the substring stays valid.
  const std::string name(TrimBlanks(line.substr(0, std::min(equals, line.size()))));
  if (equals == std::string_view::npos || !IsPlainName(name)) {
    Fail(
        "cannot read this line; expected 'Property = value' or a version, defaults, style, "
        "window or object line");
  }
  const std::string value(TrimBlanks(line.substr(equals + 1)));
  // Read removes only one trailing CR, so a CR inside the line reaches this check.
  if (value.find('\r') != std::string::npos) Fail("a value cannot hold a line break");
  if (std::any_of(value.begin(), value.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
    Fail("a value cannot hold control characters");
  }
  if (blocks_.empty()) Fail(name + " lies outside any window, style or defaults block");
  Block& block = blocks_.back();
  // Default properties skip the per-block check; Define on "class;name" refuses repeats across
  // every defaults block and file.
  if (block.kind == BlockKind::kDefaults) return AddDefault(block.name, {name, value});
  if (name == "Name" || name == "ParentName") Fail(name + " comes from the object line");
  // set_here is per block: a name set twice in one block fails, but an object may replace a value
  // its style gave.
  if (!block.set_here.insert(name).second) Fail(name + " is set twice in " + block.name);
  std::vector<UiProperty>& properties = block.kind == BlockKind::kStyle
                                            ? styles_[block.name].properties
                                            : interface_.objects[block.object].properties;
  // A window header may not set Visible to True.
  if (block.kind == BlockKind::kObject && interface_.objects[block.object].parent == kScreen &&
      name == "Visible" && value == "True") {
    Fail("windows stay hidden until the game shows them");
  }
  // A replaced value keeps the style's position; new names are appended.
  const auto taken = std::find_if(properties.begin(), properties.end(),
                                  [&](const UiProperty& p) { return p.first == name; });
  if (taken != properties.end()) {
    taken->second = value;
  } else {
    properties.emplace_back(name, value);
  }
}

void UiReader::AddDefault(const std::string& class_name, UiProperty property) {
  // ';' separates the three fields of a DefLine, so the value may not contain it.
  if (property.second.find(';') != std::string::npos) Fail("a default's value cannot hold ';'");
  Define(class_name + ';' + property.first, "default");
  interface_.defaults.push_back({class_name, std::move(property)});
}

void UiReader::Define(const std::string& name, const std::string& what) {
  // emplace keeps the first place; objects, styles and defaults share one table, so an object may
  // not reuse a style's name.
  const auto [first, added] = defined_at_.emplace(name, Here());
  if (!added) Fail("duplicate " + what + " " + name + " (first at " + first->second + ")");
}

void UiReader::Fail(const std::string& message) const {
  throw UiError(Here() + ": " + message);
}

// The line number is that of the line being read, as Read counts it.
std::string UiReader::Here() const {
  return file_ + ':' + std::to_string(line_number_);
}

}  // namespace sw::content
