#pragma once

#include <string_view>

namespace shell {

// The version of the shell itself, which core:app|toolkit_version reports.
inline constexpr std::string_view shell_version = "0.1.0";

}  // namespace shell
