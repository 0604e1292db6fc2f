// SPDX-License-Identifier: MIT
// Vertex data of the built-in meshes: cube, sphere, cylinder and quad.
#include "platform/sdl/MeshBuilder.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace platform {

namespace {

// Generates indexed triangle lists for four unit-scale shapes centred on the origin, each built
// from scratch and returned by value with no shared state. The flat shapes go through AddFace,
// while the round ones step through angles and write their vertices and indices directly.
// Triangles wind counter-clockwise seen from the side their normals point to. Indices are 16 bits
// wide, so a mesh must stay within 65536 vertices or they wrap round.
constexpr float Pi = 3.14159265358979f;

// Appends a quad whose corners a, b, c, d run counter-clockwise seen from the normal side.
void AddFace(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    // Taken before the pushes, so it is the index of corner a; a cube's second face has base 4 and
    // gets indices 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<std::uint16_t>(mesh.vertices.size());
    mesh.vertices.push_back({a, normal, {0.0f, 0.0f}});
    mesh.vertices.push_back({b, normal, {1.0f, 0.0f}});
    mesh.vertices.push_back({c, normal, {1.0f, 1.0f}});
    mesh.vertices.push_back({d, normal, {0.0f, 1.0f}});
    const std::uint16_t quad[] = {0, 1, 2, 0, 2, 3};
    for (std::uint16_t i : quad) mesh.indices.push_back(static_cast<std::uint16_t>(base + i));
}

}  // namespace

// Gives each face its own four vertices, 24 in all with 36 indices, because a corner shared by
// three faces would need three different normals.
MeshData MeshBuilder::Cube() {
    MeshData mesh;
    const float h = 0.5f;
    // Each face: the normal, then two axes spanning it with u x v = normal.
    struct Face {
        glm::vec3 n, u, v;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        const glm::vec3 c = f.n * h;
        // Corners go round as (-u,-v), (+u,-v), (+u,+v), (-u,+v), which is counter-clockwise from
        // outside only while u x v = n holds in the table.
        AddFace(mesh, c - f.u * h - f.v * h, c + f.u * h - f.v * h, c + f.u * h + f.v * h,
                c - f.u * h + f.v * h, f.n);
    }
    return mesh;
}

MeshData MeshBuilder::Sphere(int slices, int stacks) {
    MeshData mesh;
    slices = slices < 3 ? 3 : slices;
    // With a single stack both triangle conditions below would fail and the mesh would have no
    // indices.
    stacks = stacks < 2 ? 2 : stacks;
    for (int j = 0; j <= stacks; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(stacks);
        const float polar = v * Pi;  // 0 at the top
        // Runs to slices inclusive: the last column repeats the first one's position with u = 1,
        // so the texture doesn't run backwards across the seam.
        for (int i = 0; i <= slices; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(slices);
            const float azimuth = u * 2.0f * Pi;
            const glm::vec3 n{std::sin(polar) * std::sin(azimuth), std::cos(polar),
                              std::sin(polar) * std::cos(azimuth)};
            mesh.vertices.push_back({n * 0.5f, n, {u, 1.0f - v}});
        }
    }
    const int row = slices + 1;
    for (int j = 0; j < stacks; ++j) {
        for (int i = 0; i < slices; ++i) {
            // a and d lie on the upper row, b and c beneath them. With 8 slices a row is 9
            // vertices, so j = 1, i = 2 gives a = 11, b = 20, c = 21, d = 12.
            const auto a = static_cast<std::uint16_t>(j * row + i);
            const auto b = static_cast<std::uint16_t>(a + row);
            const auto c = static_cast<std::uint16_t>(b + 1);
            const auto d = static_cast<std::uint16_t>(a + 1);
            // The top and bottom rows collapse to a point; skip their empty triangles.
            if (j != 0) mesh.indices.insert(mesh.indices.end(), {a, b, d});
            if (j != stacks - 1) mesh.indices.insert(mesh.indices.end(), {d, b, c});
        }
    }
    return mesh;
}

MeshData MeshBuilder::Cylinder(int slices) {
    MeshData mesh;
    slices = slices < 3 ? 3 : slices;
    const float r = 0.5f;
    // Half the height: the cylinder spans y from -1 to 1, twice its diameter.
    const float h = 1.0f;
    // Side: one ring at the bottom, one at the top, with outward normals.
    for (int i = 0; i <= slices; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(slices);
        const float a = u * 2.0f * Pi;
        const glm::vec3 n{std::sin(a), 0.0f, std::cos(a)};
        mesh.vertices.push_back({glm::vec3(n.x * r, -h, n.z * r), n, {u, 0.0f}});
        mesh.vertices.push_back({glm::vec3(n.x * r, h, n.z * r), n, {u, 1.0f}});
    }
    for (int i = 0; i < slices; ++i) {
        // Bottom and top vertices alternate, so bottoms are even and tops odd; slice 1 uses 2, 3,
        // 4 and 5.
        const auto b0 = static_cast<std::uint16_t>(2 * i);
        const auto t0 = static_cast<std::uint16_t>(b0 + 1);
        const auto b1 = static_cast<std::uint16_t>(b0 + 2);
        const auto t1 = static_cast<std::uint16_t>(b0 + 3);
        mesh.indices.insert(mesh.indices.end(), {b0, b1, t1, b0, t1, t0});
    }
    // Caps: a centre vertex and a fan around it.
    for (float side : {1.0f, -1.0f}) {
        const glm::vec3 n{0.0f, side, 0.0f};
        // The caps can't reuse the side rings, whose normals point outward, so each adds a centre
        // and a ring of its own.
        const auto centre = static_cast<std::uint16_t>(mesh.vertices.size());
        mesh.vertices.push_back({glm::vec3(0.0f, side * h, 0.0f), n, {0.5f, 0.5f}});
        for (int i = 0; i <= slices; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(slices) * 2.0f * Pi;
            const float s = std::sin(a), c = std::cos(a);
            mesh.vertices.push_back(
                {glm::vec3(s * r, side * h, c * r), n, {0.5f + 0.5f * s, 0.5f + 0.5f * c}});
        }
        for (int i = 0; i < slices; ++i) {
            const auto p = static_cast<std::uint16_t>(centre + 1 + i);
            const auto q = static_cast<std::uint16_t>(p + 1);
            // Going round by increasing angle is counter-clockwise seen from above.
            if (side > 0.0f)
                mesh.indices.insert(mesh.indices.end(), {centre, p, q});
            else
                mesh.indices.insert(mesh.indices.end(), {centre, q, p});
        }
    }
    return mesh;
}

MeshData MeshBuilder::Quad() {
    MeshData mesh;
    AddFace(mesh, {0.5f, -0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f},
            {0.0f, 0.0f, -1.0f});
    // Replaces AddFace's coordinates, which would run u from +x to -x; now u grows with x, and the
    // first corner at x = 0.5 gets (1, 0) instead of (0, 0).
    for (MeshVertex& v : mesh.vertices) v.uv = {v.position.x + 0.5f, v.position.y + 0.5f};
    return mesh;
}

}  // namespace platform
