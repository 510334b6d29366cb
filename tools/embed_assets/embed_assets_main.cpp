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
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "asset_collection.hpp"
#include "brotli_compression.hpp"
#include "generator_kit.hpp"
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

constexpr std::string_view usage =
    "usage: embed_assets --directory DIR --symbol NAME [--namespace NS] --source OUT.cpp "
    "--header OUT.hpp [--include NAME]";

std::expected<Options, Error> parse_options(std::span<char*> argv) {
  const std::size_t argc = argv.size();
  std::map<std::string, std::string> values;
  for (std::size_t i = 1; i < argc; i += 2) {
    const std::string name = argv[i];
    if (name != "--directory" && name != "--symbol" && name != "--namespace" &&
        name != "--source" && name != "--header" && name != "--include") {
      return generator_kit::usage_failure("unknown option " + name + "\n" + std::string(usage));
    }
    if (i + 1 == argc) {
      return generator_kit::usage_failure("option " + name + " needs a value\n" +
                                          std::string(usage));
    }
    values[name] = argv[i + 1];
  }
  for (const char* required : {"--directory", "--symbol", "--source", "--header"}) {
    if (!values.contains(required)) {
      return generator_kit::usage_failure(std::string("missing ") + required + "\n" +
                                          std::string(usage));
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

std::expected<void, Error> run(const Options& options) {
  auto sources = collect_source_files(options.directory);
  if (!sources) return std::unexpected(sources.error());

  std::vector<StoredFile> files;
  files.reserve(sources->size());
  for (const SourceFile& source : *sources) {
    auto bytes = generator_kit::read_file(source.file);
    if (!bytes) return std::unexpected(bytes.error());
    auto stream = compress_brotli(generator_kit::as_bytes(*bytes));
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
  if (auto written = generator_kit::write_file(options.header, table_header(names)); !written)
    return written;
  if (auto written = generator_kit::write_file(options.source, table_source(names, files, *layout));
      !written) {
    return written;
  }

  std::printf("embed_assets: %s: %zu file(s), key 0x%016llx, %zu displacement pair(s)\n",
              options.directory.string().c_str(), files.size(),
              static_cast<unsigned long long>(layout->key), layout->displacements.size());
  return {};
}

std::expected<void, Error> generate(std::span<char*> arguments, generator_kit::Outputs& outputs) {
  auto options = parse_options(arguments);
  if (!options) return std::unexpected(options.error());
  outputs.add(options->header);
  outputs.add(options->source);
  return run(*options);
}

}  // namespace
}  // namespace embed_assets

int main(int argc, char** argv) {
  return generator_kit::generator_main("embed_assets", argc, argv, embed_assets::generate);
}
