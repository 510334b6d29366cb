#include "asset_collection.hpp"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

namespace embed_assets {
namespace {

namespace fs = std::filesystem;

bool is_utf8(const std::string& text) {
  const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::size_t length = text.size();
  std::size_t i = 0;
  while (i < length) {
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

Error file_error(const fs::path& path, std::string_view what) {
  return Error{path.string() + ": " + std::string(what)};
}

}  // namespace

std::expected<std::vector<SourceFile>, Error> collect_source_files(const fs::path& directory) {
  std::error_code ec;
  if (!fs::is_directory(directory, ec)) {
    return std::unexpected(file_error(directory, "not a directory"));
  }

  std::vector<SourceFile> files;
  fs::recursive_directory_iterator it(directory, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path& path = it->path();
    const fs::file_status link_status = it->symlink_status(ec);
    if (ec) return std::unexpected(file_error(path, ec.message()));
    std::error_code status_error;
    const fs::file_status status = it->status(status_error);
    if (fs::is_symlink(link_status) && status.type() == fs::file_type::not_found) {
      return std::unexpected(file_error(path, "symbolic link to nothing"));
    }
    if (status_error) return std::unexpected(file_error(path, status_error.message()));

    if (fs::is_directory(status)) {
      // The iterator does not descend through links, and following them could loop.
      if (fs::is_symlink(link_status)) {
        return std::unexpected(file_error(path, "symbolic link to a directory"));
      }
      continue;
    }
    if (!fs::is_regular_file(status)) {
      return std::unexpected(file_error(path, "neither a regular file nor a directory"));
    }

    const std::string relative = path.lexically_relative(directory).generic_string();
    if (!is_utf8(relative)) {
      return std::unexpected(file_error(path, "file name is not valid UTF-8"));
    }
    if (relative.find('\\') != std::string::npos) {
      return std::unexpected(
          file_error(path, "file name holds a backslash, which requests read as a separator"));
    }
    files.push_back({"/" + relative, path});
  }
  if (ec) return std::unexpected(file_error(directory, ec.message()));

  std::sort(files.begin(), files.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.asset_path < b.asset_path; });
  return files;
}

}  // namespace embed_assets
