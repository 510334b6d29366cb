// The components of parsed URLs: what the web-platform-tests data checks only through the URL
// API's strings, and file URLs, which that data leaves out.

#include <gtest/gtest.h>

#include <string>

#include "url/url.hpp"

namespace {

struct Resolution {
  const char* input;
  const char* base;  // nullptr: no base
  const char* href;
};

class FileUrls : public testing::TestWithParam<Resolution> {};

TEST_P(FileUrls, Resolve) {
  const Resolution& c = GetParam();
  std::optional<url::Url> base;
  if (c.base != nullptr) base = url::parse(c.base).value();
  const auto parsed = url::parse(c.input, base ? &*base : nullptr);
  ASSERT_TRUE(parsed) << c.input << ": " << url::error_name(parsed.error());
  EXPECT_EQ(parsed->href(), c.href) << c.input;
  // The serialization reads back as itself.
  EXPECT_EQ(url::parse(parsed->href())->href(), parsed->href());
}

INSTANTIATE_TEST_SUITE_P(
    DriveLettersAndHosts, FileUrls,
    testing::Values(Resolution{"file:///C:/dir/x.txt", nullptr, "file:///C:/dir/x.txt"},
                    Resolution{"file://C|/x", nullptr, "file:///C:/x"},
                    Resolution{"file://localhost/C|/x", nullptr, "file:///C:/x"},
                    Resolution{"file://LOCALHOST/x", nullptr, "file:///x"},
                    Resolution{"file://host/C:/x", nullptr, "file://host/C:/x"},
                    Resolution{"file:/C|/../..", nullptr, "file:///C:/"},
                    Resolution{"file:c:\\foo\\bar.html", "file:///tmp/mock/path",
                               "file:///c:/foo/bar.html"},
                    Resolution{"C|/x", "file://h/D:/y", "file://h/C:/x"},
                    Resolution{"/x", "file:///C:/a", "file:///C:/x"},
                    Resolution{"//C:/a", "file://h/p", "file:///C:/a"},
                    Resolution{"//h/x", "file:///C:/a", "file://h/x"},
                    Resolution{"..", "file:///C:/", "file:///C:/"},
                    Resolution{"\\\\server\\share", "file:///", "file://server/share"},
                    Resolution{"file:x", "file:///C:/a/b?q#f", "file:///C:/a/x"},
                    Resolution{"file:#f", "file:///C:/a/b?q#g", "file:///C:/a/b?q#f"},
                    Resolution{"?q2", "file:///C:/a/b?q#g", "file:///C:/a/b?q2"},
                    Resolution{"file:..", "http://x/", "file:///"},
                    Resolution{"file://[::1]/", nullptr, "file://[::1]/"}));

TEST(UrlComponents, RangesOfTheSerialization) {
  const url::Url u = url::parse("HTTPS://us%20er:p@ss@[2001:db8::1]:8443/a/b;c?q=1&r#frag").value();
  EXPECT_EQ(u.href(), "https://us%20er:p%40ss@[2001:db8::1]:8443/a/b;c?q=1&r#frag");
  EXPECT_EQ(u.scheme(), "https");
  EXPECT_EQ(u.protocol(), "https:");
  EXPECT_EQ(u.username(), "us%20er");
  EXPECT_EQ(u.password(), "p%40ss");
  EXPECT_EQ(u.hostname(), "[2001:db8::1]");
  EXPECT_EQ(u.host_string(), "[2001:db8::1]:8443");
  EXPECT_EQ(u.port(), 8443);
  EXPECT_EQ(u.port_string(), "8443");
  EXPECT_EQ(u.pathname(), "/a/b;c");
  EXPECT_EQ(u.query(), "q=1&r");
  EXPECT_EQ(u.fragment(), "frag");
  EXPECT_TRUE(u.is_special());
  EXPECT_TRUE(u.has_credentials());
  EXPECT_FALSE(u.has_opaque_path());
  EXPECT_EQ(
      u.host(),
      url::Host(url::Ipv6Address{{0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}));
}

TEST(UrlComponents, HostKinds) {
  EXPECT_EQ(url::parse("http://Example.COM/")->host(), url::Host(url::Domain{"example.com"}));
  EXPECT_EQ(url::parse("http://192.168.0.1/")->host(), url::Host(url::Ipv4Address{0xC0A80001}));
  EXPECT_EQ(url::parse("sc://Ex%41mple/")->host(), url::Host(url::OpaqueHost{"Ex%41mple"}));
  EXPECT_EQ(url::parse("file:///x")->host(), url::Host(url::EmptyHost{}));
  EXPECT_EQ(url::parse("mailto:x")->host(), std::nullopt);
  EXPECT_EQ(url::serialize(url::Host(url::Ipv4Address{0x7F000001})), "127.0.0.1");
}

TEST(UrlComponents, EmptyAndMissingQueryAndFragmentDiffer) {
  const url::Url empty = url::parse("https://h/p?#").value();
  EXPECT_EQ(empty.query(), "");
  EXPECT_EQ(empty.fragment(), "");
  EXPECT_EQ(empty.search(), "");
  EXPECT_EQ(empty.hash(), "");
  const url::Url missing = url::parse("https://h/p").value();
  EXPECT_EQ(missing.query(), std::nullopt);
  EXPECT_EQ(missing.fragment(), std::nullopt);
}

TEST(UrlComponents, DefaultPortIsNoPort) {
  EXPECT_EQ(url::parse("https://h:443/")->port(), std::nullopt);
  EXPECT_EQ(url::parse("https://h:443/")->href(), "https://h/");
  EXPECT_EQ(url::parse("https://h:0080/")->port(), 80);
  EXPECT_EQ(url::parse("https://h:0080/")->href(), "https://h:80/");
  EXPECT_EQ(url::parse("sc://h:0/")->port(), 0);
  EXPECT_EQ(url::parse("http://h:65535/")->port(), 65535);
}

TEST(UrlComponents, HostlessPathStartingWithEmptySegment) {
  // "/." keeps the path from reading back as a host; it is not part of the pathname.
  const url::Url u = url::parse("sc:/..//p?q").value();
  EXPECT_EQ(u.href(), "sc:/.//p?q");
  EXPECT_EQ(u.pathname(), "//p");
  EXPECT_EQ(u.search(), "?q");
  const url::Url base = url::parse("sc:/a/b").value();
  EXPECT_EQ(url::parse("..//x", &base)->href(), "sc:/.//x");
}

TEST(UrlComponents, OpaquePaths) {
  const url::Url u = url::parse("mailto:Someone@Example.com?subject=hi there").value();
  EXPECT_TRUE(u.has_opaque_path());
  EXPECT_EQ(u.pathname(), "Someone@Example.com");
  EXPECT_EQ(u.search(), "?subject=hi%20there");
  EXPECT_EQ(url::parse("#top", &u)->href(), "mailto:Someone@Example.com?subject=hi%20there#top");
}

TEST(UrlComponents, SchemeThatLooksLikeAHost) {
  const url::Url u = url::parse("localhost:8080").value();
  EXPECT_EQ(u.scheme(), "localhost");
  EXPECT_EQ(u.pathname(), "8080");
  EXPECT_TRUE(url::origin_of(u).is_opaque());
}

}  // namespace
