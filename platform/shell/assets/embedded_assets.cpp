#include "shell/assets/embedded_assets.hpp"

#include "shell/assets/brotli_stream.hpp"

namespace shell {

void EmbeddedAssets::prepare(Application&) const {}

std::optional<std::vector<std::uint8_t>> EmbeddedAssets::find_asset(std::string_view path) const {
  const auto* entry = table_.assets.find(path);
  if (entry == nullptr) return std::nullopt;
  return decode_brotli_stream(entry->value);
}

std::vector<StoredAsset> EmbeddedAssets::list_assets() const {
  std::vector<StoredAsset> listing;
  listing.reserve(table_.assets.entries.size());
  for (const auto& entry : table_.assets.entries) listing.push_back({entry.key, entry.value});
  return listing;
}

std::vector<PolicyHash> EmbeddedAssets::page_hashes(std::string_view path) const {
  std::vector<PolicyHash> hashes(table_.global_csp_hashes.begin(), table_.global_csp_hashes.end());
  if (const auto* entry = table_.page_csp_hashes.find(path)) {
    hashes.insert(hashes.end(), entry->value.begin(), entry->value.end());
  }
  return hashes;
}

std::unique_ptr<Assets> box_asset_table(const EmbeddedAssetTable& table) {
  return std::make_unique<EmbeddedAssets>(table);
}

}  // namespace shell
