#pragma once

// Puts a test's own function in the place of a system function for this program: the program
// calls system functions through its import table, whose entry for the function is rewritten
// for as long as the patch lives. The test's function can still call the system's.

#include <windows.h>

namespace tolvane::test {

class ImportPatch {
 public:
  // `library` as the import table names it ("user32.dll"; case does not matter). A function the
  // program does not import fails the running test.
  ImportPatch(const char* library, const char* function, void* replacement);
  ~ImportPatch();
  ImportPatch(const ImportPatch&) = delete;
  ImportPatch& operator=(const ImportPatch&) = delete;

  // The system's function, as the table held it before.
  template <typename Function>
  Function original() const {
    return reinterpret_cast<Function>(original_);
  }

 private:
  void** slot_ = nullptr;
  void* original_ = nullptr;
};

}  // namespace tolvane::test
