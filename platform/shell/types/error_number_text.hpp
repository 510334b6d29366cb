#pragma once

#include <optional>
#include <string>

namespace shell {

// What the system says of an errno value: its description and its symbolic name (as "EAGAIN").
struct ErrorNumberText {
  std::string description;
  std::string name;
};

// None for a value the system has no name for. The text is the same on every thread and reads
// no locale.
std::optional<ErrorNumberText> error_number_text(int code);

}  // namespace shell
