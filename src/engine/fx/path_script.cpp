// The path script language of motion paths: "Set", "Path" and "Ending" statements.
#include <cctype>
#include <string>

#include "engine/fx/number_text.h"
#include "engine/fx/piecewise_func.h"

namespace sw::fx {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char keeps bytes above 127 out of tolower as negative values.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower;
}

size_t FirstBlank(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    // Every byte up to and including space counts as a blank, control characters too.
    if (static_cast<unsigned char>(text[i]) <= ' ') return i;
  }
  return std::string_view::npos;
}

// A timing as written: a leading "+" makes it a speed, which is kept negated.
float ParseTiming(std::string_view text) {
  const std::string_view number = TrimBlanks(text);
  const double value = StrToFloat(number);
  // Example: "+2" gives -2, a speed of 2, while "2" gives 2, a timing.
  return static_cast<float>(!number.empty() && number[0] == '+' ? -value : value);
}

// "a" sets both values, "a,b" the first and the second.
void ParsePair(std::string_view text, float& first, float& second) {
  const size_t comma = text.find(',');
  first = static_cast<float>(StrToFloat(text.substr(0, comma)));
  // Example: "30" gives 30 and 30, while "30,45" gives 30 and 45.
  second = comma == std::string_view::npos ? first
                                           : static_cast<float>(StrToFloat(text.substr(comma + 1)));
}

// The text from `open` + 1 up to the closing character (or the end), and where to go on.
std::string_view Enclosed(std::string_view text, size_t open, char closing, size_t& next) {
  size_t close = text.find(closing, open + 1);
  // Without a closer the rest of the text is taken, and `next` lands past the end, which ends the
  // caller's scan.
  if (close == std::string_view::npos) close = text.size();
  next = close + 1;
  return text.substr(open + 1, close - open - 1);
}

}  // namespace

void PiecewiseFunc::SetScript(std::string_view script) {
  // Statements end with ";"; what follows the last one is not a statement.
  size_t start = 0;
  // Example: "Set linear; Path (0,0,0)(1,0,0); Ending loop" runs two statements, and "Ending loop"
  // is ignored because no ";" follows it.
  for (size_t end = script.find(';'); end != std::string_view::npos;
       end = script.find(';', start)) {
    RunStatement(TrimBlanks(script.substr(start, end - start)));
    start = end + 1;
  }
}

void PiecewiseFunc::RunStatement(std::string_view statement) {
  const size_t blank = FirstBlank(statement);
  // Keywords match in any case; an unknown keyword is skipped without error.
  const std::string keyword = Lower(statement.substr(0, blank));
  const std::string_view argument =
      blank == std::string_view::npos ? std::string_view() : TrimBlanks(statement.substr(blank));
  if (keyword == "set") {
    RunSet(argument);
  } else if (keyword == "path") {
    RunPath(argument);
  } else if (keyword == "ending") {
    RunEnding(argument);
  }
}

void PiecewiseFunc::RunSet(std::string_view argument) {
  const std::string setting = Lower(argument);
  if (setting == "bezier") {
    script_settings.path_mode = SegmentKind::Bezier;
    return;
  }
  if (setting == "linear") {
    script_settings.path_mode = SegmentKind::Linear;
    return;
  }
  const size_t blank = FirstBlank(setting);
  const std::string name = setting.substr(0, blank);
  // The number is cut from the unlowered argument at the same offset, which works because Lower
  // keeps the length.
  const std::string_view number =
      blank == std::string::npos ? std::string_view() : TrimBlanks(argument.substr(blank));
  // An unknown setting name is ignored.
  if (name == "timing") {
    script_settings.timing = ParseTiming(number);
  } else if (name == "firstangle") {
    script_settings.first_angle = static_cast<float>(StrToFloat(number));
  } else if (name == "secondangle") {
    script_settings.second_angle = static_cast<float>(StrToFloat(number));
  } else if (name == "poscorrectionfirst") {
    script_settings.first_correction = static_cast<float>(StrToFloat(number));
  } else if (name == "poscorrectionsecond") {
    script_settings.second_correction = static_cast<float>(StrToFloat(number));
  }
}

void PiecewiseFunc::RunPath(std::string_view argument) {
  std::vector<PathPoint> points;
  size_t i = 0;
  while (i < argument.size()) {
    const char ch = argument[i];
    if (ch == '(') {
      // Every point begins with its coordinates and starts from the current settings.
      points.push_back({StrToVect(Enclosed(argument, i, ')', i)), script_settings});
      continue;
    }
    // Text before the first "(" has no point to apply to and is skipped.
    if (points.empty()) {
      ++i;
      continue;
    }
    PathSettings& point = points.back().settings;
    if (ch == '[') {
      ParsePair(Enclosed(argument, i, ']', i), point.first_angle, point.second_angle);
    } else if (ch == '{') {
      ParsePair(Enclosed(argument, i, '}', i), point.first_correction, point.second_correction);
    } else if (ch == '"') {
      point.timing = ParseTiming(Enclosed(argument, i, '"', i));
    } else if (argument.substr(i, 2) == "..") {
      point.path_mode = SegmentKind::Bezier;
      i += 2;
    } else if (argument.substr(i, 2) == "--") {
      point.path_mode = SegmentKind::Linear;
      i += 2;
    } else {
      ++i;
    }
  }
  // The points go to SetPoints even when the list is empty.
  SetPoints(std::move(points));
}

void PiecewiseFunc::RunEnding(std::string_view argument) {
  const std::string ending = Lower(argument);
  if (ending == "loop") {
    ending_mode = PathEnding::Loop;
    return;
  }
  if (ending == "reverse") {
    ending_mode = PathEnding::Reverse;
    return;
  }
  // A word, then the vector the value keeps after the end; without a vector, nothing changes.
  const size_t word_end = ending.find_first_of(" (");
  if (word_end == std::string::npos || TrimBlanks(argument.substr(word_end)).empty()) return;
  // The vector is stored before the word is checked, so an unknown word with a vector still
  // changes ending_vector but not the mode.
  ending_vector = StrToVect(argument.substr(word_end));
  const std::string word = ending.substr(0, word_end);
  if (word == "reversestop") {
    ending_mode = PathEnding::ReverseStop;
  } else if (word == "stop") {
    ending_mode = PathEnding::Stop;
  }
}

}  // namespace sw::fx
