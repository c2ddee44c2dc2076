/*
 * Keeps an INI file as its raw lines, so saving keeps comments, order and unknown lines. Every
 * lookup rescans the lines, matching section and key names case-insensitively after trimming
 * spaces and tabs. A write replaces a key's line, adds the key at the end of its section, or
 * appends a new section at the end of the file. Save joins the lines with CRLF and writes them
 * through WriteFileAtomically.
 */
#include "platform/ini_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/safe_file.h"

namespace sw::platform {

namespace {

// Trims only spaces and tabs; a line made only of them gives "".
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The section name when the line is a section header.
bool SectionName(const std::string& line, std::string* name) {
  const std::string trimmed = Trim(line);
  // Needs at least the two brackets; the name inside is trimmed, e.g. "[ Options ]" gives
  // "Options".
  if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') return false;
  *name = Trim(trimmed.substr(1, trimmed.size() - 2));
  return true;
}

// Lines without '=' and lines starting with ';' after trimming are not keys; the key is the text
// before the first '=', e.g. "a = b=c" gives "a".
bool KeyName(const std::string& line, std::string* key) {
  const auto equals = line.find('=');
  if (equals == std::string::npos) return false;
  const std::string trimmed = Trim(line);
  if (trimmed.empty() || trimmed[0] == ';') return false;
  *key = Trim(line.substr(0, equals));
  return true;
}

}  // namespace

IniFile IniFile::Load(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    // A missing file gives an empty IniFile; a file that exists but cannot be opened throws.
    if (!std::filesystem::exists(path)) return IniFile();
    throw std::runtime_error("Cannot open file " + path.string());
  }
  std::stringstream text;
  text << file.rdbuf();
  return Parse(text.str());
}

IniFile IniFile::Parse(const std::string& text) {
  IniFile ini;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) {
    // The CR of CRLF endings is stripped here; Text writes CRLF back.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ini.lines_.push_back(line);
  }
  return ini;
}

int IniFile::FindSectionLine(const std::string& section) const {
  std::string name;
  for (size_t i = 0; i < lines_.size(); ++i) {
    // The first matching header wins, so keys in a later section of the same name are never found.
    if (SectionName(lines_[i], &name) && SameName(name, section)) return static_cast<int>(i);
  }
  return -1;
}

int IniFile::FindKeyLine(const std::string& section, const std::string& key) const {
  const int header = FindSectionLine(section);
  if (header < 0) return -1;
  std::string name;
  for (size_t i = static_cast<size_t>(header) + 1; i < lines_.size(); ++i) {
    // The search stops at the next header, so a key belongs only to the section above it.
    if (SectionName(lines_[i], &name)) break;
    if (KeyName(lines_[i], &name) && SameName(name, key)) return static_cast<int>(i);
  }
  return -1;
}

bool IniFile::HasKey(const std::string& section, const std::string& key) const {
  return FindKeyLine(section, key) >= 0;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
  const int line = FindKeyLine(section, key);
  if (line < 0) return fallback;
  const std::string& text = lines_[static_cast<size_t>(line)];
  // The value is everything after the first '=', trimmed, e.g. "Speed = 3 " gives "3".
  return Trim(text.substr(text.find('=') + 1));
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int fallback) const {
  const std::string text = ReadString(section, key, "");
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be a number: "", "12x", "+5" and values beyond int range all give the
  // fallback.
  if (text.empty() || ec != std::errc() || ptr != end) return fallback;
  return value;
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  const int line = FindKeyLine(section, key);
  if (line >= 0) {
    // The whole line is replaced with the caller's spelling of the key and no spaces, so the old
    // spacing is lost.
    lines_[static_cast<size_t>(line)] = key + "=" + value;
    return;
  }
  int header = FindSectionLine(section);
  if (header < 0) {
    // A new section goes at the very end, with no blank line before it.
    lines_.push_back("[" + section + "]");
    lines_.push_back(key + "=" + value);
    return;
  }
  // After the last key line of the section, before any blank lines that close it.
  size_t insert = static_cast<size_t>(header) + 1;
  std::string name;
  for (size_t i = insert; i < lines_.size() && !SectionName(lines_[i], &name); ++i) {
    // insert ends up after the last non-blank line before the next header, e.g. header 0, key 1,
    // blank 2, header 3 give insert 2.
    if (!Trim(lines_[i]).empty()) insert = i + 1;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert), key + "=" + value);
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

std::string IniFile::Text() const {
  std::string text;
  // Every line, the last one included, ends in CRLF.
  for (const std::string& line : lines_) text += line + "\r\n";
  return text;
}

void IniFile::Save(const std::filesystem::path& path) const {
  WriteFileAtomically(path, Text());
}

}  // namespace sw::platform
