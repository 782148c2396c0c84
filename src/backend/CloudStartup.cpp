/*
 * Starts the local server, if one is wanted, ahead of the session and profile loads.
 */
#include "backend/CloudStartup.h"

#include "backend/Cloud.h"
#include "backend/User.h"
#include "platform/backend/LocalServer.h"

namespace hopscape {

void CloudStartup::Startup() {
  LocalServer::StartIfWanted();
  Svc::Get<Cloud>().Load();
  Svc::Get<User>().Load();
}

}  // namespace hopscape
