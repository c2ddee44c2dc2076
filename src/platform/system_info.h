// System facts for the run log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace sw::platform {

// "<PRETTY_NAME of os-release> <kernel name> <kernel release> (Build <kernel version>)".
std::string OsVersionText();
// The text from os-release contents and uname fields; separated for tests.
std::string FormatOsVersionText(const std::string& os_release, const std::string& kernel_name,
                                const std::string& kernel_release,
                                const std::string& kernel_version);

// The processor's brand string with surrounding blanks removed; empty when it reports none.
std::string ProcessorText();

uint64_t TotalMemoryBytes();
// Bytes free for the user on the file system that holds path; -1 when it cannot be asked.
int64_t DiskFreeSpace(const std::filesystem::path& path);

}  // namespace sw::platform
