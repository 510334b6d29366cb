#pragma once

#include <string_view>

namespace tolvane::test {

extern const std::string_view all_byte_values;
extern const std::string_view empty_text;

}  // namespace tolvane::test
