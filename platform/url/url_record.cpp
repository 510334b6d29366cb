#include "url/url_record.hpp"

namespace url {

std::optional<Host> Url::host() const {
  switch (host_.kind) {
    case HostKind::none:
      return std::nullopt;
    case HostKind::domain:
      return Domain{std::string(hostname())};
    case HostKind::ipv4:
      return Ipv4Address{host_.ipv4};
    case HostKind::ipv6:
      return Ipv6Address{host_.ipv6};
    case HostKind::opaque:
      return OpaqueHost{std::string(hostname())};
    case HostKind::empty:
      return EmptyHost{};
  }
  return std::nullopt;
}

std::string_view Url::port_string() const {
  // The port follows the host's ":" in href.
  return port_ ? slice(host_end_ + 1, authority_end_) : std::string_view();
}

std::optional<std::string_view> Url::query() const {
  if (query_start_ == npos) return std::nullopt;
  return slice(query_start_ + 1, query_end());
}

std::string_view Url::search() const {
  if (query_start_ == npos || query_end() == query_start_ + 1) return {};
  return slice(query_start_, query_end());
}

std::optional<std::string_view> Url::fragment() const {
  if (fragment_start_ == npos) return std::nullopt;
  return slice(fragment_start_ + 1, href_.size());
}

std::string_view Url::hash() const {
  if (fragment_start_ == npos || fragment_start_ + 1 == href_.size()) return {};
  return slice(fragment_start_, href_.size());
}

}  // namespace url
