#include <cstring>

#include "shell/types/error_number_text.hpp"

namespace shell {

std::optional<ErrorNumberText> error_number_text(int code) {
  // strerrordesc_np and strerrorname_np read no locale and keep no per-thread buffer.
  const char* description = strerrordesc_np(code);
  const char* name = strerrorname_np(code);
  if (description == nullptr || name == nullptr) return std::nullopt;
  return ErrorNumberText{description, name};
}

}  // namespace shell
