// An INI-style settings file: [sections] of key=value lines. Section and key names compare
// without regard to case; a rewrite keeps every other line as the user left it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sw::platform {

class IniFile {
 public:
  // A missing file reads as empty; other failures throw std::runtime_error.
  static IniFile Load(const std::filesystem::path& path);
  static IniFile Parse(const std::string& text);

  bool HasKey(const std::string& section, const std::string& key) const;
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& fallback) const;
  // The fallback also stands for a value that is not a whole number.
  int ReadInteger(const std::string& section, const std::string& key, int fallback) const;

  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);

  std::string Text() const;  // lines end with CR LF
  void Save(const std::filesystem::path& path) const;

 private:
  // Index of the line holding the key, or -1. Keys before the first section are not in any.
  int FindKeyLine(const std::string& section, const std::string& key) const;
  int FindSectionLine(const std::string& section) const;

  std::vector<std::string> lines_;
};

}  // namespace sw::platform
