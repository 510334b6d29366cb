#pragma once

#include <string>

namespace shell {

// An error reported by the operating system, kept as its errno code.
struct SystemError {
  int code = 0;

  // The error of the last failed system call on this thread.
  static SystemError last();

  // The system's message text, the code and its symbolic kind, as in
  // "Resource temporarily unavailable (os error 11, kind EAGAIN)".
  std::string message() const;

  friend bool operator==(const SystemError&, const SystemError&) = default;
};

}  // namespace shell
