/*
 * Hands the name to the current world's scene loader as an owned string.
 */
#include "ui/SceneNames.h"

#include <string>

#include "platform/engine/World.h"

namespace hopscape {

void SceneNames::Load(std::string_view name) { World::Current().Scenes().LoadScene(std::string(name)); }

}  // namespace hopscape
