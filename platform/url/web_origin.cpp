#include "url/web_origin.hpp"

#include <atomic>
#include <optional>
#include <string_view>

#include "url/code_points.hpp"
#include "url/special_schemes.hpp"

namespace url {
namespace {

bool gives_tuple_origin(std::string_view scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" ||
         scheme == "ftp";
}

OriginHost origin_host(const Url& url) {
  std::optional<Host> host = url.host();
  if (auto* domain = std::get_if<Domain>(&*host)) return std::move(*domain);
  if (auto* ipv4 = std::get_if<Ipv4Address>(&*host)) return *ipv4;
  return std::get<Ipv6Address>(*host);
}

bool starts_with_blob_scheme(std::string_view text) {
  static constexpr std::string_view blob_prefix = "blob:";
  if (text.size() < blob_prefix.size()) return false;
  for (size_t i = 0; i < blob_prefix.size(); ++i) {
    if (code_points::to_ascii_lower(text[i]) != blob_prefix[i]) return false;
  }
  return true;
}

// The path of a blob URL is opaque text of printable ASCII without "?" or "#". When that text is
// itself "blob:" followed by anything but "/", parsing it gives a blob URL whose path is the rest,
// trimmed of spaces, so the nested prefixes can be peeled off the text. That keeps
// "blob:blob:blob:..." of any depth to one parse instead of one parse per level.
std::string_view peel_nested_blob_schemes(std::string_view path) {
  while (true) {
    while (!path.empty() && path.front() == ' ') path.remove_prefix(1);
    while (!path.empty() && path.back() == ' ') path.remove_suffix(1);
    if (!starts_with_blob_scheme(path) || path.size() == 5 || path[5] == '/') return path;
    path.remove_prefix(5);
  }
}

}  // namespace

WebOrigin new_opaque_origin() {
  static std::atomic<uint64_t> last_identity{0};
  return WebOrigin{OpaqueOrigin{last_identity.fetch_add(1, std::memory_order_relaxed) + 1}};
}

bool same_origin(const WebOrigin& a, const WebOrigin& b) {
  const TupleOrigin* tuple_a = a.tuple();
  const TupleOrigin* tuple_b = b.tuple();
  if ((tuple_a == nullptr) != (tuple_b == nullptr)) return false;
  if (tuple_a == nullptr) return a.opaque_identity() == b.opaque_identity();
  // The cheapest comparisons first; the first difference ends it.
  if (tuple_a->port != tuple_b->port) return false;
  if (tuple_a->scheme != tuple_b->scheme) return false;
  if (tuple_a->host.index() != tuple_b->host.index()) return false;
  return tuple_a->host == tuple_b->host;
}

// https://url.spec.whatwg.org/#concept-url-origin
WebOrigin origin_of(const Url& url) {
  const Url* current = &url;
  std::optional<Url> inner;
  while (current->scheme() == "blob") {
    auto parsed = parse(peel_nested_blob_schemes(current->pathname()));
    if (!parsed) return new_opaque_origin();
    inner.emplace(std::move(*parsed));
    current = &*inner;
  }
  if (!gives_tuple_origin(current->scheme())) return new_opaque_origin();
  const uint16_t port = current->port().value_or(default_port(current->scheme()).value_or(0));
  return WebOrigin{TupleOrigin{std::string(current->scheme()), origin_host(*current), port}};
}

std::string serialize(const WebOrigin& origin) {
  const auto* tuple = std::get_if<TupleOrigin>(&origin.value);
  if (tuple == nullptr) return "null";
  std::string out = tuple->scheme;
  out += "://";
  out += std::visit([](const auto& host) { return serialize(Host(host)); }, tuple->host);
  if (default_port(tuple->scheme) != tuple->port) {
    out.push_back(':');
    out += std::to_string(tuple->port);
  }
  return out;
}

}  // namespace url
