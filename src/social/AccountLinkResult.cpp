/*
 * Turns a link result code into its name; a value outside the enumerators also comes back as
 * LinkFailed.
 */
#include "social/AccountLinkResult.h"

namespace hopscape {

std::string_view ToString(AccountLinkResultCode code) {
  switch (code) {
    case AccountLinkResultCode::LinkSucceeded: return "LinkSucceeded";
    case AccountLinkResultCode::AlreadyLinked: return "AlreadyLinked";
    case AccountLinkResultCode::LinkFailed: break;
  }
  return "LinkFailed";
}

}  // namespace hopscape
