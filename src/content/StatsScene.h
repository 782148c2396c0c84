#pragma once
// The statistics scene "Stats".

namespace hopscape::content {

/// Registers the scene "Stats".
void RegisterStatsScene();

}  // namespace hopscape::content
