#pragma once

#include <string_view>

namespace hopscape::content {

/// Where the announcement text template lives.
inline constexpr std::string_view ANNOUNCER_TEXT_PATH = "UI/AnnouncerText";

/// Registers the announcement text template at ANNOUNCER_TEXT_PATH: a large bold centred line with
/// its fade group and outline, flown by an AnnouncerText.
void RegisterAnnouncerTemplates();

}  // namespace hopscape::content
