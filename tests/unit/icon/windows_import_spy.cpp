#include "windows_import_spy.hpp"

#include <gtest/gtest.h>

#include <cstring>

// The linker's name for the start of this program's image.
extern "C" BYTE __ImageBase[];

namespace tolvane::test {
namespace {

void write_slot(void** slot, void* value) {
  DWORD previous = 0;
  VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &previous);
  *slot = value;
  VirtualProtect(slot, sizeof *slot, previous, &previous);
}

// The import table's entry that the program calls `function` of `library` through.
void** import_slot(const char* library, const char* function) {
  // Not GetModuleHandleW: it may itself be patched by now.
  BYTE* const base = __ImageBase;
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* descriptor =
           reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       descriptor->Name != 0; ++descriptor) {
    if (_stricmp(reinterpret_cast<const char*>(base + descriptor->Name), library) != 0) continue;
    const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(
        base + (descriptor->OriginalFirstThunk != 0 ? descriptor->OriginalFirstThunk
                                                    : descriptor->FirstThunk));
    auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* by_name =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(by_name->Name), function) == 0) {
        return reinterpret_cast<void**>(&addresses->u1.Function);
      }
    }
  }
  return nullptr;
}

}  // namespace

ImportPatch::ImportPatch(const char* library, const char* function, void* replacement)
    : slot_(import_slot(library, function)) {
  if (slot_ == nullptr) {
    ADD_FAILURE() << "the program imports no " << function << " from " << library;
    return;
  }
  original_ = *slot_;
  write_slot(slot_, replacement);
}

ImportPatch::~ImportPatch() {
  if (slot_ != nullptr) write_slot(slot_, original_);
}

}  // namespace tolvane::test
