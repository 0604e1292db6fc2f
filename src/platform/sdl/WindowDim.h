// SPDX-License-Identifier: MIT
// A screen's backdrop over the whole window, as the GL programs fold it in.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

// A translucent colour laid over the whole window (a screen's backdrop): everything drawn
// before it shows through it, dimmed. The colour is straight (not premultiplied).
struct WindowDim {
    glm::vec3 color{0.0f};
    float alpha = 0.0f;
    bool operator==(const WindowDim&) const = default;
    // What the programs take: the colour's premultiplied share, and the share left of what
    // lies under it. Drawn over a premultiplied pixel p: p.rgb * w + rgb * p.a.
    glm::vec4 Uniform() const { return {color * alpha, 1.0f - alpha}; }
};

}  // namespace platform
