#pragma once

#include <expected>
#include <string_view>

#include "shell/types/error.hpp"
#include "shell/types/icon_image.hpp"
#include "url/url.hpp"

// The checks a window's settings pass before anything of the window exists: its label, its
// address, its inner size and its icon.
namespace shell {

// Labels name windows and browser views in host-command requests and page scripts, so they are
// kept to a small character set that needs no escaping anywhere: a-z, A-Z, 0-9, "-", "/", ":", "_".
std::expected<void, Error> check_label(std::string_view label);

// The error of a build whose label another window or browser view already bears.
Error label_in_use_error(std::string_view label);

// Whether the shell was built to open windows on data: addresses (the PANEWAY_DATA_URLS option).
#ifdef PANEWAY_DATA_URLS
inline constexpr bool data_addresses_supported = true;
#else
inline constexpr bool data_addresses_supported = false;
#endif

// Refuses a window address the shell cannot open; runs before anything of the window exists.
std::expected<void, Error> check_window_address(
    const url::Url& address, bool data_addresses_allowed = data_addresses_supported);

// The address of a window the configuration lists: an absolute URL as it stands, anything else
// read relative to the root of the application's own pages, which the local protocol serves.
std::expected<url::Url, Error> config_window_address(std::string_view configured);

// A window's inner size in whole logical pixels, which the toolkit scales by the display's factor.
struct LogicalSize {
  int width = 0;
  int height = 0;
};

// The largest edge a window system window may have.
inline constexpr int max_window_edge = 32767;

// Rounds `width` x `height` to whole pixels; each edge must come to 1 to `max_window_edge`.
std::expected<LogicalSize, Error> logical_size(double width, double height);

// Whether `icon` can be handed to the toolkit as it stands: both edges at least one pixel, small
// enough for the toolkit's int row stride, and exactly width x height x 4 bytes, so that nothing
// reads past its pixels.
bool icon_is_usable(const IconImage& icon);

}  // namespace shell
