#include "url/host_parser.hpp"

#include <algorithm>

#include "url/code_points.hpp"
#include "url/domain_to_ascii.hpp"
#include "url/ipv4.hpp"
#include "url/ipv6.hpp"
#include "url/percent_encoding.hpp"
#include "url/utf8.hpp"

namespace url {
namespace {

using code_points::is_forbidden_host_code_point;

// https://url.spec.whatwg.org/#concept-opaque-host-parser
std::expected<ParsedHost, ParseError> append_opaque_host(std::string& out, std::string_view input) {
  // 1. Forbidden host code points fail. (2-3 are validation errors only.)
  if (std::any_of(input.begin(), input.end(), [](char ch) {
        return is_forbidden_host_code_point(static_cast<unsigned char>(ch));
      })) {
    return std::unexpected(ParseError::invalid_domain_character);
  }
  // 4. Percent-encode with the C0 control set; an empty result is the empty host.
  append_percent_encoded(out, input, c0_control_set);
  ParsedHost host;
  host.kind = input.empty() ? HostKind::empty : HostKind::opaque;
  return host;
}

}  // namespace

// https://url.spec.whatwg.org/#concept-host-parser
std::expected<ParsedHost, ParseError> append_parsed_host(std::string& out, std::string_view input,
                                                         bool is_opaque) {
  // 1. A bracketed IPv6 address.
  if (!input.empty() && input.front() == '[') {
    if (input.size() < 2 || input.back() != ']') {
      return std::unexpected(ParseError::invalid_ipv6_address);
    }
    const auto address = parse_ipv6(input.substr(1, input.size() - 2));
    if (!address) return std::unexpected(address.error());
    out.push_back('[');
    append_ipv6(out, *address);
    out.push_back(']');
    ParsedHost host;
    host.kind = HostKind::ipv6;
    host.ipv6 = to_bytes(*address);
    return host;
  }
  // 2. Non-special URLs keep their host opaque.
  if (is_opaque) return append_opaque_host(out, input);

  // 3-4. Percent-decode, then read the bytes as UTF-8 (ill-formed parts become U+FFFD, which
  // domain-to-ASCII rejects).
  std::string decoded;
  std::string_view domain = input;
  if (domain.find('%') != std::string_view::npos) {
    decoded = percent_decode(domain);
    if (!is_well_formed_utf8(decoded)) decoded = replace_ill_formed_utf8(decoded);
    domain = decoded;
  }

  // 5-6. Domain to ASCII.
  const size_t start = out.size();
  if (auto ascii = append_domain_to_ascii(out, domain); !ascii) {
    return std::unexpected(ascii.error());
  }
  const std::string_view ascii_domain = std::string_view(out).substr(start);

  // 7. A domain that ends in a number must be an IPv4 address.
  if (ends_in_a_number(ascii_domain)) {
    const auto address = parse_ipv4(ascii_domain);
    out.resize(start);
    if (!address) return std::unexpected(address.error());
    append_ipv4(out, *address);
    ParsedHost host;
    host.kind = HostKind::ipv4;
    host.ipv4 = *address;
    return host;
  }
  // 8.
  ParsedHost host;
  host.kind = HostKind::domain;
  return host;
}

}  // namespace url
