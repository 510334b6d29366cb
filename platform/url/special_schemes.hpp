#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace url {

// https://url.spec.whatwg.org/#special-scheme
bool is_special_scheme(std::string_view scheme);

// https://url.spec.whatwg.org/#default-port: 21, 80, 443, 80, 443 for ftp, http, https, ws, wss;
// none for file and every other scheme.
std::optional<uint16_t> default_port(std::string_view scheme);

}  // namespace url
