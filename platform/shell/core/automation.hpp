#pragma once

#include <string_view>

namespace shell {

// The shell's automation switch: comma-separated words that tests set to change how the engine
// is driven. Programs built on the shell never read it.
inline constexpr std::string_view automation_variable = "PANEWAY_AUTOMATION";

// Turns on the engine's fake camera and microphone, so capture requests can be tested without
// devices.
inline constexpr std::string_view mock_capture_word = "mock-capture";

// Whether `word` is one of the words of `switch_value`; blanks around a word do not count.
bool automation_has(std::string_view switch_value, std::string_view word);

}  // namespace shell
