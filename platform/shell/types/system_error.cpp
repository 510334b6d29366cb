#include "shell/types/system_error.hpp"

#include <cerrno>

#include "shell/types/error_number_text.hpp"

namespace shell {

SystemError SystemError::last() {
  return SystemError{errno};
}

std::string SystemError::message() const {
  const std::string number = std::to_string(code);
  const auto text = error_number_text(code);
  if (!text) return "Unknown error (os error " + number + ", kind unknown)";
  return text->description + " (os error " + number + ", kind " + text->name + ")";
}

}  // namespace shell
