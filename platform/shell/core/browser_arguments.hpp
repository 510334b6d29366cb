#pragma once

#include <array>
#include <span>
#include <string_view>

namespace shell {

// The arguments every browser environment of the shell gets, in this order. The first names
// features of another engine and has no counterpart here; the second lets pages play media
// without a user gesture.
inline constexpr std::array<std::string_view, 2> default_browser_arguments = {
    "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection",
    " --autoplay-policy=no-user-gesture-required",
};

// What the arguments ask of the engine, in the terms the engine offers.
struct EngineOptions {
  bool autoplay_without_gesture = false;
};

EngineOptions engine_options_from(std::span<const std::string_view> arguments);

}  // namespace shell
