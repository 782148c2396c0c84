#pragma once
// Resources: the engine's resource loader. Assets are found by a path relative to the resources
// root ("Sprites/Goat/Run", "Data/Stage"), written with '/' and without a file extension:
// templates are the builders registered under their path (Templates); texts and data are files,
// and so are the kinds the layers above register a reader for (sprites, by the render layer). "All assets under a path" are those of one folder, sorted by name (templates: every one
// at or under the folder, in path order).
//
// A path never leads out of the root: an absolute path, a ".." part or a symlink pointing outside
// is refused with a warning. A missing asset is none, never an error; a file that cannot be read
// as its type is none with a warning naming it. Main thread only.

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/JsonAsset.h"
#include "platform/engine/TextAsset.h"

namespace hopscape {

class Template;

class Resources {
 public:
  /// Makes `root` the folder paths are read from; once at start-up, before the first load (tests
  /// point it at a folder they fill).
  static void SetRoot(std::filesystem::path root);
  /// The resources root: as set, else the build's assets folder.
  static const std::filesystem::path& Root();

  /// The template registered at `path`, or null.
  static const Template* LoadTemplate(std::string_view path);
  /// Every template at or under the folder `path`, in path order.
  static std::vector<const Template*> LoadAllTemplates(std::string_view path);

  /// The text file `path` + ".txt", else `path` + ".json".
  static std::optional<TextAsset> LoadText(std::string_view path);
  /// Every ".txt" and ".json" file in the folder `path`.
  static std::vector<TextAsset> LoadAllTexts(std::string_view path);

  /// The JSON file `path` + ".json", parsed; none when missing or malformed.
  static std::optional<JsonAsset> LoadJson(std::string_view path);
  /// Every well-formed ".json" file in the folder `path`.
  static std::vector<JsonAsset> LoadAllJson(std::string_view path);

  /// How files of an asset kind T are read: the extensions tried, in order (views of strings
  /// that live for the process), and the reader, which gives none (and warns) for a file it
  /// cannot read.
  template <class T>
  struct FileKind {
    std::vector<std::string_view> Extensions;
    std::optional<T> (*Read)(const std::filesystem::path& file) = nullptr;
  };
  /// Makes `kind` the way assets of kind T are read (the last registration wins).
  template <class T>
  static void RegisterFileKind(FileKind<T> kind) {
    KindOf<T>() = std::move(kind);
  }
  /// The asset of kind T at `path`: the file with the first of its extensions that exists.
  /// None, with a warning, when no reader of T is registered.
  template <class T>
  static std::optional<T> Load(std::string_view path) {
    const FileKind<T>& kind = KindOf<T>();
    if (!kind.Read) return WarnNoReader(path), std::nullopt;
    const auto file = FindFile(path, kind.Extensions);
    return file ? kind.Read(*file) : std::nullopt;
  }
  /// Every readable asset of kind T in the folder `path`, sorted by name.
  template <class T>
  static std::vector<T> LoadAll(std::string_view path) {
    const FileKind<T>& kind = KindOf<T>();
    if (!kind.Read) return WarnNoReader(path), std::vector<T>{};
    std::vector<T> assets;
    for (const auto& file : FindFiles(path, kind.Extensions))
      if (auto asset = kind.Read(file)) assets.push_back(std::move(*asset));
    return assets;
  }

  /// The file of asset `path`: `path` with the first of `extensions` that exists under the root.
  static std::optional<std::filesystem::path> FindFile(std::string_view path, std::span<const std::string_view> extensions);
  /// The files of the folder `path` with one of `extensions`, sorted by name.
  static std::vector<std::filesystem::path> FindFiles(std::string_view path, std::span<const std::string_view> extensions);

 private:
  template <class T>
  static FileKind<T>& KindOf() {
    static FileKind<T> kind;
    return kind;
  }
  static void WarnNoReader(std::string_view path);
};

}  // namespace hopscape
