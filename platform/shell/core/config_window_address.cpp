#include "shell/core/config_window_address.hpp"

#include <string>

#include "shell/local_protocol/local_address.hpp"

namespace shell {

std::expected<url::Url, Error> config_window_address(std::string_view configured) {
  auto local_root = url::parse(std::string(local_scheme) + "://" + std::string(local_host) + "/");
  if (!local_root) return std::unexpected(Error{"the local protocol's address does not parse"});
  auto local = url::parse(configured, &*local_root);
  if (!local) {
    return std::unexpected(Error{"invalid window url \"" + std::string(configured) +
                                 "\": " + std::string(url::error_name(local.error()))});
  }
  return std::move(*local);
}

}  // namespace shell
