// SPDX-License-Identifier: MIT
// Vertex data of the built-in meshes: cube, sphere, cylinder and quad.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {

// One corner of a mesh as the GPU reads it.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Triangles of one mesh, wound so that (b - a) x (c - a) points out of the surface.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

// Builds the meshes every renderer draws. All are centred on the origin:
// cube of side 1; sphere of diameter 1; cylinder of diameter 1 and height 2 along y;
// quad of side 1 in the x-y plane, seen from -z (its normal points to -z).
class MeshBuilder {
public:
    // Cube with a flat normal per face.
    static MeshData Cube();
    // UV sphere; more slices and stacks give a rounder outline.
    static MeshData Sphere(int slices = 24, int stacks = 16);
    // Cylinder with flat caps.
    static MeshData Cylinder(int slices = 24);
    // Single quad, two triangles.
    static MeshData Quad();
};

}  // namespace platform
