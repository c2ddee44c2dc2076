/*
 * Turns the starweave command's argument list into a CommandLine and supplies the help text. Each
 * option either sets a flag or takes the next argument as its value. Numbers go through
 * ParseNumber, which refuses anything that is not a whole number inside the option's range, and
 * comma lists go through ParsePassList. After the loop, two cross-checks refuse options that need
 * another option. Every problem throws CommandLineError naming the option, so the first bad
 * argument ends parsing.
 */
#include "shell/command_line.h"

#include <charconv>
#include <limits>

namespace sw::shell {

namespace {

// The whole text must be consumed. "12x" stops at 'x' and is refused, and so is an empty text. A
// minus sign fails for unsigned types, and a value too large for Number fails with
// result_out_of_range. Anything outside [low, high] is refused as well.
template <typename Number>
Number ParseNumber(const std::string& option, const std::string& text, Number low, Number high) {
  Number value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) {
    throw CommandLineError("bad value '" + text + "' for " + option);
  }
  return value;
}

std::set<uint64_t> ParsePassList(const std::string& option, const std::string& text) {
  std::set<uint64_t> passes;
  size_t start = 0;
  // The loop runs while start <= size, so an empty item is still parsed and refused. "3,7" gives
  // {3, 7}, while "3,", ",3" and "3,,7" throw. Repeats such as "5,5" collapse in the set.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const size_t end = comma == std::string::npos ? text.size() : comma;
    // Pass numbers start at 1, so "0" is refused.
    passes.insert(ParseNumber<uint64_t>(option, text.substr(start, end - start), 1,
                                        std::numeric_limits<uint64_t>::max()));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return passes;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool mode_given = false;
  // Options are read left to right, and a repeated option overwrites the earlier one. For example,
  // "--windowed --fullscreen" ends in full screen.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    // value() advances i past the argument it returns, so the loop never reads that argument as an
    // option. Whatever follows is taken as the value, even something like "--help". It throws only
    // when the option is the last argument.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw CommandLineError("missing value for " + option);
      return args[++i];
    };
    if (option == "--help" || option == "-h") {
      line.help = true;
    } else if (option == "--version") {
      line.version = true;
    } else if (option == "--windowed") {
      line.full_screen = false;
    } else if (option == "--fullscreen") {
      line.full_screen = true;
    } else if (option == "--data-dir") {
      line.data_dir = value();
    } else if (option == "--user-dir") {
      line.user_dir = value();
    } else if (option == "--max-fps") {
      line.max_fps = ParseNumber<int>(option, value(), 0, 10000);
    } else if (option == "--headless") {
      line.headless = true;
    } else if (option == "--virtual-clock") {
      // A step of 0 is accepted here.
      line.virtual_clock_step = ParseNumber<uint32_t>(option, value(), 0, 60000);
    } else if (option == "--seed") {
      line.seed = ParseNumber<uint32_t>(option, value(), 0, std::numeric_limits<uint32_t>::max());
    } else if (option == "--input") {
      line.input_file = value();
    } else if (option == "--trace") {
      line.trace_file = value();
    } else if (option == "--dump-frames") {
      line.dump_frames = ParsePassList(option, value());
    } else if (option == "--dump-dir") {
      line.dump_dir = value();
    } else if (option == "--exit-after") {
      line.exit_after =
          ParseNumber<uint64_t>(option, value(), 1, std::numeric_limits<uint64_t>::max());
    } else if (option == "--profile") {
      line.profile = true;
    } else if (option == "--play-level") {
      line.play_level = ParseNumber<int>(option, value(), 0, 9999);
    } else if (option == "--mode") {
      const std::string& mode = value();
      if (mode != "action" && mode != "strategic") {
        throw CommandLineError("bad value '" + mode + "' for --mode (action or strategic)");
      }
      mode_given = true;
      // The numbers match CommandLine's play_mode: 1 is strategic and 2 is action. Without --mode,
      // play_mode keeps its default of 2.
      line.play_mode = mode == "action" ? 2 : 1;
    } else if (option == "--bot") {
      line.bot = true;
    } else {
      throw CommandLineError("unknown option '" + option + "'");
    }
  }
  // These checks run after the whole line is read, so the order in which the paired options appear
  // does not matter.
  if (!line.dump_frames.empty() && !line.dump_dir) {
    throw CommandLineError("--dump-frames needs --dump-dir");
  }
  // mode_given is needed because play_mode always holds a value. Only an explicit --mode should
  // demand --play-level.
  if ((mode_given || line.bot) && !line.play_level) {
    throw CommandLineError("--mode and --bot need --play-level");
  }
  return line;
}

std::string CommandLineHelp() {
  return "usage: starweave [OPTIONS]\n"
         "\n"
         "  --help               show this text\n"
         "  --version            show the version\n"
         "  --windowed           play in a window of 800 x 600\n"
         "  --fullscreen         play in full screen\n"
         "  --data-dir DIR       read the game's data from DIR\n"
         "  --user-dir DIR       keep options, players, scores and logs in DIR\n"
         "  --max-fps N          frames per second before the loop rests (0: never rests)\n"
         "  --play-level N       play level N straight away, without the title\n"
         "  --mode action|strategic  the way of play of --play-level (action)\n"
         "  --bot                the bot plays the level of --play-level\n"
         "\n"
         "for tests and benchmarks:\n"
         "  --headless           no window and no sound device\n"
         "  --virtual-clock MS   the clock advances MS before every loop pass\n"
         "  --seed N             seed of the random generator\n"
         "  --input FILE         scripted input, one event a line: PASS KIND ARGS\n"
         "                       (move X Y, down X Y BUTTON, up X Y BUTTON, wheel X Y DELTA,\n"
         "                        key NAME, text STRING, focus in|out, quit,\n"
         "                        click OBJECT: at the centre of a shown window's object);\n"
         "                       +N KIND ARGS acts N passes after the line before,\n"
         "                       on TRACEKIND TRACEARG KIND ARGS at the pass after that\n"
         "                       trace event\n"
         "  --trace FILE         one line per event, PASS<TAB>KIND<TAB>ARGS (- for stdout);\n"
         "                       kinds: state, show, hide, method, sound, music, level\n"
         "  --dump-frames N,...  write the frames of these passes as PNG files\n"
         "  --dump-dir DIR       where --dump-frames writes\n"
         "  --exit-after N       close the window after pass N\n"
         "  --profile            print compose and present times per frame at exit\n";
}

}  // namespace sw::shell
