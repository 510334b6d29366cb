#include "shell/local_protocol/local_address.hpp"

#include <algorithm>

namespace shell {

bool is_local_page_address(std::string_view address) {
  const auto colon = address.find(':');
  if (colon == std::string_view::npos) return false;
  return std::ranges::equal(address.substr(0, colon), local_scheme, [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  });
}

}  // namespace shell
