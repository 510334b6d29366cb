#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace shell {

// Maps keyed by text keep ascending byte order: std::string compares as unsigned bytes.
template <typename Value>
using OrderedMap = std::map<std::string, Value, std::less<>>;

struct PermissionGroup {
  std::string identifier;
  std::string description;  // present, possibly empty
  std::vector<std::string> members;
};

// A scope value as the shell stores it (JSON text); no entry of this program has any.
using ScopeValue = std::string;

struct CommandPermission {
  std::string identifier;
  std::optional<std::string> description;
  std::vector<std::string> allowed_commands;
  std::vector<std::string> denied_commands;
  std::optional<std::vector<ScopeValue>> allow_scopes;
  std::optional<std::vector<ScopeValue>> deny_scopes;
  std::optional<std::vector<std::string>> platforms;
  std::optional<std::uint32_t> version;
};

struct PermissionManifest {
  PermissionGroup default_group;
  OrderedMap<CommandPermission> permissions;
  OrderedMap<PermissionGroup> permission_sets;
  std::optional<std::string> global_scope_schema;
};

// Which windows, browser views and pages a grant covers.
struct Grant {
  std::vector<std::string> windows;
  std::vector<std::string> webviews;
  bool local_pages = true;
  std::vector<std::string> remote_urls;
  std::string capability;
};

struct ResolvedScopes {
  std::vector<ScopeValue> allow;
  std::vector<ScopeValue> deny;
};

struct AccessAuthority {
  OrderedMap<PermissionManifest> catalogue;
  OrderedMap<std::vector<Grant>> allowed_commands;
  OrderedMap<std::vector<Grant>> denied_commands;
  std::map<std::uint64_t, ResolvedScopes> command_scopes;
  ResolvedScopes global_scope;
  std::map<std::uint64_t, std::string> scope_cache;
  struct LockedCache {
    std::mutex lock;
    std::unordered_map<std::uint64_t, std::string> values;
  };
  std::unique_ptr<LockedCache> global_scope_cache = std::make_unique<LockedCache>();
  bool has_app_manifest = false;
};

}  // namespace shell
