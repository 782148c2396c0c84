/*
 * Turns asset paths into templates, text or parsed JSON. Each load first passes its path through
 * Admissible. A template load then asks the Templates registry, while a file load goes through
 * FindFile or FindFiles, which match extensions and let StaysInRoot check where the path really
 * leads, before ReadText or ReadJson opens anything. The lookups share the root held in RootSlot,
 * so changing it affects later loads only.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <span>
#include <sstream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"

namespace fs = std::filesystem;

namespace hopscape {

namespace {

// Text may be plain or JSON; plain wins when both exist.
constexpr std::string_view TEXT_EXTENSIONS[] = {".txt", ".json"};
constexpr std::string_view JSON_EXTENSIONS[] = {".json"};

// A function-local static is built on first use, so the root is ready even for a call made during
// static initialisation.
fs::path& RootSlot() {
#ifdef HOPSCAPE_ASSETS_DIR
  static fs::path root = HOPSCAPE_ASSETS_DIR;
#else
  static fs::path root = "assets";
#endif
  return root;
}

// Paths come from data and from the backend, so they are checked before they touch the disk.
bool Admissible(std::string_view path) {
  // A NUL would cut the name short in C file calls, and a backslash separates folders on some
  // platforms. Only a whole part equal to ".." is refused: "a/../b" fails, "a..b" passes.
  const char* why = nullptr;
  if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos)
    why = "it holds a character paths may not hold";
  else if (fs::path(path).has_root_directory() || fs::path(path).is_absolute())
    why = "it is absolute";
  else
    for (const auto& part : fs::path(path))
      if (part == "..") why = "it climbs out with \"..\"";
  if (!why) return true;
  Log::Warning("Resource path \"" + std::string(path) + "\" was refused: " + why);
  return false;
}

// Compares part by part, not as text: "/x/res" does not contain "/x/resources/a", because "res"
// and "resources" differ. A folder is within itself.
bool IsWithin(const fs::path& folder, const fs::path& path) {
  return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

// False, with a warning, when `path` under the root really lies outside it through a symlink.
bool StaysInRoot(const fs::path& path) {
  std::error_code error;
  // Both sides are resolved, since the root may itself be relative or lie behind a symlink. A path
  // that cannot be resolved counts as outside, without a warning.
  const fs::path root = fs::canonical(Resources::Root(), error);
  if (error) return false;
  const fs::path real = fs::canonical(path, error);
  if (error) return false;
  if (IsWithin(root, real)) return true;
  Log::Warning("Resource " + path.lexically_relative(Resources::Root()).string() +
               " was refused: it leads out of the resources folder");
  return false;
}

// Files for which `read` gives none are dropped, so the result can be shorter than `files`; the
// order is kept.
template <class T, class Read>
std::vector<T> ReadAll(const std::vector<fs::path>& files, Read read) {
  std::vector<T> assets;
  for (const auto& file : files)
    if (auto asset = read(file)) assets.push_back(std::move(*asset));
  return assets;
}


}  // namespace

std::optional<fs::path> Resources::FindFile(std::string_view path, std::span<const std::string_view> extensions) {
  // An empty path would otherwise name a file called just ".txt".
  if (path.empty() || !Admissible(path)) return std::nullopt;
  for (const std::string_view extension : extensions) {
    // The extension is appended, not substituted, so "Level.1" becomes "Level.1.txt".
    fs::path file = Resources::Root() / fs::path(std::string(path) + std::string(extension));
    std::error_code error;
    if (!fs::is_regular_file(file, error)) continue;
    // A file that leads outside ends the search; later extensions are not tried.
    if (!StaysInRoot(file)) return std::nullopt;
    return file;
  }
  return std::nullopt;
}

std::vector<fs::path> Resources::FindFiles(std::string_view path, std::span<const std::string_view> extensions) {
  std::vector<fs::path> files;
  if (!Admissible(path)) return files;
  // An empty path is admissible here and lists the root itself.
  const fs::path folder = Resources::Root() / fs::path(path);
  std::error_code error;
  if (!fs::is_directory(folder, error) || !StaysInRoot(folder)) return files;
  // A failure part-way ends the walk without throwing, and the files gathered so far are still
  // returned.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& file = it->path();
    const std::string extension = file.extension().string();
    if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) continue;
    // Kept apart from `error`, so one unreadable entry does not end the walk.
    std::error_code status;
    if (!fs::is_regular_file(file, status) || !StaysInRoot(file)) continue;
    files.push_back(file);
  }
  if (error) Log::Warning("Resource folder " + std::string(path) + " could not be listed: " + error.message());
  // Directory order is unspecified. Comparing stems puts "a.txt" before "a-b.txt", which whole
  // file names would reverse; equal stems fall back to the file name, so "a.json" precedes
  // "a.txt".
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    const auto as = a.stem().string(), bs = b.stem().string();
    return as != bs ? as < bs : a.filename() < b.filename();
  });
  return files;
}

std::string Relative(const fs::path& file) { return file.lexically_relative(Resources::Root()).string(); }

std::optional<TextAsset> ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Warning("Resource " + Relative(file) + " could not be read");
    return std::nullopt;
  }
  std::ostringstream content;
  // An empty file sets only the output stream's fail bit, so it still gives an asset, with empty
  // content.
  content << in.rdbuf();
  return TextAsset{file.stem().string(), std::move(content).str()};
}

std::optional<JsonAsset> ReadJson(const fs::path& file) {
  auto text = ReadText(file);
  if (!text) return std::nullopt;
  try {
    return JsonAsset{std::move(text->Name), nlohmann::json::parse(text->Content)};
  } catch (const nlohmann::json::exception& e) {
    Log::Warning("Resource " + Relative(file) + " is not valid JSON: " + e.what());
    return std::nullopt;
  }
}

void Resources::SetRoot(fs::path root) { RootSlot() = std::move(root); }

const fs::path& Resources::Root() { return RootSlot(); }

const Template* Resources::LoadTemplate(std::string_view path) {
  return Admissible(path) ? Templates::Find(path) : nullptr;
}

std::vector<const Template*> Resources::LoadAllTemplates(std::string_view path) {
  if (!Admissible(path)) return {};
  return Templates::FindAll(path);
}

std::optional<TextAsset> Resources::LoadText(std::string_view path) {
  const auto file = FindFile(path, TEXT_EXTENSIONS);
  return file ? ReadText(*file) : std::nullopt;
}

// "a.txt" and "a.json" in one folder give two assets, both named "a".
std::vector<TextAsset> Resources::LoadAllTexts(std::string_view path) {
  return ReadAll<TextAsset>(FindFiles(path, TEXT_EXTENSIONS), ReadText);
}

std::optional<JsonAsset> Resources::LoadJson(std::string_view path) {
  const auto file = FindFile(path, JSON_EXTENSIONS);
  return file ? ReadJson(*file) : std::nullopt;
}

std::vector<JsonAsset> Resources::LoadAllJson(std::string_view path) {
  return ReadAll<JsonAsset>(FindFiles(path, JSON_EXTENSIONS), ReadJson);
}

void Resources::WarnNoReader(std::string_view path) {
  Log::Warning("Resource " + std::string(path) + " was not loaded: no reader is registered for its kind");
}

}  // namespace hopscape
