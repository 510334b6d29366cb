#pragma once

#include <expected>
#include <string_view>

#include "shell/types/error.hpp"

namespace shell {

// Labels name windows and browser views in host-command requests and page scripts, so they are
// kept to a small character set that needs no escaping anywhere: a-z, A-Z, 0-9, "-", "/", ":", "_".
std::expected<void, Error> check_label(std::string_view label);

// The error of a build whose label another window or browser view already bears.
Error label_in_use_error(std::string_view label);

}  // namespace shell
