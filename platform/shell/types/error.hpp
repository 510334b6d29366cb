#pragma once

#include <string>

namespace shell {

// An error of the shell, carrying the text the user sees.
struct Error {
  std::string message;
};

}  // namespace shell
