#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
#if defined(_WIN32)
    // No mkdtemp: a random name, taken only if no folder has it yet.
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      auto candidate =
          std::filesystem::temp_directory_path() / ("shell-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(candidate)) path_ = std::move(candidate);
    }
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "shell-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
#endif
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const {
    return path_;
  }

  std::filesystem::path write_file(const std::string& name, const std::string& content) const {
    std::filesystem::path file = path_ / name;
    std::ofstream(file) << content;
    return file;
  }

 private:
  std::filesystem::path path_;
};

// The whole content of `file`, empty when it cannot be read.
inline std::string read_text(const std::filesystem::path& file) {
  std::stringstream content;
  content << std::ifstream(file).rdbuf();
  return content.str();
}
