#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The origin of a page address as the shell names it to the user and remembers answers by:
// "scheme://host[:port]" for http(s) and for schemes with a host (such as the local protocol's),
// whose origins the URL standard leaves opaque although the engine serves them as one site; none
// for an address that does not parse or has no host (data:, file:, about:blank).
std::optional<std::string> origin_key(std::string_view address);

}  // namespace shell
