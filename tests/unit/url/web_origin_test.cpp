// Origins: tuples for http, https, ws, wss and ftp; blob URLs take the origin of the URL in their
// path; everything else is a new opaque origin that equals only itself.

#include <gtest/gtest.h>

#include <string>

#include "url/url.hpp"

namespace {

url::WebOrigin origin(const char* text) {
  return url::origin_of(url::parse(text).value());
}
std::string serialized(const char* text) {
  return url::serialize(origin(text));
}

TEST(WebOrigin, TupleHoldsSchemeHostAndEffectivePort) {
  const url::WebOrigin o = origin("HTTPS://User:pw@App.Example:8443/path?q#f");
  ASSERT_NE(o.tuple(), nullptr);
  EXPECT_EQ(o.tuple()->scheme, "https");
  EXPECT_EQ(o.tuple()->host, url::OriginHost(url::Domain{"app.example"}));
  EXPECT_EQ(o.tuple()->port, 8443);

  struct DefaultPort {
    const char* input;
    uint16_t port;
  };
  for (const auto& [input, port] :
       {DefaultPort{"http://h/", 80}, DefaultPort{"https://h/", 443}, DefaultPort{"ws://h/", 80},
        DefaultPort{"wss://h/", 443}, DefaultPort{"ftp://h/", 21}}) {
    ASSERT_NE(origin(input).tuple(), nullptr) << input;
    EXPECT_EQ(origin(input).tuple()->port, port) << input;
  }
}

TEST(WebOrigin, HostKindsStayApart) {
  EXPECT_EQ(origin("http://127.0.0.1/").tuple()->host,
            url::OriginHost(url::Ipv4Address{0x7F000001}));
  EXPECT_EQ(origin("http://0x7f.1/"), origin("http://127.0.0.1/"));
  EXPECT_EQ(origin("http://0X7F.0.0.1/"), origin("http://127.0.0.1/"));
  EXPECT_EQ(url::parse("http://0X7F.0.0.1/")->href(), "http://127.0.0.1/");
  EXPECT_EQ(origin("http://[::1]/").tuple()->host,
            url::OriginHost(url::Ipv6Address{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}));
  EXPECT_NE(origin("http://localhost/"), origin("http://127.0.0.1/"));
}

struct SameOriginCase {
  const char* a;
  const char* b;
  bool same;
};

class SameOrigin : public testing::TestWithParam<SameOriginCase> {};

TEST_P(SameOrigin, ComparesParts) {
  const SameOriginCase& c = GetParam();
  EXPECT_EQ(url::same_origin(origin(c.a), origin(c.b)), c.same) << c.a << " vs " << c.b;
  EXPECT_EQ(url::same_origin(origin(c.b), origin(c.a)), c.same) << c.b << " vs " << c.a;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SameOrigin,
    testing::Values(SameOriginCase{"https://app.example/", "https://app.example:443/x?y#z", true},
                    SameOriginCase{"https://APP.example/", "https://app.EXAMPLE/", true},
                    SameOriginCase{"https://app.example/", "http://app.example/", false},
                    SameOriginCase{"https://app.example/", "https://app.example:8443/", false},
                    SameOriginCase{"https://app.example/", "https://www.app.example/", false},
                    SameOriginCase{"http://app.example:443/", "https://app.example/", false},
                    SameOriginCase{"https://b\xC3\xBC"
                                   "cher.example/",
                                   "https://xn--bcher-kva.example/", true},
                    SameOriginCase{"https://app.example/", "blob:https://app.example/uuid", true},
                    SameOriginCase{"https://app.example/", "blob:https://other.example/uuid",
                                   false},
                    SameOriginCase{"http://127.0.0.1:8080/", "http://0x7f.0.0.1:8080/", true},
                    SameOriginCase{"http://127.0.0.1/", "http://127.0.0.2/", false},
                    SameOriginCase{"http://127.0.0.1/", "http://localhost/", false},
                    SameOriginCase{"http://[::1]/", "http://[0:0::1]/x", true},
                    SameOriginCase{"http://[::1]/", "http://[::2]/", false},
                    SameOriginCase{"https://app.example/", "data:text/html,x", false},
                    SameOriginCase{"file:///tmp/a.html", "file:///tmp/a.html", false}));

TEST(WebOrigin, OpaqueOriginsNeverMatchEachOther) {
  for (const char* input : {"about:blank", "data:text/plain,x", "file:///C:/x", "mailto:a@b",
                            "sc://host/", "javascript:void(0)", "blob:not-a-url"}) {
    const url::WebOrigin first = origin(input);
    EXPECT_TRUE(first.is_opaque()) << input;
    EXPECT_FALSE(url::same_origin(first, origin(input))) << input;
    EXPECT_EQ(url::serialize(first), "null") << input;
  }
}

TEST(WebOrigin, CopyOfOpaqueOriginKeepsItsIdentity) {
  const url::WebOrigin original = origin("data:,x");
  const url::WebOrigin copy = original;
  EXPECT_TRUE(url::same_origin(copy, original));
  EXPECT_FALSE(url::same_origin(url::new_opaque_origin(), original));
}

TEST(WebOrigin, BlobTakesTheOriginOfTheUrlInItsPath) {
  // Whatever the inner URL's scheme, and through nested blob URLs.
  EXPECT_EQ(serialized("blob:https://app.example:443/uuid"), "https://app.example");
  EXPECT_EQ(serialized("blob:ftp://files.example/x"), "ftp://files.example");
  EXPECT_EQ(serialized("blob:wss://chat.example:8443/"), "wss://chat.example:8443");
  EXPECT_EQ(serialized("blob:blob:BLOB: blob:http://h:81/"), "http://h:81");
  EXPECT_EQ(origin("blob:blob:https://app.example/"), origin("https://app.example/"));
  // An inner URL that does not parse, or has an opaque origin itself.
  EXPECT_TRUE(origin("blob:d3958f5c-0777-0845-9dcf-2cb28783acaf").is_opaque());
  EXPECT_TRUE(origin("blob:").is_opaque());
  EXPECT_TRUE(origin("blob:file:///x").is_opaque());
  EXPECT_TRUE(origin("blob:blob:/x").is_opaque());
}

TEST(WebOrigin, SerializationOmitsOnlyTheDefaultPort) {
  EXPECT_EQ(serialized("https://app.example:443/"), "https://app.example");
  EXPECT_EQ(serialized("https://app.example:80/"), "https://app.example:80");
  EXPECT_EQ(serialized("http://[2001:DB8::1]:8080/"), "http://[2001:db8::1]:8080");
  EXPECT_EQ(serialized("ftp://1.2.3.4/"), "ftp://1.2.3.4");
}

}  // namespace
