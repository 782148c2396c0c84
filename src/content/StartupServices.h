#pragma once
// The game's start-up services: what Initialization brings up before the first scene.

#include "core/IStartupServices.h"

namespace hopscape::content {

/// The game's start-up services; lives for the whole process.
const IStartupServices& StartupServices();

}  // namespace hopscape::content
