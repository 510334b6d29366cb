#include "url/host.hpp"

#include "url/ipv4.hpp"
#include "url/ipv6.hpp"

namespace url {

// https://url.spec.whatwg.org/#concept-host-serializer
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
