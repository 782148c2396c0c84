#pragma once
// TitleData: the title-data values the server hands out, read from the *.json files of one folder
// (the key is the file's stem) and checked once at start, plus the typed tables the server's own
// rules use.

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "title/ChallengeRewardTable.h"
#include "title/LevelTable.h"
#include "title/TitleDataChecks.h"

namespace hopscape::server {

/// A title-data folder that cannot be served; the message names the file, the key and the problem.
class TitleDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TitleData {
  /// Key to value as the API serves it: a JSON string file gives its text, any other JSON its
  /// compact form.
  std::map<std::string, std::string> Values;
  LevelTable Levels;
  ChallengeRewardTable ChallengeRewards;
  std::string SeasonName;

  /// Loads every *.json of `folder` and runs `checks` over them; every key the registry requires
  /// must be there. Throws TitleDataError.
  static TitleData Load(const std::filesystem::path& folder, const TitleDataChecks& checks);
};

}  // namespace hopscape::server
