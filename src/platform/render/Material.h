#pragma once
// Material: a named set of shader properties (floats and colours by name, such as "_Color",
// "_DissolveAmount", "_Tint"), owned by the world as an asset. Renderers share one material until
// one of them asks for its own copy.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"

namespace hopscape {

class Material final : public Object {
 public:
  /// A new material owned by the current world.
  static Material& Create(std::string name);
  /// A copy of `source` (name and properties), owned by the current world.
  static Material& CreateCopy(const Material& source, std::string name);

  bool HasProperty(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const Color& value);

 protected:
  void DestroyNow() override;

 private:
  explicit Material(std::string name) : Object(std::move(name)) {}
  std::map<std::string, float, std::less<>> _floats;
  std::map<std::string, Color, std::less<>> _colors;
};

/// A texture that is rendered into (screenshots, avatars), owned by the world as an asset.
class RenderTexture final : public Object {
 public:
  static RenderTexture& Create(std::string name, int width, int height);
  int Width() const { return _width; }
  int Height() const { return _height; }

 protected:
  void DestroyNow() override;

 private:
  RenderTexture(std::string name, int width, int height) : Object(std::move(name)), _width(width), _height(height) {}
  int _width;
  int _height;
};

}  // namespace hopscape
