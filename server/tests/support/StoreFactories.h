#pragma once
// The storage engines the parity suites run against. An engine joins every suite by adding its
// factory here.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/Store.h"

namespace hopscape::server::testing {

struct StoreFactory {
  std::string Name;
  /// A store on the database of `folder`: fresh and empty at the first call for a folder, the
  /// same database at later calls (as another server process, or the same one restarted).
  /// Throws, saying why, when the engine cannot run here.
  std::function<std::unique_ptr<Store>(const std::filesystem::path& folder)> Make;
};

const std::vector<StoreFactory>& StoreFactories();

/// A fresh folder under the system's temp folder, removed with its contents at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

/// Test-name suffix of a factory (gtest parameter names).
inline std::string FactoryName(const ::testing::TestParamInfo<StoreFactory>& info) { return info.param.Name; }

}  // namespace hopscape::server::testing
