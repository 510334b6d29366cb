// libFuzzer target for the local protocol's path resolution. The input is a request path as the
// engine hands it over, still percent-encoded, given in a buffer of exactly its size so that a
// read past its end is an AddressSanitizer report. Checks: the decoded text is valid UTF-8, and a
// resolved path is one of the table's own, with that file's bytes.

#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "shell/local_protocol/local_path_resolution.hpp"
#include "shell/local_protocol/percent_decoding.hpp"

namespace {

[[noreturn]] void fail(const char* what, std::string_view input) {
  std::fprintf(stderr, "%s\ninput: %.*s\n", what, static_cast<int>(input.size()), input.data());
  std::abort();
}

bool valid_utf8(std::string_view text) {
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

constexpr std::array<std::string_view, 6> table_paths = {
    "/index.html", "/docs/index.html", "/docs/guide.html", "/café.txt", "/a b/%41.txt", "/x.html"};

// A table whose files hold their own path.
class FixedAssets final : public shell::Assets {
 public:
  void prepare(shell::Application&) const override {}
  std::optional<std::vector<std::uint8_t>> find_asset(std::string_view path) const override {
    if (std::ranges::find(table_paths, path) == table_paths.end()) return std::nullopt;
    return std::vector<std::uint8_t>(path.begin(), path.end());
  }
  std::vector<shell::StoredAsset> list_assets() const override { return {}; }
  std::vector<shell::PolicyHash> page_hashes(std::string_view) const override { return {}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // libFuzzer's own buffer may be followed by readable bytes; this one ends where the input does.
  const auto exact = std::make_unique<char[]>(size);
  if (size > 0) std::memcpy(exact.get(), data, size);
  const std::string_view path(exact.get(), size);

  if (!valid_utf8(shell::percent_decode_utf8(path))) fail("decoded text is not UTF-8", path);

  static const FixedAssets assets;
  const auto resolved = shell::resolve_local_path(assets, path);
  if (!resolved) fail("nothing resolved, not even the index", path);
  if (std::ranges::find(table_paths, resolved->asset_path) == table_paths.end()) {
    fail("resolved outside the table", path);
  }
  const std::string_view bytes(reinterpret_cast<const char*>(resolved->bytes.data()),
                               resolved->bytes.size());
  if (bytes != resolved->asset_path) fail("the wrong file's bytes", path);
  return 0;
}
