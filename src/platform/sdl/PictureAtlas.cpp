// SPDX-License-Identifier: MIT
// The pictures the screens and the track use, drawn by code into one texture at start-up.
#include "platform/sdl/PictureAtlas.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {

namespace {

using glm::vec2;
using glm::vec4;

constexpr float Pi = 3.14159265358979f;
// One pixel in cell units: edges are smoothed over this width.
constexpr float Px = 1.0f / PictureAtlas::CellSize;

// ---- Signed distances in cell units (negative inside), the cell spanning 0..1, y down

float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

float Box(vec2 p, vec2 c, vec2 half, float radius) {
    const vec2 q = glm::abs(p - c) - half + radius;
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

float Triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    const vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    const vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    const vec2 pq0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
    const vec2 pq1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
    const vec2 pq2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
    const float s = e0.x * e2.y - e0.y * e2.x > 0.0f ? 1.0f : -1.0f;
    const vec2 d = glm::min(glm::min(vec2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                                     vec2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                            vec2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -std::sqrt(d.x) * (d.y > 0.0f ? 1.0f : -1.0f);
}

// Share of a pixel covered by a shape at signed distance d.
float Cover(float d) { return std::clamp(0.5f - d / Px, 0.0f, 1.0f); }

// Paints colour with coverage a over what the pixel has (straight alpha).
vec4 Over(vec4 dst, vec4 colour, float a) {
    const float srcA = colour.a * a;
    const float outA = srcA + dst.a * (1.0f - srcA);
    if (outA <= 0.0f) return dst;
    const glm::vec3 rgb = (glm::vec3(colour) * srcA + glm::vec3(dst) * dst.a * (1.0f - srcA)) / outA;
    return vec4(rgb, outA);
}

const vec4 White{1.0f};
const vec4 Ink{0.13f, 0.13f, 0.15f, 1.0f};

float Hand(vec2 p) {
    float d = Segment(p, {0.42f, 0.14f}, {0.42f, 0.58f}, 0.085f);
    d = std::min(d, Box(p, {0.53f, 0.72f}, {0.2f, 0.17f}, 0.09f));
    for (float x : {0.56f, 0.68f}) d = std::min(d, Segment(p, {x, 0.52f}, {x, 0.62f}, 0.075f));
    d = std::min(d, Segment(p, {0.36f, 0.7f}, {0.24f, 0.56f}, 0.07f));
    return d;
}

// A closing arc with a head, the usual sign for starting over.
float Restart(vec2 p) {
    const vec2 c{0.5f, 0.52f};
    const vec2 q = p - c;
    const float angle = std::atan2(q.y, q.x);  // 0 along +x, y down
    const float r = 0.3f, w = 0.055f;
    float d = std::abs(glm::length(q) - r) - w;
    // Leave a gap above the centre on the right where the head sits.
    const float gapFrom = -Pi / 2.0f, gapTo = -Pi / 2.0f + 0.9f;
    if (angle > gapFrom && angle < gapTo) {
        const vec2 a = c + r * vec2(std::cos(gapFrom), std::sin(gapFrom));
        const vec2 b = c + r * vec2(std::cos(gapTo), std::sin(gapTo));
        d = std::min(Segment(p, a, a, w), Segment(p, b, b, w));
    }
    const vec2 tip = c + r * vec2(std::cos(gapFrom), std::sin(gapFrom));
    return std::min(d, Triangle(p, tip + vec2(-0.02f, -0.14f), tip + vec2(0.16f, 0.0f), tip + vec2(-0.02f, 0.14f)));
}

float Phone(vec2 p) { return std::abs(Box(p, {0.5f, 0.5f}, {0.16f, 0.3f}, 0.05f)) - 0.025f; }

float Waves(vec2 p) {
    float d = 1.0f;
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = 0.5f + side * 0.27f, x1 = 0.5f + side * 0.34f;
        d = std::min({d, Segment(p, {x0, 0.32f}, {x1, 0.41f}, 0.022f), Segment(p, {x1, 0.41f}, {x0, 0.5f}, 0.022f),
                      Segment(p, {x0, 0.5f}, {x1, 0.59f}, 0.022f), Segment(p, {x1, 0.59f}, {x0, 0.68f}, 0.022f)});
    }
    return d;
}

// A cog: a disc with eight teeth and a hole, the usual sign for settings.
float Gear(vec2 p) {
    const vec2 c{0.5f, 0.5f};
    float d = Circle(p, c, 0.29f);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * Pi / 4.0f;
        const vec2 dir{std::cos(a), std::sin(a)};
        d = std::min(d, Segment(p, c + dir * 0.26f, c + dir * 0.38f, 0.065f));
    }
    return std::max(d, -Circle(p, c, 0.12f));
}

// Colour of one picture at a point of its cell.
vec4 Paint(std::string_view name, vec2 p) {
    vec4 out(1.0f, 1.0f, 1.0f, 0.0f);
    if (name == "white") return White;
    if (name == "circle") return Over(out, White, Cover(Circle(p, {0.5f, 0.5f}, 0.47f)));
    if (name == "ring") return Over(out, White, Cover(std::abs(Circle(p, {0.5f, 0.5f}, 0.42f)) - 0.05f));
    if (name == "glow") {
        const float t = std::clamp(1.0f - glm::length(p - vec2(0.5f)) / 0.5f, 0.0f, 1.0f);
        return vec4(1.0f, 1.0f, 1.0f, t * t);
    }
    if (name == "rounded") return Over(out, White, Cover(Box(p, {0.5f, 0.5f}, {0.47f, 0.47f}, 0.18f)));
    if (name == "arrow") {
        const float d = std::min(Box(p, {0.34f, 0.5f}, {0.26f, 0.1f}, 0.03f),
                                 Triangle(p, {0.52f, 0.16f}, {0.94f, 0.5f}, {0.52f, 0.84f}));
        return Over(out, White, Cover(d));
    }
    if (name == "hand") {
        const float d = Hand(p);
        out = Over(out, Ink, Cover(d - 0.03f));
        return Over(out, White, Cover(d));
    }
    if (name == "toggle_on" || name == "toggle_off") {
        const bool on = name == "toggle_on";
        const vec4 track = on ? vec4(0.30f, 0.78f, 0.42f, 1.0f) : vec4(0.55f, 0.56f, 0.6f, 1.0f);
        out = Over(out, track, Cover(Box(p, {0.5f, 0.5f}, {0.46f, 0.24f}, 0.24f)));
        return Over(out, White, Cover(Circle(p, {on ? 0.72f : 0.28f, 0.5f}, 0.19f)));
    }
    if (name == "warning") {
        out = Over(out, White, Cover(Triangle(p, {0.5f, 0.1f}, {0.92f, 0.86f}, {0.08f, 0.86f}) - 0.03f));
        out = Over(out, Ink, Cover(Segment(p, {0.5f, 0.38f}, {0.5f, 0.6f}, 0.05f)));
        return Over(out, Ink, Cover(Circle(p, {0.5f, 0.74f}, 0.055f)));
    }
    if (name == "vibration" || name == "vibration_off") {
        out = Over(out, White, Cover(std::min(Phone(p), Waves(p))));
        if (name == "vibration_off") {
            // Cut a clear gap around the slash so it reads against the phone.
            out.a *= 1.0f - Cover(Segment(p, {0.16f, 0.16f}, {0.84f, 0.84f}, 0.07f));
            out = Over(out, White, Cover(Segment(p, {0.16f, 0.16f}, {0.84f, 0.84f}, 0.035f)));
        }
        return out;
    }
    if (name == "pause") {
        const float d = std::min(Box(p, {0.36f, 0.5f}, {0.08f, 0.3f}, 0.03f), Box(p, {0.64f, 0.5f}, {0.08f, 0.3f}, 0.03f));
        return Over(out, White, Cover(d));
    }
    if (name == "restart") return Over(out, White, Cover(Restart(p)));
    if (name == "gear") return Over(out, White, Cover(Gear(p)));
    if (name == "chevron") {
        // A bold ">" with a dark rim: a row of them reads as the way to go over walls of
        // any colour, the tint colouring the inside only.
        const float d = std::min(Segment(p, {0.34f, 0.16f}, {0.68f, 0.5f}, 0.1f),
                                 Segment(p, {0.68f, 0.5f}, {0.34f, 0.84f}, 0.1f));
        out = Over(out, Ink, Cover(d - 0.05f));
        return Over(out, White, Cover(d));
    }
    return out;
}

}  // namespace

