/*
 * Holds a single query pointer in a function static, which SetQuery replaces and
 * IsCurrentlyPlaying calls, reading null as false.
 */
#include "spawning/RoundPlay.h"

namespace hopscape {

namespace {
RoundPlay::Query& Installed() {
  static RoundPlay::Query query = nullptr;
  return query;
}
}  // namespace

void RoundPlay::SetQuery(Query query) { Installed() = query; }

bool RoundPlay::IsCurrentlyPlaying() {
  const Query query = Installed();
  return query != nullptr && query();
}

}  // namespace hopscape
