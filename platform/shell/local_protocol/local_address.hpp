#pragma once

#include <string_view>

namespace shell {

// The shell's local protocol serves the asset table at paneway://localhost/.
inline constexpr std::string_view local_scheme = "paneway";
inline constexpr std::string_view local_host = "localhost";

// A local page is one whose top-level address has the local scheme (in any ASCII case).
bool is_local_page_address(std::string_view address);

}  // namespace shell
