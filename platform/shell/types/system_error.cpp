#include "shell/types/system_error.hpp"

#include <cerrno>
#include <cstring>

namespace shell {

SystemError SystemError::last() {
  return SystemError{errno};
}

std::string SystemError::message() const {
  // strerrordesc_np and strerrorname_np read no locale and keep no per-thread buffer, so the
  // text is the same on every thread and in every environment.
  const char* description = strerrordesc_np(code);
  const char* name = strerrorname_np(code);
  const std::string number = std::to_string(code);
  if (description == nullptr || name == nullptr) {
    return "Unknown error (os error " + number + ", kind unknown)";
  }
  return std::string(description) + " (os error " + number + ", kind " + name + ")";
}

}  // namespace shell
