#pragma once
// FakeShareSheet: a share sheet for tests. A capture writes `Picture` to the file (or fails when
// `CaptureFails`); shares and opened addresses are recorded.
#include <fstream>
#include <string>
#include <vector>

#include "platform/social/IShareSheet.h"

namespace hopscape {

class FakeShareSheet final : public IShareSheet {
 public:
  struct Shared {
    std::filesystem::path File;
    std::string Subject;
    std::string Text;
  };
  bool CaptureScreen(const std::filesystem::path& file) override {
    if (CaptureFails) return false;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << Picture;
    return true;
  }
  void Share(const std::filesystem::path& file, std::string_view subject, std::string_view text) override {
    Shares.push_back({file, std::string(subject), std::string(text)});
  }
  bool OpenUrl(std::string_view url) override {
    Opened.emplace_back(url);
    return true;
  }
  std::string Picture = "picture";
  bool CaptureFails = false;
  std::vector<Shared> Shares;
  std::vector<std::string> Opened;
};

}  // namespace hopscape
