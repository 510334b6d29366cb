#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generator_kit.hpp"
#include "perfect_hash_generation.hpp"

namespace embed_assets {

struct StoredFile {
  std::string asset_path;
  std::size_t original_size = 0;
  std::vector<std::uint8_t> stream;  // Brotli
};

struct TableNames {
  std::string symbol;       // the constant's name
  std::string name_space;   // such as "app::context"; may be empty
  std::string header_name;  // the file name the source includes
};

// A C++ string literal holding exactly `bytes`.
std::string cpp_string_literal(std::string_view bytes);

using generator_kit::is_identifier;

// A declaration of the constant `EmbeddedAssetTable`.
std::string table_header(const TableNames& names);

// The definition: `files` in sorted order, placed into the slots `layout` gives.
std::string table_source(const TableNames& names, const std::vector<StoredFile>& files,
                         const PerfectHashLayout& layout);

}  // namespace embed_assets
