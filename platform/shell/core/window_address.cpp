#include "shell/core/window_address.hpp"

namespace shell {

std::expected<void, Error> check_window_address(const url::Url& address,
                                                bool data_addresses_allowed) {
  if (address.scheme() == "data" && !data_addresses_allowed) {
    return std::unexpected(
        Error{"invalid window url: data addresses are not supported without the shell's optional "
              "PANEWAY_DATA_URLS build feature."});
  }
  return {};
}

}  // namespace shell
