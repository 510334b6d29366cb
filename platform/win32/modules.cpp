#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <vector>

#include "win32/detail/controls.hpp"
#include "win32/detail/modules.hpp"
#include "win32/resources.hpp"
#include "win32/windows.hpp"

namespace win32 {
namespace {

struct Resource {
  WORD type;
  WORD id;
  WORD language;
  std::vector<BYTE> bytes;
};

// Deques, so that modules and resources keep their addresses while others are added.
struct Module {
  std::deque<Resource> resources;
};

struct Registry {
  std::mutex mutex;
  std::deque<Module> modules{1};  // the first is the program's
};

Registry& registry() {
  static Registry instance;
  return instance;
}

void add_resources(Module& module, std::span<const ResourceView> resources) {
  for (const auto& view : resources) {
    for (const auto& held : module.resources) {
      if (held.type == view.type && held.id == view.id && held.language == view.language) {
        std::fprintf(stderr, "resource %u of type %u (language %u) is embedded twice\n", view.id,
                     view.type, view.language);
        std::abort();
      }
    }
    module.resources.push_back(
        Resource{view.type, view.id, view.language, {view.bytes.begin(), view.bytes.end()}});
  }
}

// The registered module behind `handle`, or null for anything else.
Module* module_of(Registry& r, HMODULE handle) {
  for (auto& module : r.modules) {
    if (reinterpret_cast<HMODULE>(&module) == handle) return &module;
  }
  return nullptr;
}

int language_rank(WORD language) {
  constexpr WORD english_united_states = 1033;
  constexpr WORD neutral = 0;
  return language == english_united_states ? 0 : language == neutral ? 1 : 2;
}

}  // namespace

namespace detail {

HMODULE program_module() {
  return reinterpret_cast<HMODULE>(&registry().modules.front());
}

std::expected<std::span<const BYTE>, DWORD> find_resource(HMODULE handle, WORD type, WORD id) {
  auto& r = registry();
  std::scoped_lock lock(r.mutex);
  const Module* module = module_of(r, handle);
  if (module == nullptr) return std::unexpected(ERROR_INVALID_HANDLE);
  bool type_seen = false;
  const Resource* best = nullptr;
  for (const auto& resource : module->resources) {
    if (resource.type != type) continue;
    type_seen = true;
    if (resource.id != id) continue;
    if (best == nullptr || language_rank(resource.language) < language_rank(best->language)) {
      best = &resource;
    }
  }
  if (best == nullptr) {
    return std::unexpected(type_seen ? ERROR_RESOURCE_NAME_NOT_FOUND
                                     : ERROR_RESOURCE_TYPE_NOT_FOUND);
  }
  return std::span<const BYTE>(best->bytes);
}

}  // namespace detail

void add_program_resources(std::span<const ResourceView> resources) {
  auto& r = registry();
  std::scoped_lock lock(r.mutex);
  add_resources(r.modules.front(), resources);
}

HMODULE register_module(std::span<const ResourceView> resources) {
  auto& r = registry();
  std::scoped_lock lock(r.mutex);
  auto& module = r.modules.emplace_back();
  add_resources(module, resources);
  return reinterpret_cast<HMODULE>(&module);
}

HMODULE GetModuleHandleW(LPCWSTR module_name) {
  if (detail::injected_failure(testing::Call::GetModuleHandleW)) return nullptr;
  if (module_name != nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return detail::program_module_override().value_or(detail::program_module());
}

}  // namespace win32
