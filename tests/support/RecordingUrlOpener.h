#pragma once
// An address opener that only writes down what it was asked to open.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/UrlOpener.h"

namespace hopscape::testing {

class RecordingUrlOpener final : public IUrlOpener {
 public:
  explicit RecordingUrlOpener(std::vector<std::string>& opened) : _opened(opened) {}
  bool Open(std::string_view url) override {
    _opened.emplace_back(url);
    return true;
  }

 private:
  std::vector<std::string>& _opened;
};

}  // namespace hopscape::testing
