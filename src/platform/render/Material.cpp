/*
 * Creates, reads and destroys materials and render textures held by the current world. Create
 * hands the new object to the world and returns a reference to it, and DestroyNow gives it up
 * through the world again. Float and colour properties sit in separate maps, so one name can hold
 * both.
 */
#include "platform/render/Material.h"

#include <memory>

#include "platform/engine/World.h"

namespace hopscape {

Material& Material::Create(std::string name) {
  // The constructor is private, so std::make_unique could not call it.
  return World::Current().AddAsset(std::unique_ptr<Material>(new Material(std::move(name))));
}

Material& Material::CreateCopy(const Material& source, std::string name) {
  Material& copy = Create(std::move(name));
  // The maps are copied by value, so later changes to either material do not reach the other.
  copy._floats = source._floats;
  copy._colors = source._colors;
  return copy;
}

bool Material::HasProperty(std::string_view name) const {
  return _floats.find(name) != _floats.end() || _colors.find(name) != _colors.end();
}

float Material::GetFloat(std::string_view name) const {
  auto it = _floats.find(name);
  // A missing name reads as 0 and is not added; HasProperty tells it from a stored 0.
  return it == _floats.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
  auto it = _floats.find(name);
  if (it == _floats.end())
    _floats.emplace(std::string(name), value);
  else
    it->second = value;
}

Color Material::GetColor(std::string_view name) const {
  auto it = _colors.find(name);
  return it == _colors.end() ? Color::White() : it->second;
}

void Material::SetColor(std::string_view name, const Color& value) {
  auto it = _colors.find(name);
  if (it == _colors.end())
    _colors.emplace(std::string(name), value);
  else
    it->second = value;
}

void Material::DestroyNow() {
  // Marked first, since the object may be gone once DestroyAsset returns.
  MarkBeingDestroyed();
  World::Current().DestroyAsset(*this);
}

RenderTexture& RenderTexture::Create(std::string name, int width, int height) {
  return World::Current().AddAsset(std::unique_ptr<RenderTexture>(new RenderTexture(std::move(name), width, height)));
}

void RenderTexture::DestroyNow() {
  MarkBeingDestroyed();
  World::Current().DestroyAsset(*this);
}

}  // namespace hopscape
