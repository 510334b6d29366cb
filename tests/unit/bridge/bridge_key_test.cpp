#include "shell/bridge/bridge_key.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace shell {
namespace {

TEST(BridgeKey, Is128BitsAsLowerCaseHex) {
  const auto key = generate_bridge_key();
  ASSERT_TRUE(key.has_value()) << key.error().message;
  EXPECT_EQ(key->size(), 32u);
  EXPECT_TRUE(std::ranges::all_of(*key, [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  })) << *key;
}

TEST(BridgeKey, EachKeyIsDrawnAfresh) {
  const auto first = generate_bridge_key();
  const auto second = generate_bridge_key();
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
}

TEST(BridgeKey, EqualOnlyForTheSameText) {
  const std::string_view key = "0123456789abcdef0123456789abcdef";
  EXPECT_TRUE(bridge_keys_equal(key, "0123456789abcdef0123456789abcdef"));
  EXPECT_FALSE(bridge_keys_equal(key, "0123456789ABCDEF0123456789ABCDEF"));
  EXPECT_FALSE(bridge_keys_equal(key, "0123456789abcdef0123456789abcdee"));
  EXPECT_FALSE(bridge_keys_equal(key, "0123456789abcdef"));
  EXPECT_FALSE(bridge_keys_equal(key, ""));
  EXPECT_FALSE(bridge_keys_equal(key, std::string(key) + "0"));
}

}  // namespace
}  // namespace shell
