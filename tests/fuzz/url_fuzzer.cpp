// libFuzzer target for the URL parser. Besides crashes and sanitizer reports it checks that
// every URL that parses is a fixed point (its href parses back to itself, with the same origin),
// that its components put together give its href, and that href is printable ASCII.
//
// The input is parsed alone and against a few fixed bases; when it holds a line break, the text
// before the first one is also parsed as a base for the text after it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "url/url.hpp"

namespace {

[[noreturn]] void fail(const char* what, std::string_view input, std::string_view detail) {
  std::fprintf(stderr, "%s\ninput: %.*s\ndetail: %.*s\n", what, static_cast<int>(input.size()),
               input.data(), static_cast<int>(detail.size()), detail.data());
  std::abort();
}

std::string rebuilt_href(const url::Url& u) {
  std::string out(u.protocol());
  if (u.host()) {
    out += "//";
    if (u.has_credentials()) {
      out += u.username();
      if (!u.password().empty()) {
        out += ':';
        out += u.password();
      }
      out += '@';
    }
    out += u.host_string();
  } else if (!u.has_opaque_path() && u.pathname().starts_with("//")) {
    out += "/.";
  }
  out += u.pathname();
  if (const auto query = u.query()) {
    out += '?';
    out += *query;
  }
  if (const auto fragment = u.fragment()) {
    out += '#';
    out += *fragment;
  }
  return out;
}

void check(std::string_view input, const url::Url* base) {
  const auto parsed = url::parse(input, base);
  if (!parsed) return;
  const std::string_view href = parsed->href();
  for (char c : href) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) {
      fail("href is not printable ASCII", input, href);
    }
  }
  if (rebuilt_href(*parsed) != href) fail("components do not add up to href", input, href);

  const auto again = url::parse(href);
  if (!again) fail("href does not parse", input, href);
  if (again->href() != href) fail("href does not parse back to itself", input, again->href());

  const url::WebOrigin origin = url::origin_of(*parsed);
  const url::WebOrigin origin_again = url::origin_of(*again);
  if (origin.is_opaque() != origin_again.is_opaque() ||
      (!origin.is_opaque() && origin != origin_again)) {
    fail("origin changes when href is parsed again", input, url::serialize(origin));
  }
}

const std::vector<url::Url>& fixed_bases() {
  static const std::vector<url::Url> bases = [] {
    std::vector<url::Url> out;
    for (const char* text : {"https://user:pw@app.example:8443/dir/page?q#f", "file:///C:/dir/file",
                             "sc://host/a/b", "about:blank"}) {
      out.push_back(url::parse(text).value());
    }
    return out;
  }();
  return bases;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check(text, nullptr);
  for (const url::Url& base : fixed_bases()) check(text, &base);
  if (const size_t newline = text.find('\n'); newline != std::string_view::npos) {
    if (const auto base = url::parse(text.substr(0, newline))) {
      check(text.substr(newline + 1), &*base);
    }
  }
  return 0;
}
