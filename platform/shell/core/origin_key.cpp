#include "shell/core/origin_key.hpp"

#include "url/url.hpp"

namespace shell {

std::optional<std::string> origin_key(std::string_view address) {
  auto parsed = url::parse(address);
  if (!parsed) return std::nullopt;
  url::WebOrigin origin = url::origin_of(*parsed);
  if (!origin.is_opaque()) return url::serialize(origin);
  if (parsed->scheme() == "blob") return std::nullopt;
  std::string_view host = parsed->host_string();
  if (parsed->hostname().empty()) return std::nullopt;
  return std::string(parsed->scheme()) + "://" + std::string(host);
}

}  // namespace shell
