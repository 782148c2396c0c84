#pragma once
// The pictures of a scene (a stage's decor) as sprite objects.

#include <string>
#include <vector>

#include "content/StageLayout.h"

namespace hopscape {
class GameObject;
}

namespace hopscape::content {

/// A root object `rootName` holding one sprite object for every copy of every picture.
GameObject& BuildDecor(const std::vector<StageDecor>& decor, std::string rootName);

}  // namespace hopscape::content
