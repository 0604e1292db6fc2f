// SPDX-License-Identifier: MIT
// The other store's in-app review request; there is no such store on this platform.
#pragma once

namespace game {

// Stand-in for that store's review dialog.
class iOSReviewRequest {
public:
    // Asks the store for its review dialog; does nothing here.
    static void Request();
};

}  // namespace game
