#include <windows.h>

#include "shell/core/executable_file.hpp"

namespace shell {

// Windows has no execute bit a file could lack: a file that exists and is neither a folder nor a
// device can be started.
bool is_executable_file(const std::filesystem::path& file) {
  const DWORD attributes = GetFileAttributesW(file.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

}  // namespace shell
