/*
 * Holds the one backend client in use, building an HTTP client from the stored URL at first need
 * unless one is installed.
 */
#include <utility>

#include "platform/backend/HttpBackendClient.h"
#include "platform/backend/IBackendClient.h"
#include "platform/engine/SettingsStore.h"

namespace hopscape {

namespace {
std::unique_ptr<IBackendClient>& Installed() {
  static std::unique_ptr<IBackendClient> client;
  return client;
}
}  // namespace

IBackendClient& Backend::Client() {
  auto& client = Installed();
  if (!client) {
    HttpBackendOptions options;
    options.BaseUrl = Settings::Store().GetString(HttpBackendClient::URL_KEY);
    client = std::make_unique<HttpBackendClient>(std::move(options));
  }
  return *client;
}

// Hands back the previous client, or null; installing null makes the next Client() build one.
std::unique_ptr<IBackendClient> Backend::Install(std::unique_ptr<IBackendClient> client) {
  return std::exchange(Installed(), std::move(client));
}

}  // namespace hopscape
