#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "shell/assets/policy_hash.hpp"

namespace shell {

class Application;

// A file as the table stores it: its asset path and its still compressed bytes.
struct StoredAsset {
  std::string_view path;
  std::span<const std::uint8_t> bytes;
};

// The front-end files as the shell reaches them through the application context. Read-only once
// built, so every operation is const and may run on any thread at the same time.
class Assets {
 public:
  virtual ~Assets() = default;

  // Called once the application exists, before the setup hook.
  virtual void prepare(Application& application) const = 0;

  // The decoded contents of the file stored under `path`, in a buffer of the caller's; absent
  // when no file has that path or its stored stream does not decode.
  virtual std::optional<std::vector<std::uint8_t>> find_asset(std::string_view path) const = 0;

  // Every file in table order, compressed.
  virtual std::vector<StoredAsset> list_assets() const = 0;

  // The hashes that apply to every page, then those of the page at `path`.
  virtual std::vector<PolicyHash> page_hashes(std::string_view path) const = 0;
};

}  // namespace shell
