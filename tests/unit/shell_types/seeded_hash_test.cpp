#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "child_process.hpp"
#include "shell/types/seeded_hash.hpp"

namespace {

std::string keys_text(const shell::HashKeys& keys) {
  return std::to_string(keys.k0) + " " + std::to_string(keys.k1);
}

// The siphash13-64 vector for `length` from the reference file: key bytes 00..0f, message
// bytes 00..length-1, output as little-endian bytes in hex.
std::uint64_t reference_siphash13(std::size_t length) {
  std::ifstream vectors(TEST_DATA_DIR "/siphash/vectors.txt");
  std::string line;
  const std::string wanted = "siphash13-64 " + std::to_string(length) + " ";
  while (std::getline(vectors, line)) {
    if (!line.starts_with(wanted)) continue;
    const std::string hex = line.substr(wanted.size(), 16);
    std::uint64_t value = 0;
    for (std::size_t byte = 0; byte < 8; ++byte) {
      value |= std::stoull(hex.substr(byte * 2, 2), nullptr, 16) << (8 * byte);
    }
    return value;
  }
  ADD_FAILURE() << "no vector for length " << length;
  return 0;
}

TEST(SeededHasher, IsSipHash13UnderTheMapKeys) {
  const shell::HashKeys keys{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
  const shell::SeededHasher hasher{keys};
  for (std::size_t length : {0u, 7u, 8u, 15u, 63u}) {
    SCOPED_TRACE(length);
    std::string message;
    for (std::size_t i = 0; i < length; ++i) message += static_cast<char>(i);
    EXPECT_EQ(hasher(message), reference_siphash13(length));
  }
}

TEST(SeededHashMap, AllMapsOfAThreadShareKeysThatOtherThreadsDoNotHave) {
  const shell::SeededHashMap<std::string> first;
  const shell::SeededHashMap<std::string> second;
  EXPECT_EQ(first.hash_function().keys, second.hash_function().keys);

  shell::HashKeys other_thread_keys;
  std::thread([&] { other_thread_keys = shell::SeededHashMap<int>().hash_function().keys; }).join();
  EXPECT_NE(other_thread_keys, first.hash_function().keys);
}

TEST(SeededHashMap, KeysDifferFromProcessToProcess) {
  std::set<std::string> seen;
  constexpr int processes = 4;
  for (int i = 0; i < processes; ++i) {
    // A forked child inherits the keys its forking thread already drew, so each child makes its
    // map on a thread of its own, as a fresh process does on every thread.
    const auto outcome = tolvane::test::run_in_child([] {
      std::thread([] {
        const shell::SeededHashMap<std::string> map;
        std::fputs(keys_text(map.hash_function().keys).c_str(), stdout);
      }).join();
    });
    ASSERT_TRUE(outcome.exited);
    ASSERT_EQ(outcome.exit_status, 0);
    seen.insert(outcome.standard_output);
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(processes));
}

TEST(SeededHashMap, FindsByTextViewWithoutMakingAString) {
  shell::SeededHashMap<int> map;
  map.emplace("icons/icon.ico", 1);
  EXPECT_EQ(map.find(std::string_view("icons/icon.ico"))->second, 1);
  EXPECT_EQ(map.find(std::string_view("icons/icon.icns")), map.end());
}

}  // namespace
