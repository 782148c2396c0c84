#include "platform/render/SpriteAssets.h"

#include "platform/engine/Resources.h"

namespace hopscape {

namespace {
constexpr std::string_view SPRITE_EXTENSIONS[] = {".svg"};

void RegisterOnce() {
  static const bool registered = [] {
    SpriteAssets::Register();
    return true;
  }();
  (void)registered;
}
}  // namespace

void SpriteAssets::Register() {
  Resources::RegisterFileKind<Sprite>({{std::begin(SPRITE_EXTENSIONS), std::end(SPRITE_EXTENSIONS)}, &Sprite::FromSvgFile});
}

std::optional<Sprite> SpriteAssets::Load(std::string_view path) {
  RegisterOnce();
  return Resources::Load<Sprite>(path);
}

std::vector<Sprite> SpriteAssets::LoadAll(std::string_view path) {
  RegisterOnce();
  return Resources::LoadAll<Sprite>(path);
}

}  // namespace hopscape
