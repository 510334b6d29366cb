#include <gtest/gtest.h>

#include <string>

#include "app_identifier.hpp"

namespace {

using tolvane::tools::app_identifier_for;
using tolvane::tools::fallback_app_identifier;

TEST(AppIdentifier, ReversesTheLabelsOfADomainHost) {
  struct Case {
    const char* address;
    std::string identifier;
  };
  const Case cases[] = {
      {"https://app.tolvane.example/", "example.tolvane.app"},
      {"https://APP.Tolvane.Example:8443/path?q#f", "example.tolvane.app"},
      {"https://user:pw@portal.example.com/", "com.example.portal"},
      {"https://example.com./", "com.example"},
      {"https://localhost/", "localhost"},
      // International labels take their ASCII form.
      {"https://bücher.example/", "example.xn--bcher-kva"},
      {"https://xn--bcher-kva.example/", "example.xn--bcher-kva"},
      // Percent-encoded host bytes are decoded before the host is checked.
      {"https://%61pp.example/", "example.app"},
      {"  https://app.example/\n", "example.app"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(app_identifier_for(c.address), c.identifier);
  }
}

TEST(AppIdentifier, FallsBackWhenTheAddressHasNoUsableDomain) {
  const char* const addresses[] = {
      "http://127.0.0.1:8080/",  // IPv4
      "http://0x7f.1/",          // IPv4 in another notation
      "http://[::1]/",           // IPv6
      "git://example.com/repo",  // opaque host of a non-special scheme
      "file:///home/user/page",  // empty host
      "mailto:someone@example.com",
      "app.tolvane.example",    // no scheme: does not parse
      "https://",               // empty host: does not parse
      "https://exa mple.com/",  // forbidden code point: does not parse
      "https://a_b.example/",   // not a letter, digit or hyphen
      "https://a..b.example/",  // empty label
      "https://a*b.example/",
      "",
  };
  for (const char* address : addresses) {
    SCOPED_TRACE(address);
    EXPECT_EQ(app_identifier_for(address), fallback_app_identifier);
  }
}

}  // namespace
