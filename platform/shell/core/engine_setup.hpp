#pragma once

#include <array>
#include <span>
#include <string_view>

// How the shell sets the engine up: the arguments of every browser environment and the
// automation switch that tests use.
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

// The shell's automation switch: comma-separated words that tests set to change how the engine
// is driven. Programs built on the shell never read it.
inline constexpr std::string_view automation_variable = "PANEWAY_AUTOMATION";

// Turns on the engine's fake camera and microphone, so capture requests can be tested without
// devices.
inline constexpr std::string_view mock_capture_word = "mock-capture";

// Whether `word` is one of the words of `switch_value`; blanks around a word do not count.
bool automation_has(std::string_view switch_value, std::string_view word);

}  // namespace shell
