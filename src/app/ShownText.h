// SPDX-License-Identifier: MIT
// Outside text made safe to show on a terminal: the engine's escaper, by its short name.
#pragma once

#include "engine/ShownText.h"

namespace app {

using engine::ShownPath;
using engine::ShownText;

}  // namespace app
