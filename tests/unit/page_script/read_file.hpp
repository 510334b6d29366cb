#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace tolvane::test {

inline std::string read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tolvane::test