PictureAtlas::PictureAtlas() : _pixels(static_cast<std::size_t>(Size * Size * 4), 0) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        const int cellX = static_cast<int>(i) % Columns * CellSize;
        const int cellY = static_cast<int>(i) / Columns * CellSize;
        for (int y = 0; y < CellSize; ++y) {
            for (int x = 0; x < CellSize; ++x) {
                const vec2 p{(static_cast<float>(x) + 0.5f) * Px, (static_cast<float>(y) + 0.5f) * Px};
                const vec4 c = glm::clamp(Paint(Names[i], p), 0.0f, 1.0f);
                std::uint8_t* px = &_pixels[static_cast<std::size_t>(((cellY + y) * Size + cellX + x) * 4)];
                // Stored premultiplied, so filtering between a picture and its clear
                // surroundings never shows a dark fringe.
                const vec4 pre{glm::vec3(c) * c.a, c.a};
                for (int k = 0; k < 4; ++k) px[k] = static_cast<std::uint8_t>(std::lround(pre[k] * 255.0f));
            }
        }
    }
}

glm::vec4 PictureAtlas::Find(std::string_view name, bool* found) const {
    std::size_t index = 0;
    bool known = false;
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) {
            index = i;
            known = true;
        }
    if (found) *found = known;
    const float cell = 1.0f / Columns;
    const float u0 = static_cast<float>(index % Columns) * cell;
    const float v0 = static_cast<float>(index / Columns) * cell;
    // Half a texel in, so linear filtering never reads the neighbouring cell.
    const float inset = 0.5f / Size;
    return {u0 + inset, v0 + inset, u0 + cell - inset, v0 + cell - inset};
}

glm::vec4 PictureAtlas::PixelAt(int x, int y) const {
    const std::uint8_t* px = &_pixels[static_cast<std::size_t>((y * Size + x) * 4)];
    return glm::vec4(px[0], px[1], px[2], px[3]) / 255.0f;
}

}  // namespace platform
