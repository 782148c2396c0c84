/*
 * Reads a folder of JSON files into one TitleData, stopping at the first problem. A file is
 * parsed, passed to its check, which may fill typed tables in the same object, and then stored as
 * text. Missing keys can only be told once the loop is over.
 */
#include "title/TitleData.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace hopscape::server {

TitleData TitleData::Load(const std::filesystem::path& folder, const TitleDataChecks& checks) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    throw TitleDataError("title data folder " + folder.string() + " does not exist");
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes the same broken folder report the same file
  // first.
  std::sort(files.begin(), files.end());

  TitleData data;
  for (const auto& file : files) {
    const std::string key = file.stem().string();
    const auto fail = [&](const std::string& problem) {
      return TitleDataError("title data file " + file.string() + ", key \"" + key + "\": " + problem);
    };
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // This catches a file that did not open; an empty one gets through and is refused by the
    // parser below.
    if (!in) throw fail("cannot be read");
    nlohmann::json value;
    try {
      value = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
      throw fail(std::string("not valid JSON: ") + e.what());
    }
    try {
      checks.Run(key, value, data);
    } catch (const std::invalid_argument& e) {
      throw fail(e.what());
    }
    // A season file holding "Test Season" is stored without its JSON quotes.
    data.Values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  for (const std::string& key : checks.RequiredKeys()) {
    if (!data.Values.contains(key)) {
      throw TitleDataError("title data folder " + folder.string() + ": key \"" + key + "\" is missing (no " + key +
                           ".json)");
    }
  }
  return data;
}

}  // namespace hopscape::server
