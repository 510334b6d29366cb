#include "shell/core/find_text.hpp"

namespace shell {

std::string match_count_text(unsigned count) {
  if (count == 0) return "No matches";
  if (count == 1) return "1 match";
  return std::to_string(count) + " matches";
}

}  // namespace shell
