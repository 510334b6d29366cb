#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "siphash/siphash.hpp"

namespace {

struct Vector {
  std::string variant;
  std::size_t length = 0;
  std::vector<std::uint8_t> expected;
  int line = 0;
};

std::vector<std::uint8_t> parse_hex(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

std::vector<Vector> read_vectors(const char* path) {
  std::ifstream in(path);
  std::vector<Vector> vectors;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (text.empty() || text[0] == '#') continue;
    std::istringstream fields(text);
    Vector v;
    std::string hex;
    fields >> v.variant >> v.length >> hex;
    v.expected = parse_hex(hex);
    v.line = line;
    vectors.push_back(std::move(v));
  }
  return vectors;
}

void append_le(std::vector<std::uint8_t>& out, std::uint64_t word) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
}

template <typename Hasher>
std::vector<std::uint8_t> output_bytes(bool wide, siphash::Key key,
                                       std::span<const std::uint8_t> message) {
  std::vector<std::uint8_t> out;
  if (wide) {
    const siphash::Hash128 h = Hasher::hash128(key, message);
    append_le(out, h.first);
    append_le(out, h.second);
  } else {
    append_le(out, Hasher::hash64(key, message));
  }
  return out;
}

// Key bytes 00..0f read as two little-endian words.
constexpr siphash::Key kVectorKey{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};

TEST(SipHash, MatchesEveryReferenceVector) {
  const std::vector<Vector> vectors = read_vectors(SIPHASH_VECTORS_FILE);
  std::map<std::string, std::set<std::size_t>> lengths_seen;

  for (const Vector& v : vectors) {
    SCOPED_TRACE("vectors.txt line " + std::to_string(v.line) + ": " + v.variant + " length " +
                 std::to_string(v.length));
    std::vector<std::uint8_t> message(v.length);
    for (std::size_t i = 0; i < v.length; ++i) message[i] = static_cast<std::uint8_t>(i);

    std::vector<std::uint8_t> actual;
    if (v.variant == "siphash24-64") {
      actual = output_bytes<siphash::SipHash24>(false, kVectorKey, message);
    } else if (v.variant == "siphash24-128") {
      actual = output_bytes<siphash::SipHash24>(true, kVectorKey, message);
    } else if (v.variant == "siphash13-64") {
      actual = output_bytes<siphash::SipHash13>(false, kVectorKey, message);
    } else if (v.variant == "siphash13-128") {
      actual = output_bytes<siphash::SipHash13>(true, kVectorKey, message);
    } else {
      ADD_FAILURE() << "unknown variant";
      continue;
    }
    EXPECT_EQ(actual, v.expected);
    lengths_seen[v.variant].insert(v.length);
  }

  // Guards against a file that was not found or read only in part.
  for (const char* variant : {"siphash24-64", "siphash24-128", "siphash13-64", "siphash13-128"}) {
    std::set<std::size_t> all;
    for (std::size_t n = 0; n < 64; ++n) all.insert(n);
    EXPECT_EQ(lengths_seen[variant], all) << variant;
  }
}

}  // namespace
