// Prints every embedded file as "path=content", one a line, in path order.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "embedded/front_end.hpp"
#include "shell/assets/embedded_assets.hpp"

int main() {
  const auto assets = shell::box_asset_table(probe::front_end);
  std::vector<std::string> lines;
  for (const shell::StoredAsset& stored : assets->list_assets()) {
    const auto bytes = assets->find_asset(stored.path);
    if (!bytes) return 1;
    lines.push_back(std::string(stored.path) + "=" + std::string(bytes->begin(), bytes->end()));
  }
  std::sort(lines.begin(), lines.end());
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  return 0;
}
