// SPDX-License-Identifier: MIT
// The pictures the screens and the track use, drawn by code into one texture at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace platform {

// Every picture is drawn from distance functions with smooth edges into its own cell of
// one RGBA image, so no picture file is needed. Pictures are white or light where they are
// meant to be tinted by the colour of the image or sprite that shows them.
// Names: "white", "circle", "ring", "glow", "rounded", "arrow", "hand", "toggle_on",
// "toggle_off", "warning", "vibration", "vibration_off", "pause", "restart", "gear", "chevron".
class PictureAtlas {
public:
    // Side of one picture's cell and of the whole image, in pixels.
    static constexpr int CellSize = 128;
    static constexpr int Columns = 4;
    static constexpr int Size = CellSize * Columns;
    // The names, in cell order.
    static constexpr std::array<std::string_view, 16> Names = {
        "white",   "circle",    "ring",          "glow",  "rounded", "arrow", "hand",  "toggle_on",
        "toggle_off", "warning", "vibration", "vibration_off", "pause", "restart", "gear", "chevron"};

    // "rounded" is a box with round corners, fully solid (alpha 1) wherever a point of its
    // cell is at least RoundedSolidEdge (0..1 of the side) in from the cell's sides and,
    // near a corner, at least RoundedSolidCorner in from one of them: along its straight
    // edges the picture changes only across them.
    static constexpr float RoundedSolidEdge = 0.034f;
    static constexpr float RoundedSolidCorner = 0.21f;

    // Draws every picture.
    PictureAtlas();

    // RGBA with premultiplied alpha, 8 bits a channel, Size x Size, the top row first.
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    // Texture rectangle (u0, v0, u1, v1) of a picture; v0 is its top edge. An unknown name
    // gives the white cell and sets found to false.
    glm::vec4 Find(std::string_view name, bool* found = nullptr) const;
    // Premultiplied RGBA of one pixel in 0..1, for tests.
    glm::vec4 PixelAt(int x, int y) const;

private:
    std::vector<std::uint8_t> _pixels;
};

}  // namespace platform
