#pragma once

#include <memory>

#include "shell/assets/assets.hpp"
#include "shell/assets/embedded_asset_table.hpp"

namespace shell {

// Assets served from a compiled-in table; each find_asset decodes anew and keeps nothing.
class EmbeddedAssets final : public Assets {
 public:
  explicit EmbeddedAssets(const EmbeddedAssetTable& table) : table_(table) {}

  void prepare(Application& application) const override;
  std::optional<std::vector<std::uint8_t>> find_asset(std::string_view path) const override;
  std::vector<StoredAsset> list_assets() const override;
  std::vector<PolicyHash> page_hashes(std::string_view path) const override;

 private:
  EmbeddedAssetTable table_;
};

// The object the application context holds: a copy of `table` behind the Assets interface.
std::unique_ptr<Assets> box_asset_table(const EmbeddedAssetTable& table);

}  // namespace shell
