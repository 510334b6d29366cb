#pragma once

#include <string_view>

namespace tolvane {

// The web application's address as given to the build, byte for byte.
extern const std::string_view target_address;

}  // namespace tolvane
