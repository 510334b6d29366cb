#pragma once

#include <expected>

#include "shell/types/error.hpp"
#include "url/url.hpp"

namespace shell {

// Whether the shell was built to open windows on data: addresses (the PANEWAY_DATA_URLS option).
#ifdef PANEWAY_DATA_URLS
inline constexpr bool data_addresses_supported = true;
#else
inline constexpr bool data_addresses_supported = false;
#endif

// Refuses a window address the shell cannot open; runs before anything of the window exists.
std::expected<void, Error> check_window_address(
    const url::Url& address, bool data_addresses_allowed = data_addresses_supported);

}  // namespace shell
