/*
 * Writes each trace event as one tab-separated line, led by the host's pass number, to a file or
 * to the standard output.
 */
#include "shell/trace_writer.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace sw::shell {

TraceWriter::TraceWriter(const platform::AppHost& host, const std::filesystem::path& file)
    : host_(host), out_(stdout), owns_out_(file != "-") {
  if (!owns_out_) return;
  out_ = std::fopen(file.c_str(), "wb");
  if (out_ == nullptr) {
    throw std::runtime_error("cannot write trace " + file.string() + ": " + std::strerror(errno));
  }
}

TraceWriter::~TraceWriter() {
  if (owns_out_) std::fclose(out_);
}

void TraceWriter::Write(TraceKind kind, std::initializer_list<std::string_view> args) {
  // Pass 12, kind "sound", arguments "Hit" and "" give "12\tsound\tHit\t\n".
  std::string line = std::to_string(host_.PassNumber());
  line += '\t';
  line += kind.name;
  for (const std::string_view arg : args) {
    line += '\t';
    line += arg;
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fflush(out_);
}

}  // namespace sw::shell
