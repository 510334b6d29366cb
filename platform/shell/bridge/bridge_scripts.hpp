#pragma once

#include <string_view>

namespace shell {

// bridge.js byte for byte, its values still written as @@NAME@@.
extern const std::string_view bridge_script_template;
// freeze_prototype.js byte for byte.
extern const std::string_view prototype_freezing_script;

}  // namespace shell
