// SPDX-License-Identifier: MIT
// The built-in meshes: sizes, outward winding, normals and closed volumes.
#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/sdl/MeshBuilder.h"

namespace {

using platform::MeshBuilder;
using platform::MeshData;

// Checks the built-in shapes as plain vertex and index lists, without drawing them. A case pairs a
// builder function with the box its mesh must fill, and three parameterised tests run over the
// four cases for extent, winding and normals. Two further tests cover what those cannot see: that
// the solid shapes have no holes, and how the flat quad faces and carries its texture coordinates.
struct MeshCase {
    std::string name;
    std::function<MeshData()> build;
    glm::vec3 min, max;
};

class Meshes : public ::testing::TestWithParam<MeshCase> {};

TEST_P(Meshes, SpanTheirDocumentedBox) {
    const MeshData mesh = GetParam().build();
    // The box starts inside out, so the first vertex replaces both corners; a mesh without
    // vertices would keep these values and fail.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(lo[a], GetParam().min[a], 1e-4f) << "axis " << a;
        EXPECT_NEAR(hi[a], GetParam().max[a], 1e-4f) << "axis " << a;
    }
}

TEST_P(Meshes, TrianglesFaceTheWayTheirNormalsPoint) {
    const MeshData mesh = GetParam().build();
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_FALSE(mesh.indices.empty());
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        // Checked before the indices are used below, so a bad index ends the test instead of
        // reading past the vertices.
        for (int k = 0; k < 3; ++k) ASSERT_LT(mesh.indices[t + k], mesh.vertices.size());
        const auto& a = mesh.vertices[mesh.indices[t]];
        const auto& b = mesh.vertices[mesh.indices[t + 1]];
        const auto& c = mesh.vertices[mesh.indices[t + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise, and its
        // length is twice the triangle's area, so a length near zero means a collapsed triangle.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << t / 3;
        // The sum is left unscaled because only the sign of the dot product matters. Using all
        // three corners suits curved faces, where the normals differ from corner to corner.
        const glm::vec3 averaged = a.normal + b.normal + c.normal;
        EXPECT_GT(glm::dot(face, averaged), 0.0f) << "triangle " << t / 3 << " is wound inwards";
    }
}

TEST_P(Meshes, NormalsAreUnitLength) {
    for (const auto& v : GetParam().build().vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

const float Pi = 3.14159265f;

// The last argument turns the case name into the test's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    BuiltIn, Meshes,
    ::testing::Values(MeshCase{"Cube", [] { return MeshBuilder::Cube(); }, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      MeshCase{"Sphere", [] { return MeshBuilder::Sphere(); }, glm::vec3(-0.5f), glm::vec3(0.5f)},
                      MeshCase{"Cylinder", [] { return MeshBuilder::Cylinder(); }, {-0.5f, -1.0f, -0.5f},
                               {0.5f, 1.0f, 0.5f}},
                      MeshCase{"Quad", [] { return MeshBuilder::Quad(); }, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}}),
    [](const auto& info) { return info.param.name; });

// The quad is left out because a flat sheet encloses nothing. The expected volumes follow from the
// boxes above: radius 0.5 gives the sphere Pi / 6, about 0.524, and the cylinder of height 2 gets
// Pi * 0.25 * 2, about 1.571.
TEST(ClosedMeshes, EncloseTheirVolume) {
    const struct {
        const char* name;
        MeshData mesh;
        float volume;
    } cases[] = {{"cube", MeshBuilder::Cube(), 1.0f},
                 {"sphere", MeshBuilder::Sphere(), Pi / 6.0f},
                 {"cylinder", MeshBuilder::Cylinder(), Pi * 0.25f * 2.0f}};
    for (const auto& c : cases) {
        // Divergence theorem: the signed volume is positive only if every face points out,
        // and it matches the solid only if no face is missing.
        double volume = 0.0;
        for (std::size_t t = 0; t < c.mesh.indices.size(); t += 3) {
            const glm::vec3 a = c.mesh.vertices[c.mesh.indices[t]].position;
            const glm::vec3 b = c.mesh.vertices[c.mesh.indices[t + 1]].position;
            const glm::vec3 d = c.mesh.vertices[c.mesh.indices[t + 2]].position;
            // This is the signed volume of the tetrahedron between the origin and the triangle.
            volume += glm::dot(a, glm::cross(b, d)) / 6.0;
        }
        // The 3 % allows for flat facets, which enclose slightly less than the round solid they
        // stand for.
        EXPECT_NEAR(volume, c.volume, c.volume * 0.03) << c.name;
    }
}

TEST(QuadMesh, FacesMinusZWithPictureUpright) {
    const MeshData quad = MeshBuilder::Quad();
    for (const auto& v : quad.vertices) {
        EXPECT_EQ(v.normal, glm::vec3(0.0f, 0.0f, -1.0f));
        // u follows +x and v follows +y, so a picture's right edge lies towards +x.
        EXPECT_NEAR(v.uv.x, v.position.x + 0.5f, 1e-6f);
        EXPECT_NEAR(v.uv.y, v.position.y + 0.5f, 1e-6f);
    }
}

}  // namespace
