#include "shell/core/automation.hpp"

namespace shell {
namespace {

std::string_view trim_blanks(std::string_view text) {
  constexpr std::string_view blanks = " \t";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

bool automation_has(std::string_view switch_value, std::string_view word) {
  while (true) {
    std::size_t comma = switch_value.find(',');
    if (trim_blanks(switch_value.substr(0, comma)) == word) return true;
    if (comma == std::string_view::npos) return false;
    switch_value.remove_prefix(comma + 1);
  }
}

}  // namespace shell
