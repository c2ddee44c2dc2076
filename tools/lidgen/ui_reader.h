// Reads .ui sources into one Interface. A source line it cannot take stops the reading with a
// UiError whose text starts with "file:line: ".
//
//   # a comment line; header lines may end in a comment too
//   version 1.08
//   defaults TKepLabel            each property becomes a DefLine "TKepLabel;Visible;True"
//     Visible = True
//   style GoldButton TKepLabel    properties an object takes when its class names the style
//     Picture = Button.png
//   window WTitle TKepForm        a window: parent Screen
//     Width = 800                 the value is everything after "=", trimmed
//     object BPlay GoldButton     WTitle_BPlay, parent WTitle, a label; its own
//       Caption = Action game     properties follow the style's or replace them
//     object TFPlay TKepTabForm   a form inside a window names its objects after itself:
//       object BGo TKepLabel      WTitle_TFPlay_BGo, parent WTitle_TFPlay
//
// Indentation (spaces only) nests; only windows and forms hold objects.
#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "interface.h"

namespace sw::content {

class UiError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class UiReader {
 public:
  // `file` names the source in messages.
  void Read(std::string_view text, const std::string& file);
  // Throws UiError when no source gave the version.
  const Interface& Result() const;

 private:
  struct Style {
    std::string class_name;
    std::vector<UiProperty> properties;
  };
  enum class BlockKind { kDefaults, kStyle, kObject };
  struct Block {
    int indent;
    BlockKind kind;
    std::string name;    // the class of defaults, the style's or the object's name
    std::size_t object;  // index into the interface's objects
    std::set<std::string> set_here;
  };

  void ReadLine(std::string_view line, int indent);
  void ReadHeader(const std::vector<std::string>& words, int indent);
  void ReadProperty(std::string_view line);
  void AddObject(const std::string& class_or_style, std::string name, std::string parent,
                 int indent);
  void AddDefault(const std::string& class_name, UiProperty property);
  void Define(const std::string& name, const std::string& what);
  [[noreturn]] void Fail(const std::string& message) const;
  std::string Here() const;

  Interface interface_;
  std::map<std::string, Style> styles_;
  std::map<std::string, std::string> defined_at_;  // names of objects, styles and defaults
  std::string version_at_;
  std::vector<Block> blocks_;
  std::string file_;
  int line_number_ = 0;
};

}  // namespace sw::content
