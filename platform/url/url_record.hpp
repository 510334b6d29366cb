#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "url/host.hpp"
#include "url/parse_error.hpp"
#include "url/parsed_host.hpp"

namespace url {

class BasicUrlParser;

// https://url.spec.whatwg.org/#concept-url
// A parsed URL. It keeps its serialization (href) in one string and every component as a range of
// it, so reading a component never copies and parsing allocates once. The getters with the URL
// API's names (protocol, host_string, hostname, port_string, search, hash) return what the
// JavaScript URL object returns.
class Url {
 public:
  std::string_view href() const { return href_; }

  // The scheme in lower case without ":", e.g. "https".
  std::string_view scheme() const { return slice(0, scheme_end_); }
  // The scheme with ":", e.g. "https:".
  std::string_view protocol() const { return slice(0, scheme_end_ + 1); }
  bool is_special() const { return special_; }

  std::string_view username() const { return slice(username_start_, username_end_); }
  std::string_view password() const { return slice(password_start_, password_end_); }
  bool has_credentials() const { return !username().empty() || !password().empty(); }

  // None when the URL has no host, such as "mailto:x" or "sc:/path".
  std::optional<Host> host() const;
  // The serialized host, "" when there is none.
  std::string_view hostname() const { return slice(host_start_, host_end_); }
  // The serialized host and, when the URL has a port, ":" and the port.
  std::string_view host_string() const { return slice(host_start_, authority_end_); }
  // None when the URL gives no port or gives its scheme's default port.
  std::optional<uint16_t> port() const { return port_; }
  std::string_view port_string() const;

  // Whether the path is one opaque text ("mailto:x", "data:,x") rather than a list of segments.
  bool has_opaque_path() const { return opaque_path_; }
  std::string_view pathname() const { return slice(path_start_, path_end_); }

  // The query without "?", none when the URL has no "?".
  std::optional<std::string_view> query() const;
  // "?" and the query, or "" when the query is none or empty.
  std::string_view search() const;
  // The fragment without "#", none when the URL has no "#".
  std::optional<std::string_view> fragment() const;
  // "#" and the fragment, or "" when the fragment is none or empty.
  std::string_view hash() const;

  friend bool operator==(const Url& a, const Url& b) { return a.href_ == b.href_; }

 private:
  friend class BasicUrlParser;
  static constexpr size_t npos = std::string::npos;

  std::string_view slice(size_t begin, size_t end) const {
    return std::string_view(href_).substr(begin, end - begin);
  }
  size_t query_end() const { return fragment_start_ != npos ? fragment_start_ : href_.size(); }

  std::string href_;
  // Ranges of href_. `authority_end_` is where host and port end; the path may start two bytes
  // later, after the "/." that keeps a host-less path starting with "//" from reading as a host.
  size_t scheme_end_ = 0;
  size_t username_start_ = 0;
  size_t username_end_ = 0;
  size_t password_start_ = 0;
  size_t password_end_ = 0;
  size_t host_start_ = 0;
  size_t host_end_ = 0;
  size_t authority_end_ = 0;
  size_t path_start_ = 0;
  size_t path_end_ = 0;
  size_t query_start_ = npos;     // at "?"
  size_t fragment_start_ = npos;  // at "#"
  std::optional<uint16_t> port_;
  ParsedHost host_;
  bool special_ = false;
  bool opaque_path_ = false;
};

// https://url.spec.whatwg.org/#concept-basic-url-parser
// Parses UTF-8 `input` against an optional `base`, without encoding override (queries are always
// UTF-8) and without state override. Ill-formed UTF-8 reads as U+FFFD.
std::expected<Url, ParseError> parse(std::string_view input, const Url* base = nullptr);

}  // namespace url
