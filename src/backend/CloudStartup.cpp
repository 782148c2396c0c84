#include "backend/CloudStartup.h"

#include "backend/Cloud.h"
#include "backend/User.h"

namespace hopscape {

void CloudStartup::Startup() {
  Svc::Get<Cloud>().Load();
  Svc::Get<User>().Load();
}

}  // namespace hopscape
