#include "url_record.hpp"

#include "ipv4.hpp"
#include "ipv6.hpp"

namespace url {

std::optional<Host> Url::host() const {
  switch (host_.kind) {
    case HostKind::None:
      return std::nullopt;
    case HostKind::Domain:
      return Domain{std::string(hostname())};
    case HostKind::Ipv4:
      return Ipv4Address{host_.ipv4};
    case HostKind::Ipv6:
      return Ipv6Address{host_.ipv6};
    case HostKind::Opaque:
      return OpaqueHost{std::string(hostname())};
    case HostKind::Empty:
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

std::string serialize(const Host& host) {
  struct Serializer {
    std::string operator()(const Domain& domain) const { return domain.name; }
    std::string operator()(const Ipv4Address& address) const {
      std::string out;
      append_ipv4(out, address.value);
      return out;
    }
    std::string operator()(const Ipv6Address& address) const {
      std::string out = "[";
      append_ipv6(out, to_pieces(address.bytes));
      out.push_back(']');
      return out;
    }
    std::string operator()(const OpaqueHost& opaque) const { return opaque.text; }
    std::string operator()(const EmptyHost&) const { return {}; }
  };
  return std::visit(Serializer{}, host);
}

}  // namespace url
