// Each failure of the parser reports its kind, by the names the program's messages use.

#include <gtest/gtest.h>
#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#include <cstdint>
#include <limits>
#include <string>

#include "url/url.hpp"

namespace {

struct FailureCase {
  const char* input;
  const char* base;  // nullptr: no base
  const char* error;
};

class ParseErrors : public testing::TestWithParam<FailureCase> {};

TEST_P(ParseErrors, NamesTheKind) {
  const FailureCase& c = GetParam();
  std::optional<url::Url> base;
  if (c.base != nullptr) base = url::parse(c.base).value();
  const auto parsed = url::parse(c.input, base ? &*base : nullptr);
  ASSERT_FALSE(parsed) << c.input << " parsed as " << parsed->href();
  EXPECT_EQ(url::error_name(parsed.error()), c.error) << c.input;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ParseErrors,
    testing::Values(
        // No scheme: a host name or a path alone.
        FailureCase{"app.example.com", nullptr, "RelativeUrlWithoutBase"},
        FailureCase{"/index.html", nullptr, "RelativeUrlWithoutBase"},
        FailureCase{"", nullptr, "RelativeUrlWithoutBase"},
        FailureCase{"1http://x/", nullptr, "RelativeUrlWithoutBase"},
        // Against a base with an opaque path only a fragment resolves.
        FailureCase{"page", "mailto:someone@example.com", "RelativeUrlWithOpaqueBase"},
        FailureCase{"?q", "data:,x", "RelativeUrlWithOpaqueBase"},
        // A special scheme without a host, or credentials or a port without one.
        FailureCase{"https://", nullptr, "EmptyHost"},
        FailureCase{"https://?q", nullptr, "EmptyHost"},
        FailureCase{"http://user@/x", nullptr, "EmptyHost"},
        FailureCase{"http://:8080/", nullptr, "EmptyHost"},
        FailureCase{"sc://:1/", nullptr, "EmptyHost"},
        // Ports.
        FailureCase{"https://app.example:65536/", nullptr, "InvalidPort"},
        FailureCase{"https://app.example:4294967377/", nullptr, "InvalidPort"},
        FailureCase{"https://app.example:80a/", nullptr, "InvalidPort"},
        FailureCase{"https://app.example:-1/", nullptr, "InvalidPort"},
        // A host that ends in a number must be an IPv4 address.
        FailureCase{"https://1.2.3.256/", nullptr, "InvalidIpv4Address"},
        FailureCase{"https://1.2.3.4.5/", nullptr, "InvalidIpv4Address"},
        FailureCase{"https://app.example.09/", nullptr, "InvalidIpv4Address"},
        FailureCase{"https://0x100000000/", nullptr, "InvalidIpv4Address"},
        // Bracketed hosts.
        FailureCase{"https://[::1/", nullptr, "InvalidIpv6Address"},
        FailureCase{"https://[1:2:3:4:5:6:7:8:9]/", nullptr, "InvalidIpv6Address"},
        FailureCase{"https://[::1::]/", nullptr, "InvalidIpv6Address"},
        FailureCase{"https://[::1.2.3.256]/", nullptr, "InvalidIpv6Address"},
        FailureCase{"sc://[x]/", nullptr, "InvalidIpv6Address"},
        // Code points that hosts may not hold.
        FailureCase{"https://app example/", nullptr, "InvalidDomainCharacter"},
        FailureCase{"https://app%20example/", nullptr, "InvalidDomainCharacter"},
        FailureCase{"https://a<b/", nullptr, "InvalidDomainCharacter"},
        FailureCase{"https://a%00b/", nullptr, "InvalidDomainCharacter"},
        FailureCase{"sc://a^b/", nullptr, "InvalidDomainCharacter"},
        // International domain name processing.
        FailureCase{"https://xn--a/", nullptr, "IdnaError"},
        FailureCase{"https://a\xEF\xB7\x90.example/", nullptr, "IdnaError"},  // U+FDD0
        FailureCase{"https://\xC2\xAD/", nullptr, "IdnaError"},               // maps to nothing
        FailureCase{"https://a%ZZ%C3/", nullptr, "IdnaError"}));

TEST(ParseErrors, InputOverFourGibibytesOverflows) {
  // Reserved but never touched: the parser must refuse on the length before reading a byte.
  const size_t size = size_t{std::numeric_limits<uint32_t>::max()} + 1;
#if defined(_WIN32)
  // Reserved only: touching it at all faults.
  void* memory = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
  ASSERT_NE(memory, nullptr);
  const auto parsed = url::parse(std::string_view(static_cast<const char*>(memory), size));
  VirtualFree(memory, 0, MEM_RELEASE);
#else
  void* memory = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  const auto parsed = url::parse(std::string_view(static_cast<const char*>(memory), size));
  munmap(memory, size);
#endif
  ASSERT_FALSE(parsed);
  EXPECT_EQ(url::error_name(parsed.error()), "Overflow");
}

// Absolute addresses that are unusual but valid.
TEST(ParseErrors, EveryAbsoluteUrlPasses) {
  for (const char* input :
       {"file:///C:/app/index.html", "data:text/html,<p>x</p>", "about:blank", "localhost:8080",
        "  \t https://app.example/ \n", "ht\ttps://app.\nexample/pa\rth"}) {
    EXPECT_TRUE(url::parse(input)) << input;
  }
}

}  // namespace
