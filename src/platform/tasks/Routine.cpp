#include "platform/tasks/Routine.h"

#include <algorithm>

namespace hopscape {

void RoutineOwner::Stop(const Routine& routine) {
  if (!routine.State()) return;
  RoutineRef state = routine.State();
  std::erase(_routines, state);
  state->Cancel();
}

void RoutineOwner::StopAll() {
  // Cancelling may run destructors that start or stop other routines of this owner.
  std::vector<RoutineRef> stopping;
  stopping.swap(_routines);
  for (auto& r : stopping) r->Cancel();
}

std::size_t RoutineOwner::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(_routines.begin(), _routines.end(), [](const RoutineRef& r) { return r->Alive() && !r->Cancelled(); }));
}

void RoutineOwner::Prune() {
  std::erase_if(_routines, [](const RoutineRef& r) { return !r->Alive() || r->Cancelled(); });
}

}  // namespace hopscape
