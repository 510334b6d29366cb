#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "perfect_hash_generation.hpp"
#include "shell/assets/perfect_hash_map.hpp"

namespace {

std::vector<std::string> make_paths(std::size_t count) {
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < count; ++i) {
    paths.push_back("/dir" + std::to_string(i % 17) + "/file-" + std::to_string(i) + ".js");
  }
  return paths;
}

// The map a generated table amounts to, with each text's index as its value.
struct BuiltMap {
  explicit BuiltMap(const std::vector<std::string>& texts,
                    const embed_assets::PerfectHashLayout& layout)
      : displacements(layout.displacements) {
    for (const std::size_t index : layout.slot_texts) entries.push_back({texts[index], index});
    map = {layout.key, displacements, entries};
  }
  std::vector<shell::Displacement> displacements;
  std::vector<shell::MapEntry<std::size_t>> entries;
  shell::PerfectHashMap<std::size_t> map;
};

TEST(GeneratePerfectHash, PlacesEveryTextWhereTheLookupFindsIt) {
  for (const std::size_t count : {1u, 2u, 3u, 5u, 6u, 11u, 64u, 500u, 5000u}) {
    SCOPED_TRACE(count);
    const auto texts = make_paths(count);
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const auto layout = embed_assets::generate_perfect_hash(views);
    ASSERT_TRUE(layout.has_value()) << layout.error().message;
    EXPECT_EQ(layout->displacements.size(), (count + 4) / 5);

    std::vector<std::size_t> sorted = layout->slot_texts;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::size_t> all(count);
    std::iota(all.begin(), all.end(), 0u);
    ASSERT_EQ(sorted, all);  // every slot holds exactly one text

    const BuiltMap built(texts, *layout);
    for (std::size_t i = 0; i < count; ++i) {
      const auto* entry = built.map.find(texts[i]);
      ASSERT_NE(entry, nullptr) << texts[i];
      EXPECT_EQ(entry->value, i);
    }
    for (const std::string& absent : {std::string("/"), std::string("/dir0/file-0.jsx"),
                                      std::string("/dir0/file-") + std::to_string(count) + ".js"}) {
      EXPECT_EQ(built.map.find(absent), nullptr) << absent;
    }
  }
}

TEST(GeneratePerfectHash, OneTextGetsOnePairAndSlotZero) {
  const std::vector<std::string_view> texts = {"/index.html"};
  const auto layout = embed_assets::generate_perfect_hash(texts);
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(layout->displacements, (std::vector<shell::Displacement>{{0, 0}}));
  EXPECT_EQ(layout->slot_texts, (std::vector<std::size_t>{0}));
}

TEST(GeneratePerfectHash, NoTextsGiveAnEmptyMap) {
  const auto layout = embed_assets::generate_perfect_hash({});
  ASSERT_TRUE(layout.has_value());
  EXPECT_TRUE(layout->displacements.empty());
  EXPECT_TRUE(layout->slot_texts.empty());
  const BuiltMap built({}, *layout);
  EXPECT_EQ(built.map.find(""), nullptr);
  EXPECT_EQ(built.map.find("/index.html"), nullptr);
}

TEST(GeneratePerfectHash, IsDeterministic) {
  const auto texts = make_paths(300);
  const std::vector<std::string_view> views(texts.begin(), texts.end());
  const auto first = embed_assets::generate_perfect_hash(views);
  const auto second = embed_assets::generate_perfect_hash(views);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->key, second->key);
  EXPECT_EQ(first->displacements, second->displacements);
  EXPECT_EQ(first->slot_texts, second->slot_texts);
}

TEST(GeneratePerfectHash, RejectsATextGivenTwice) {
  const std::vector<std::string_view> texts = {"/a.html", "/b.html", "/a.html"};
  const auto layout = embed_assets::generate_perfect_hash(texts);
  ASSERT_FALSE(layout.has_value());
  EXPECT_EQ(layout.error().message, "the same key appears twice: \"/a.html\"");
}

}  // namespace
