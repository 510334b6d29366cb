#pragma once

#include <string_view>

namespace shell {

// One source hash that a page's script or style policy directive admits, such as
// "'sha256-...'".
struct PolicyHash {
  enum class Kind { script, style };
  Kind kind = Kind::script;
  std::string_view text;
  friend bool operator==(const PolicyHash&, const PolicyHash&) = default;
};

}  // namespace shell
