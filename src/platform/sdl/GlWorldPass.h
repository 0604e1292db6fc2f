// SPDX-License-Identifier: MIT
// Draws the 3D scene: instanced meshes, sprites, trail ribbons, particles and debug lines.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/sdl/GlApi.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/ChangedRegion.h"
#include "platform/sdl/PixelRect.h"
#include "platform/sdl/ViewFrustum.h"

namespace engine {
struct RenderFrame;
}

namespace platform {

class PictureAtlas;

// What the last frame drew, for statistics and tests.
struct WorldPassCounts {
    int meshInstances = 0;
    // Mesh instances and sprites left out because they lie wholly outside the view.
    int culled = 0;
    int drawCalls = 0;
    int sprites = 0;
    int particles = 0;
    int trailSegments = 0;
};

// The 3D half of the GL backend. Every mesh kind and shading model is one instanced draw
// call (the colour, material or per-renderer, travels with each instance); whatever lies
// wholly outside the view is left out before it costs vertex work. Solid instances
// are drawn nearest first, see-through ones after them, farthest first. Buffers grow to the busiest
// frame and are then reused, so a steady frame never allocates.
// Note: needs the GL context current from Init to destruction.
class GlWorldPass {
public:
    GlWorldPass() = default;
    ~GlWorldPass();
    GlWorldPass(const GlWorldPass&) = delete;
    GlWorldPass& operator=(const GlWorldPass&) = delete;

    // Builds programs and mesh buffers; false (and Error()) if the driver refuses a shader.
    bool Init(GLuint pictureTexture, const PictureAtlas& pictures);
    const std::string& Error() const { return _error; }

    // A frame in two steps: what it shows (counts included), then clearing to the camera's
    // background colour and drawing the scene into the viewport with a window dim folded
    // in (WindowDim::Uniform; none is (0, 0, 0, 1)).
    void Collect(const engine::RenderFrame& frame, glm::ivec2 viewport);
    void Draw(const glm::vec4& dim);
    // Whether the last Collect found exactly what the one before it found: the picture
    // would come out the same (the world stands still, as under a pause).
    bool SameAsLastFrame() const { return _sameAsLast; }
    // Whether the camera, light, fog and window are the last frame's (what moved is then
    // only what ChangedSinceLastFrame covers).
    bool ViewAsLastFrame() const { return _viewAsLast; }
    // The window pixels the last Collect may draw otherwise than the frame before it: around
    // everything that moved, changed, came or went, where it was and where it is now; the
    // whole viewport when the view changed. Drawing the scene again under a scissor of it
    // over the last frame's picture gives the whole picture of this frame.
    const ChangedRegion& ChangedSinceLastFrame() const { return _changed; }

    const WorldPassCounts& Counts() const { return _counts; }

private:
    struct MeshInstance {
        glm::mat4 model;
        glm::vec4 color;
    };
    struct SpriteInstance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 uvRect;
        glm::vec4 cell;  // what the samples keep inside (SpriteCell)
    };
    struct ParticleInstance {
        glm::vec4 positionSize;
        glm::vec4 color;
    };
    struct ColorVertex {
        glm::vec3 position;
        glm::vec4 color;
    };
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    // One list per wholly short of the fog or not x mesh kind x shading x see-through.
    static constexpr int MeshKinds = 4;
    static constexpr int BatchCount = 2 * MeshKinds * 2 * 2;
    struct Batch {
        std::vector<MeshInstance> instances;
        std::vector<float> depths;  // distance in front of the camera, for sorting
    };

    // A mesh with a rim or one that shows through what hides it; drawn one by one.
    struct Marked {
        int kind = 0;
        MeshInstance instance;
        glm::vec4 outline{0.0f};
        float outlineScale = 1.0f;
        float showThrough = 0.0f;
    };

