#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/assets/assets.hpp"

namespace shell {

struct ResolvedAsset {
  std::string asset_path;
  std::vector<std::uint8_t> bytes;
};

// The file the local protocol serves for `request_path` (the path of a request to its reserved
// address): the path itself, then with ".html", then with "/index.html", then "/index.html",
// first found wins. Only `assets` is consulted, so no request can reach a file outside the table,
// whatever dots, separators or escapes its path holds. Absent when no candidate is found.
std::optional<ResolvedAsset> resolve_local_path(const Assets& assets,
                                                std::string_view request_path);

// "/" followed by the non-empty components of `path`, split at "/" and "\", joined by "/".
// Components are kept as they are ("." and ".." included): asset paths never hold such
// components, so those requests simply match nothing.
std::string asset_path_from(std::string_view path);

}  // namespace shell
