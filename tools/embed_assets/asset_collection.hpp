#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include "generator_error.hpp"

namespace embed_assets {

struct SourceFile {
  std::string asset_path;  // "/" and the path relative to the directory, "/"-separated
  std::filesystem::path file;
};

// Every regular file below `directory`, ordered by asset path (byte order), so the generated
// table depends only on the directory's contents. A file whose name the local protocol could
// never ask for (not UTF-8, or holding a backslash, which it reads as a separator) is an error,
// as is anything that is neither a file nor a directory.
std::expected<std::vector<SourceFile>, Error> collect_source_files(
    const std::filesystem::path& directory);

}  // namespace embed_assets
