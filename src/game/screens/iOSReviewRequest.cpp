// SPDX-License-Identifier: MIT
// The other store's in-app review request; there is no such store on this platform.
#include "game/screens/iOSReviewRequest.h"

namespace game {

void iOSReviewRequest::Request() {}

}  // namespace game
