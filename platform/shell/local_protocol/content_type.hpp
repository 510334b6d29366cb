#pragma once

#include <string_view>

namespace shell {

// The media type the local protocol serves a file with, by the extension of its path (any ASCII
// case); "application/octet-stream" for an unknown or missing extension.
std::string_view content_type_for(std::string_view path);

}  // namespace shell
