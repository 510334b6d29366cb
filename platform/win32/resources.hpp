#pragma once

// Resource tables of modules. The build turns the program's resource files into a table that it
// adds to the program's module before main (cmake/EmbedResources.cmake); tests register modules
// of their own.

#include <span>

#include "win32/types.hpp"

namespace win32 {

// Resource types, as numbered resource types are numbered on Windows.
inline constexpr WORD RT_ICON = 3;
inline constexpr WORD RT_GROUP_ICON = 14;

// One numbered resource: an icon group holds a GRPICONDIR whose entries name RT_ICON resources.
struct ResourceView {
  WORD type;
  WORD id;
  WORD language;
  std::span<const BYTE> bytes;
};

// Adds copies of `resources` to the program's module, the one GetModuleHandleW(nullptr) returns.
// A resource that the module already holds under the same type, id and language ends the
// process: two builds of one resource cannot both be meant.
void add_program_resources(std::span<const ResourceView> resources);

// A module of its own holding copies of `resources`, as a loaded library would. Modules stay
// registered for the life of the process.
HMODULE register_module(std::span<const ResourceView> resources);

}  // namespace win32
