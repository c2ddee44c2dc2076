/*
 * Checks the system information helpers: FormatOsVersionText builds the OS text from os-release
 * contents and kernel fields, while the other helpers read the running machine.
 */
#include "platform/system_info.h"

#include <gtest/gtest.h>

namespace sw::platform {
namespace {

TEST(SystemInfo, OsTextFromOsReleaseAndKernel) {
  EXPECT_EQ(FormatOsVersionText("NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
                                "Linux", "6.1.0", "#1 SMP"),
            "Debian GNU/Linux 12 (bookworm) Linux 6.1.0 (Build #1 SMP)");
  // PRETTY_NAME is preferred and NAME is the fallback; an empty build omits the "(Build ...)"
  // part, and empty os-release text leaves only the kernel part.
  EXPECT_EQ(FormatOsVersionText("NAME=Arch\n", "Linux", "6.9", ""), "Arch Linux 6.9");
  EXPECT_EQ(FormatOsVersionText("", "Linux", "6.9", "#2"), "Linux 6.9 (Build #2)");
}

TEST(SystemInfo, ProcessorTextHasNoSurroundingBlanks) {
  const std::string text = ProcessorText();
  if (!text.empty()) {
    EXPECT_NE(text.front(), ' ');
    EXPECT_NE(text.back(), ' ');
  }
  // The processor text may be empty, so only its edges are checked; total memory must be positive.
  EXPECT_GT(TotalMemoryBytes(), 0u);
}

TEST(SystemInfo, DiskFreeSpace) {
  EXPECT_GE(DiskFreeSpace(std::filesystem::temp_directory_path()), 0);
  // -1 marks a path whose free space cannot be read.
  EXPECT_EQ(DiskFreeSpace("/nonexistent/starweave/folder"), -1);
}

}  // namespace
}  // namespace sw::platform
