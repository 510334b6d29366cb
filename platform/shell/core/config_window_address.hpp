#pragma once

#include <expected>
#include <string_view>

#include "shell/types/error.hpp"
#include "url/url.hpp"

namespace shell {

// The address of a window the configuration lists: an absolute URL as it stands, anything else
// read relative to the root of the application's own pages, which the local protocol serves.
std::expected<url::Url, Error> config_window_address(std::string_view configured);

}  // namespace shell
