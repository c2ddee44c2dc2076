/*
 * Gathers system facts for the run log from Linux sources. The OS text comes from /etc/os-release
 * and uname, the processor name from CPUID on x86, memory from sysinfo and free disk space from
 * statvfs. A failing source gives an empty text, 0 or -1 instead of an exception.
 */
#include "platform/system_info.h"

#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <cstring>
#include <fstream>
#include <sstream>

namespace sw::platform {

namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  // For example, "  Linux \n" gives "Linux", and text made only of blanks gives an empty string.
  return text.substr(first, last - first + 1);
}

std::string OsReleaseValue(const std::string& os_release, const std::string& key) {
  std::istringstream lines(os_release);
  std::string line;
  while (std::getline(lines, line)) {
    // Only lines that begin with KEY= match, so a search for NAME skips PRETTY_NAME lines; the
    // first matching line wins.
    if (line.rfind(key + "=", 0) != 0) continue;
    std::string value = Trim(line.substr(key.size() + 1));
    // One pair of matching quotes is stripped: "Foo 1" in quotes gives Foo 1, while a lone or
    // mismatched quote is kept.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    return value;
  }
  return "";
}

}  // namespace

std::string FormatOsVersionText(const std::string& os_release, const std::string& kernel_name,
                                const std::string& kernel_release,
                                const std::string& kernel_version) {
  std::string product = OsReleaseValue(os_release, "PRETTY_NAME");
  if (product.empty()) product = OsReleaseValue(os_release, "NAME");
  std::string text = product;
  // For example, product "Foo", kernel "Linux" and release "r1" give "Foo Linux r1"; with no
  // product there is no leading space.
  if (!kernel_name.empty()) text += (text.empty() ? "" : " ") + kernel_name + " " + kernel_release;
  if (!kernel_version.empty()) text += " (Build " + kernel_version + ")";
  return text;
}

std::string OsVersionText() {
  std::ifstream file("/etc/os-release");
  std::stringstream os_release;
  os_release << file.rdbuf();
  utsname names{};
  if (uname(&names) != 0) return FormatOsVersionText(os_release.str(), "", "", "");
  return FormatOsVersionText(os_release.str(), names.sysname, names.release, names.version);
}

std::string ProcessorText() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
  // Extended leaf 0x80000000 reports the highest extended leaf, and the brand string needs leaves
  // up to 0x80000004.
  if (__get_cpuid(0x80000000u, &eax, &ebx, &ecx, &edx) == 0 || eax < 0x80000004u) return "";
  // Three leaves of 16 bytes fill 48 bytes, and the zeroed 49th byte ends the string.
  char brand[49] = {};
  for (unsigned int leaf = 0; leaf < 3; ++leaf) {
    unsigned int regs[4] = {};
    __get_cpuid(0x80000002u + leaf, &regs[0], &regs[1], &regs[2], &regs[3]);
    std::memcpy(brand + leaf * 16, regs, sizeof regs);
  }
  return Trim(brand);
#else
  return "";
#endif
}

uint64_t TotalMemoryBytes() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return 0;
  // totalram counts units of mem_unit bytes, so it is multiplied out to bytes.
  return static_cast<uint64_t>(info.totalram) * info.mem_unit;
}

int64_t DiskFreeSpace(const std::filesystem::path& path) {
  struct statvfs stats {};
  if (statvfs(path.c_str(), &stats) != 0) return -1;
  // f_bavail counts blocks free to unprivileged users, in units of f_frsize.
  return static_cast<int64_t>(stats.f_bavail) * static_cast<int64_t>(stats.f_frsize);
}

}  // namespace sw::platform
