#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// Whether the view itself shows addresses of this scheme (lower case): the web's own schemes and
// the local protocol's. Others (mailto:, tel:, an application's) belong to the desktop's handlers.
bool view_shows_scheme(std::string_view scheme);

// The scheme of an address in lower case, none when it does not start with one.
std::optional<std::string> scheme_of(std::string_view address);

// What the prompt asks before an address of such a scheme goes to the desktop.
std::string external_scheme_prompt_text(std::string_view scheme, std::string_view address);

}  // namespace shell
