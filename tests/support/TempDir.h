#pragma once
// TempDir: a fresh, empty folder under the system's temporary folder for one test, removed with
// everything in it when the object goes.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace hopscape::testing {

class TempDir {
 public:
  TempDir() {
    static std::atomic<unsigned> counter{0};
    // Test processes run in parallel: the pid and a random word keep their folders apart.
    const std::string name = "hopscape-test-" + std::to_string(::getpid()) + "-" +
                             std::to_string(std::random_device{}()) + "-" + std::to_string(counter++);
    _path = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(_path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace hopscape::testing
