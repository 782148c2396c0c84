#pragma once
// The social features' templates: the account-link dialog.
namespace hopscape::content {
void RegisterSocialTemplates();
}  // namespace hopscape::content
