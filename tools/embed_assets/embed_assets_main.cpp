// Build-time generator: turns a front-end directory into C++ source that defines a constant
// shell::EmbeddedAssetTable holding every file Brotli-compressed in a perfect-hash map.
//
//   embed_assets --directory DIR --symbol NAME [--namespace NS] --source OUT.cpp --header OUT.hpp
//                [--include NAME]
//
// The source includes the header as NAME, by default the header's file name.

#include <cstdio>
#include <expected>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "asset_collection.hpp"
#include "brotli_compression.hpp"
#include "perfect_hash_generation.hpp"
#include "table_source.hpp"

namespace embed_assets {
namespace {

namespace fs = std::filesystem;

struct Options {
  fs::path directory;
  std::string symbol;
  std::string name_space;
  fs::path source;
  fs::path header;
  std::string include;
};

constexpr std::string_view kUsage =
    "usage: embed_assets --directory DIR --symbol NAME [--namespace NS] --source OUT.cpp "
    "--header OUT.hpp [--include NAME]";

std::expected<Options, Error> parse_options(int argc, char** argv) {
  std::map<std::string, std::string> values;
  for (int i = 1; i < argc; i += 2) {
    const std::string name = argv[i];
    if (name != "--directory" && name != "--symbol" && name != "--namespace" &&
        name != "--source" && name != "--header" && name != "--include") {
      return std::unexpected(Error{"unknown option " + name + "\n" + std::string(kUsage)});
    }
    if (i + 1 == argc) {
      return std::unexpected(Error{"option " + name + " needs a value\n" + std::string(kUsage)});
    }
    values[name] = argv[i + 1];
  }
  for (const char* required : {"--directory", "--symbol", "--source", "--header"}) {
    if (!values.contains(required)) {
      return std::unexpected(
          Error{std::string("missing ") + required + "\n" + std::string(kUsage)});
    }
  }
  Options options{values["--directory"], values["--symbol"], values["--namespace"],
                  values["--source"],    values["--header"], values["--include"]};
  if (options.include.empty()) options.include = options.header.filename().string();
  if (!is_identifier(options.symbol, false)) {
    return std::unexpected(Error{"--symbol is not a C++ identifier: " + options.symbol});
  }
  if (!options.name_space.empty() && !is_identifier(options.name_space, true)) {
    return std::unexpected(Error{"--namespace is not a C++ namespace name: " + options.name_space});
  }
  return options;
}

std::expected<std::vector<std::uint8_t>, Error> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::unexpected(Error{path.string() + ": cannot be opened"});
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) return std::unexpected(Error{path.string() + ": read failed"});
  return bytes;
}

// Written beside the target and renamed over it, so a failed run never leaves half a file that
// the build would take as up to date.
std::expected<void, Error> write_file(const fs::path& path, const std::string& text) {
  fs::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) return std::unexpected(Error{temporary.string() + ": write failed"});
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (ec) return std::unexpected(Error{path.string() + ": " + ec.message()});
  return {};
}

std::expected<void, Error> run(const Options& options) {
  auto sources = collect_source_files(options.directory);
  if (!sources) return std::unexpected(sources.error());

  std::vector<StoredFile> files;
  files.reserve(sources->size());
  for (const SourceFile& source : *sources) {
    auto bytes = read_file(source.file);
    if (!bytes) return std::unexpected(bytes.error());
    auto stream = compress_brotli(*bytes);
    if (!stream)
      return std::unexpected(Error{source.file.string() + ": " + stream.error().message});
    files.push_back({source.asset_path, bytes->size(), std::move(*stream)});
  }

  std::vector<std::string_view> paths;
  paths.reserve(files.size());
  for (const StoredFile& file : files) paths.push_back(file.asset_path);
  auto layout = generate_perfect_hash(paths);
  if (!layout) return std::unexpected(layout.error());

  const TableNames names{options.symbol, options.name_space, options.include};
  if (auto written = write_file(options.header, table_header(names)); !written) return written;
  if (auto written = write_file(options.source, table_source(names, files, *layout)); !written) {
    return written;
  }

  std::printf("embed_assets: %s: %zu file(s), key 0x%016llx, %zu displacement pair(s)\n",
              options.directory.string().c_str(), files.size(),
              static_cast<unsigned long long>(layout->key), layout->displacements.size());
  return {};
}

}  // namespace
}  // namespace embed_assets

int main(int argc, char** argv) {
  auto options = embed_assets::parse_options(argc, argv);
  if (!options) {
    std::fprintf(stderr, "embed_assets: %s\n", options.error().message.c_str());
    return 2;
  }
  if (auto result = embed_assets::run(*options); !result) {
    std::fprintf(stderr, "embed_assets: %s\n", result.error().message.c_str());
    return 1;
  }
  return 0;
}
