#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "shell/local_protocol/percent_decoding.hpp"

namespace {

struct Case {
  std::string_view input;
  std::string_view expected;
};

using namespace std::string_view_literals;

TEST(PercentDecodeUtf8, DecodesEscapesAndReplacesIllFormedUtf8) {
  const Case cases[] = {
      {"", ""},
      {"/plain/path.html", "/plain/path.html"},
      {"%41%4a%4A", "AJJ"},
      {"%2e%2E%2f%2F%5c", "..//\\"},
      {"%", "%"},
      {"%4", "%4"},
      {"a%", "a%"},
      {"%zz%4g", "%zz%4g"},
      {"%%41", "%A"},
      {"%2541", "%41"},  // one pass only
      {"%00", "\0"sv},
      {"caf%C3%A9", "caf\u00e9"},
      {"caf\u00e9", "caf\u00e9"},
      {"%F0%9F%98%80", "\U0001F600"},
      {"%FF", "\uFFFD"},
      {"\xff", "\uFFFD"},
      {"%C3", "\uFFFD"},
      {"%C3%28", "\uFFFD("},
      {"%E2%82", "\uFFFD"},  // one maximal subpart, one replacement
      {"%E2%82%41", "\uFFFDA"},
      {"%ED%A0%80", "\uFFFD\uFFFD\uFFFD"},           // a surrogate is not a scalar value
      {"%C0%AF", "\uFFFD\uFFFD"},                    // overlong "/"
      {"%F4%90%80%80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"%EF%BF%BD", "\uFFFD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shell::percent_decode_utf8(c.input), c.expected) << c.input;
  }
}

}  // namespace