    void CollectMeshes(const engine::RenderFrame& frame);
    // Draws one instance with the mesh program in use.
    void DrawOne(int kind, const MeshInstance& instance);
    void UseMeshProgram(const GlProgram& program) const;
    void DrawOutlines();
    void DrawShowThrough();
    void CollectSprites(const engine::RenderFrame& frame);
    void CollectParticles(const engine::RenderFrame& frame);
    void CollectTrails(const engine::RenderFrame& frame);
    void DrawMeshBatches(bool seeThrough);
    void DrawSprites();
    void DrawParticles();
    void DrawColorVertices(GLenum mode, const std::vector<ColorVertex>& vertices);
    void SetCommonUniforms(const GlProgram& program) const;
    // Something the frame draws, as told apart from the last frame's: what draws it, the
    // bytes of its record that decide its pixels, and a box around it in the world.
    struct Piece {
        const void* source = nullptr;
        std::size_t first = 0, size = 0;
        glm::vec3 boxMin{0.0f}, boxMax{0.0f};
        bool everywhere = false;  // may cover any pixel (debug lines)
    };
    // A piece starts with its place in its renderer list: its draw order among the rest.
    void BeginPiece(const void* source, std::size_t listIndex);
    void EndPiece(const glm::vec3& boxMin, const glm::vec3& boxMax, bool everywhere = false);
    // The window pixels a world box may cover, a little larger (the whole viewport when it
    // reaches behind the camera).
    PixelRect Covered(const glm::vec3& boxMin, const glm::vec3& boxMax) const;
    void FindChanges();
    // Distance along the fog plane from which the fog is whole.
    float FullFog() const { return _fogEnd > _fogStart ? _fogEnd : _fogStart + 1e-3f; }
    // Whether a sphere lies wholly past the fog cut: it would be drawn in the fog's colour alone.
    bool InFog(const glm::vec3& center, float radius) const {
        return glm::dot(glm::vec3(_fogPlane), center) + _fogPlane.w - radius > _fogCut;
    }
    // Appends the bytes of what the frame draws to its record (plain float and int data).
    template <class T>
    void Note(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        _record.insert(_record.end(), bytes, bytes + sizeof(T));
    }
    template <class T>
    void NoteAll(const std::vector<T>& values) {
        Note(values.size());
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        _record.insert(_record.end(), bytes, bytes + values.size() * sizeof(T));
    }
    template <class T>
    static void Upload(GLuint buffer, std::size_t& capacity, const std::vector<T>& data);
    static void SortByDepth(const std::vector<float>& depths, std::vector<std::size_t>& order, bool farthestFirst);

    std::string _error;
    // Mesh programs: faces of one colour or lit round (bit 0), reaching into the fog or
    // wholly short of it (bit 1).
    std::array<GlProgram, 4> _meshPrograms;
    const GlProgram& MeshProgram(bool round, bool clearAir) const {
        return _meshPrograms[static_cast<std::size_t>((round ? 1 : 0) + (clearAir ? 2 : 0))];
    }
    GlProgram _spriteProgram, _particleProgram, _colorProgram;
    std::array<Mesh, MeshKinds> _meshes{};
    GLuint _meshInstanceBuffer = 0, _spriteVao = 0, _spriteInstanceBuffer = 0;
    GLuint _particleVao = 0, _particleCorners = 0, _particleInstanceBuffer = 0;
    GLuint _colorVao = 0, _colorBuffer = 0;
    std::size_t _meshInstanceCapacity = 0, _spriteInstanceCapacity = 0;
    std::size_t _particleInstanceCapacity = 0, _colorCapacity = 0;
    GLuint _pictureTexture = 0;
    const PictureAtlas* _pictures = nullptr;

    std::array<Batch, BatchCount> _batches;
    std::vector<MeshInstance> _upload;
    std::vector<Marked> _marked;
    std::vector<SpriteInstance> _sprites;
    std::vector<float> _spriteDepths;
    std::vector<SpriteInstance> _sortedSprites;
    std::vector<std::size_t> _order;
    std::vector<ParticleInstance> _particles;
    std::vector<ColorVertex> _trailVertices;
    std::vector<ColorVertex> _lineVertices;
    std::vector<std::string> _unknownSprites;

    glm::mat4 _view{1.0f}, _projection{1.0f};
    ViewFrustum _frustum;
    glm::vec3 _cameraPosition{0.0f};
    glm::vec3 _lightDirection{0.0f, -1.0f, 0.0f}, _lightColor{1.0f}, _ambient{0.4f};
    glm::vec3 _fogColor{0.0f};
    glm::vec4 _fogPlane{0.0f};
    bool _hasFocus = false;
    float _fogStart = 0.0f;
    float _fogEnd = 1.0f;
    float _fogCut = 0.0f;
    WorldPassCounts _counts;
    glm::ivec2 _viewport{0};
    glm::vec4 _background{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 _dim{0.0f, 0.0f, 0.0f, 1.0f};
    bool _hasCamera = false;
    // This frame's and the last frame's record of everything drawn: first what holds for
    // the whole view (its first `_viewBytes` bytes), then the pieces one after another.
    std::vector<unsigned char> _record, _lastRecord;
    std::size_t _viewBytes = 0, _lastViewBytes = 0;
    std::vector<Piece> _pieces, _lastPieces;
    glm::mat4 _viewProjection{1.0f};
    ChangedRegion _changed;
    bool _sameAsLast = false, _viewAsLast = false;
};

}  // namespace platform
