#pragma once

#include <string>

namespace shell {

// The find bar's count of the matches on the page.
std::string match_count_text(unsigned count);

}  // namespace shell
