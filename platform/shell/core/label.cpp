#include "shell/core/label.hpp"

#include <algorithm>
#include <string>

namespace shell {
namespace {

bool is_label_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '/' || c == ':' || c == '_';
}

}  // namespace

std::expected<void, Error> check_label(std::string_view label) {
  if (label.empty()) return std::unexpected(Error{"invalid label: a label must not be empty"});
  if (!std::ranges::all_of(label, is_label_character)) {
    return std::unexpected(Error{"invalid label \"" + std::string(label) +
                                 "\": labels may only contain a-z, A-Z, 0-9, -, /, : and _"});
  }
  return {};
}

Error label_in_use_error(std::string_view label) {
  return Error{"a window or browser view labelled \"" + std::string(label) + "\" already exists"};
}

}  // namespace shell
