#include "shell/local_protocol/local_path_resolution.hpp"

#include <algorithm>
#include <array>

#include "shell/local_protocol/percent_decoding.hpp"

namespace shell {

std::string asset_path_from(std::string_view path) {
  std::string asset_path;
  asset_path.reserve(path.size() + 1);
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
    if (end > start) {
      asset_path += '/';
      asset_path.append(path.substr(start, end - start));
    }
    start = end + 1;
  }
  if (asset_path.empty()) asset_path = "/";
  return asset_path;
}

std::optional<ResolvedAsset> resolve_local_path(const Assets& assets,
                                                std::string_view request_path) {
  if (request_path.ends_with('/')) request_path.remove_suffix(1);
  std::string path = percent_decode_utf8(request_path);
  if (path.empty()) {
    path = "index.html";
  } else if (path.starts_with('/')) {
    path.erase(0, 1);
  }

  const std::array<std::string, 4> candidates = {
      asset_path_from(path),
      asset_path_from(path + ".html"),
      asset_path_from(path + "/index.html"),
      asset_path_from("index.html"),
  };
  for (const std::string& candidate : candidates) {
    if (auto bytes = assets.find_asset(candidate)) {
      return ResolvedAsset{candidate, std::move(*bytes)};
    }
  }
  return std::nullopt;
}

}  // namespace shell
