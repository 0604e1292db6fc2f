// SPDX-License-Identifier: MIT
// Draws the 3D scene: instanced meshes, sprites, trail ribbons, particles and debug lines.
#include "platform/sdl/GlWorldPass.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <numeric>
#include <limits>
#include <string_view>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "platform/sdl/GlShaderSources.h"
#include "platform/sdl/MeshBuilder.h"
#include "platform/sdl/PictureAtlas.h"
#include "platform/sdl/SpriteCell.h"

namespace platform {

namespace {

// Alpha below this counts as see-through: blended, drawn after the solid scene.
constexpr float OpaqueAlpha = 0.999f;

// Radius around the pivot that holds each unit mesh, in the order of engine::MeshKind:
// cube corners, sphere, cylinder rims (it is two units tall), quad corners.
constexpr float UnitMeshRadius[] = {0.8661f, 0.5001f, 1.1181f, 0.7072f};

// Points a VAO's instance attributes (locations first..first+3 the model matrix, then the
// colour, then any extra vec4s) at `offset` bytes into the bound instance buffer.
void PointInstanceAttributes(GLuint first, std::size_t stride, std::size_t offset, int extraVec4s) {
    // Four columns of the model matrix and the colour make five vec4s, so with first at 3 they
    // fill locations 3 to 7, and two extras would take 8 and 9. glVertexAttribPointer captures
    // whichever buffer is bound to GL_ARRAY_BUFFER at the call, so both the VAO and the instance
    // buffer must be bound beforehand. The divisor of 1 advances these values once per instance
    // instead of once per vertex.
    for (int i = 0; i < 5 + extraVec4s; ++i) {
        const GLuint location = first + static_cast<GLuint>(i);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(offset + static_cast<std::size_t>(i) * sizeof(glm::vec4)));
        glVertexAttribDivisor(location, 1);
    }
}

// A mesh program's source for shapes whose faces are lit round (their colour spread over
// each face rather than passed flat) and for what lies wholly short of the fog.
std::string MeshSource(const char* source, bool round, bool clearAir) {
    // The variants come from plain text replacement, so the define lines in the shader text must
    // match the searched strings exactly. Where a string is absent the source passes through
    // unchanged and no error is raised.
    std::string text(source);
    const auto swap = [&](std::string_view from, std::string_view to) {
        const std::size_t at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), to);
    };
    if (round) swap("#define FACE flat", "#define FACE smooth");
    if (clearAir) swap("#define FOG 1", "#define FOG 0");
    return text;
}

void PointMeshVertexAttributes() {
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
}

}  // namespace

// Needs the GL context that made these objects to be current still. GL ignores a name of zero in
// its delete calls.
GlWorldPass::~GlWorldPass() {
    for (Mesh& m : _meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    const GLuint vaos[] = {_spriteVao, _particleVao, _colorVao};
    glDeleteVertexArrays(3, vaos);
    const GLuint buffers[] = {_meshInstanceBuffer, _spriteInstanceBuffer, _particleCorners, _particleInstanceBuffer,
                              _colorBuffer};
    glDeleteBuffers(5, buffers);
}

bool GlWorldPass::Init(GLuint pictureTexture, const PictureAtlas& pictures) {
    _pictureTexture = pictureTexture;
    // The atlas is kept by address and read again in CollectSprites, so it has to outlive this
    // pass.
    _pictures = &pictures;
    bool built = true;
    for (int v = 0; v < 4 && built; ++v) {
        // The two low bits of v choose the variant: 0 is flat with fog, 1 round with fog, 2 flat
        // in clear air, 3 round in clear air. Both shader stages get the same switches, since an
        // interpolation qualifier or a fog input changed in one stage must agree with the other.
        const bool round = (v & 1) != 0, clearAir = (v & 2) != 0;
        const std::string vertex = MeshSource(shaders::MeshVertex, round, clearAir);
        const std::string fragment = MeshSource(shaders::MeshFragment, round, clearAir);
        built = _meshPrograms[static_cast<std::size_t>(v)].Build(round ? "round mesh" : "mesh", vertex.c_str(),
                                                                 fragment.c_str());
    }
    // Short-circuiting stops at the first program that fails, so the ones after it are not built
    // and the error gathered below belongs to that failure. No buffers or vertex arrays exist yet
    // when Init returns false.
    built = built && _spriteProgram.Build("sprite", shaders::SpriteVertex, shaders::SpriteFragment) &&
                       _particleProgram.Build("particle", shaders::ParticleVertex, shaders::ParticleFragment) &&
                       _colorProgram.Build("colour", shaders::ColorVertex, shaders::ColorFragment);
    if (!built) {
        for (const GlProgram* p : {&_meshPrograms[0], &_meshPrograms[1], &_meshPrograms[2], &_meshPrograms[3],
                                   &_spriteProgram, &_particleProgram, &_colorProgram})
            if (!p->Error().empty()) _error = p->Error();
        return false;
    }

    // Meshes, in the order of engine::MeshKind, each with the shared instance buffer.
    glGenBuffers(1, &_meshInstanceBuffer);
    // The position in this array becomes the index into _meshes, and the same number is used for
    // UnitMeshRadius and in the batch index. Reordering one without the others would draw or cull
    // the wrong shape.
    const MeshData data[MeshKinds] = {MeshBuilder::Cube(), MeshBuilder::Sphere(), MeshBuilder::Cylinder(),
                                      MeshBuilder::Quad()};
    for (int k = 0; k < MeshKinds; ++k) {
        Mesh& m = _meshes[static_cast<std::size_t>(k)];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[k].vertices.size() * sizeof(MeshVertex)),
                     data[k].vertices.data(), GL_STATIC_DRAW);
        PointMeshVertexAttributes();
        glGenBuffers(1, &m.indices);
        // The element buffer binding is stored in the bound VAO, so it must happen while m.vao is
        // bound. That is why the draw calls later bind just the VAO and pass a null index pointer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        // Indices are 16 bits wide, which the GL_UNSIGNED_SHORT in the draw calls relies on; a
        // mesh can thus address at most 65536 vertices.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data[k].indices.size() * sizeof(std::uint16_t)),
                     data[k].indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data[k].indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, _meshInstanceBuffer);
        // Locations 0 to 2 hold position, normal and uv, so the instance data starts at 3. The
        // offset of 0 set here is replaced before each draw from the shared buffer.
        PointInstanceAttributes(3, sizeof(MeshInstance), 0, 0);
    }

    // Sprites: the quad's vertices with their own instances (matrix, tint, picture).
    const Mesh& quad = _meshes[static_cast<std::size_t>(engine::MeshKind::Quad)];
    glGenVertexArrays(1, &_spriteVao);
    glBindVertexArray(_spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, quad.vertices);
    PointMeshVertexAttributes();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad.indices);
    glGenBuffers(1, &_spriteInstanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteInstanceBuffer);
    // The two extra vec4s carry the picture's rectangle in the atlas and the result of SpriteCell,
    // at locations 8 and 9. Sprites have a buffer of their own, so unlike the meshes their
    // attributes keep this offset and need no pointing again per draw.
    PointInstanceAttributes(3, sizeof(SpriteInstance), 0, 2);

    // Particles: four corners, one instance each.
    const glm::vec2 corners[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    glGenVertexArrays(1, &_particleVao);
    glBindVertexArray(_particleVao);
    glGenBuffers(1, &_particleCorners);
    glBindBuffer(GL_ARRAY_BUFFER, _particleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glGenBuffers(1, &_particleInstanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _particleInstanceBuffer);
    for (GLuint location : {1u, 2u}) {
        glEnableVertexAttribArray(location);
        // An instance is two vec4s: centre with size at location 1, colour at location 2. Location
        // 2 therefore starts (2 - 1) * 16 = 16 bytes into the instance.
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<const void*>((location - 1) * sizeof(glm::vec4)));
        glVertexAttribDivisor(location, 1);
    }

    // Coloured vertices for ribbons and lines.
    glGenVertexArrays(1, &_colorVao);
    glBindVertexArray(_colorVao);
    glGenBuffers(1, &_colorBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _colorBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), reinterpret_cast<const void*>(offsetof(ColorVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), reinterpret_cast<const void*>(offsetof(ColorVertex, color)));
    // Unbinding keeps later buffer bindings made elsewhere from altering the last VAO.
    glBindVertexArray(0);

    _spriteProgram.Use();
    // A sampler's texture unit is part of the program's state, so setting it once is enough. Unit
    // 0 has to match the GL_TEXTURE0 that DrawSprites activates.
    glUniform1i(_spriteProgram.Uniform("uPictures"), 0);
    glUseProgram(0);
    return true;
}

// Replaces the whole store of the buffer and leaves it bound to GL_ARRAY_BUFFER. Draws already
// issued keep the old contents, which lets one buffer be filled and drawn several times within a
// frame, as DrawOne and DrawColorVertices do.
template <class T>
void GlWorldPass::Upload(GLuint buffer, std::size_t& capacity, const std::vector<T>& data) {
    const std::size_t bytes = data.size() * sizeof(T);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Growing by half again avoids a new size whenever the count creeps up, and the capacity does
    // not shrink. For example, 1000 bytes into an empty buffer reserve 4096, and a later 10000
    // bytes reserve 15000.
    if (bytes > capacity) capacity = std::max<std::size_t>(bytes + bytes / 2, 4096);
    // A fresh store each frame lets the driver keep drawing from last frame's meanwhile.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
}

void GlWorldPass::SortByDepth(const std::vector<float>& depths, std::vector<std::size_t>& order, bool farthestFirst) {
    // Indices are sorted rather than the instances, which stay where they were collected. Depths
    // 5, 9, 5 give the order 1, 0, 2 farthest first and 0, 2, 1 nearest first. Comparing the
    // indices on equal depth is what makes the result repeatable, because std::sort alone promises
    // nothing about ties.
    order.resize(depths.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Ties keep the order of collection, so that what did not move keeps its order among the
    // rest whatever else came, went or moved (a part of the window redrawn alone comes out
    // as the whole window drawn again would).
    if (farthestFirst)
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return depths[a] > depths[b] || (depths[a] == depths[b] && a < b);
        });
    else
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return depths[a] < depths[b] || (depths[a] == depths[b] && a < b);
        });
}

void GlWorldPass::SetCommonUniforms(const GlProgram& program) const {
    // The program must be current before glUniform calls can reach it, and it stays current
    // afterwards: callers set their own uniforms and draw without another Use.
    program.Use();
    glUniformMatrix4fv(program.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(_view));
    glUniformMatrix4fv(program.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(_projection));
    glUniform3fv(program.Uniform("uFogColor"), 1, glm::value_ptr(_fogColor));
    glUniform4fv(program.Uniform("uFogPlane"), 1, glm::value_ptr(_fogPlane));
    glUniform2f(program.Uniform("uFogRange"), _fogStart, FullFog());
    glUniform1f(program.Uniform("uFogCut"), _fogCut);
    glUniform4fv(program.Uniform("uDim"), 1, glm::value_ptr(_dim));
}

void GlWorldPass::CollectMeshes(const engine::RenderFrame& frame) {
    // Clearing the vectors keeps their memory, so a steady scene does not allocate again from
    // frame to frame. The marked list is rebuilt here too, since DrawOutlines and DrawShowThrough
    // read it later.
    _marked.clear();
    for (Batch& b : _batches) {
        b.instances.clear();
        b.depths.clear();
    }
    const engine::Transform* sightTarget = frame.camera ? frame.camera->SightTarget() : nullptr;
    const glm::vec3 target = sightTarget ? sightTarget->Position() : glm::vec3(0.0f);
    const std::vector<engine::MeshRenderer*>& renderers = frame.system.MeshRenderers();
    for (std::size_t index = 0; index < renderers.size(); ++index) {
        const engine::MeshRenderer* r = renderers[index];
        if (!r->IsVisible()) continue;
        glm::vec4 color = r->DrawColor();
        // Bricks in the way of the view, or near the camera, are drawn see-through.
        if (sightTarget && r->FadesInSight() != engine::SightFadeReach::None)
            color.a *= frame.camera->Fade().Opacity(_cameraPosition, target, r->GetTransform().LocalToWorld(),
                                                    r->FadesInSight());
        // Tested after the sight fade, so an object faded nearly to nothing is dropped as well. It
        // leaves no piece in the record, and FindChanges then sees it as gone if it was drawn last
        // frame.
        if (color.a <= 0.004f) continue;
        const engine::Material* material = r->SharedMaterial();
        const bool unlit = material && material->GetShading() == engine::Shading::Unlit;
        const bool seeThrough = color.a < OpaqueAlpha;
        const int kind = static_cast<int>(r->Mesh());
        const glm::mat4& model = r->GetTransform().LocalToWorld();
        // Rows behind the camera, debris flown out of the picture and whatever lies
        // wholly in the fog cost nothing.
        const glm::vec3 center(model[3]);
        // The unit mesh's radius is enlarged by the model matrix, so the tests below work on a
        // sphere in world space around the pivot.
        const float radius = ViewFrustum::BoundingRadius(model, UnitMeshRadius[kind]);
        if (!_frustum.MaySee(center, radius)) {
            ++_counts.culled;
            continue;
        }
        if (InFog(center, radius)) {
            ++_counts.culled;
            // Its faint trace over what hides it is not the fog's colour, though.
            if (r->ShowThrough() > 0.0f) {
                // The zero outline alpha makes DrawOutlines pass over this entry, and since
                // nothing goes into a batch the object itself is not drawn. DrawShowThrough is
                // then its sole user.
                _marked.push_back({kind, {model, color}, glm::vec4(0.0f), 1.0f, r->ShowThrough()});
                BeginPiece(r, index);
                Note(_marked.back());
                EndPiece(center - radius, center + radius);
            }
            continue;
        }
        // Wholly short of the fog: drawn first (nearest), and with no fog to work out.
        const bool clearAir = glm::dot(glm::vec3(_fogPlane), center) + _fogPlane.w + radius < _fogStart;
        // Packs four choices into one number: fog half, shape, unlit, see-through. An unlit
        // see-through sphere (kind 1) in clear air gets ((0 + 1) * 2 + 1) * 2 + 1 = 7, and with
        // four kinds the same sphere reaching into the fog gets 23. DrawMeshBatches takes the
        // number apart again with i % 2, i / 2 and i / 4, so both places must change together.
        const int batchIndex = (((clearAir ? 0 : 1) * MeshKinds + kind) * 2 + (unlit ? 1 : 0)) * 2 + (seeThrough ? 1 : 0);
        Batch& batch = _batches[static_cast<std::size_t>(batchIndex)];
        batch.instances.push_back({model, color});
        const bool marked = r->OutlineColor().a > 0.0f || r->ShowThrough() > 0.0f;
        if (marked) _marked.push_back({kind, {model, color}, r->OutlineColor(), r->OutlineScale(), r->ShowThrough()});
        // The camera looks down negative z in view space, so the negated z grows with distance
        // ahead. Depths and instances are pushed in step, because the sorted indices from one are
        // used to read the other.
        batch.depths.push_back(-(_view * model[3]).z);
        BeginPiece(r, index);
        // The batch index goes into the record because a switch between lit and unlit, or across
        // the fog's start, can change the pixels while matrix and colour stay the same.
        Note(batchIndex);
        Note(batch.instances.back());
        Note(marked);
        float reach = radius;
        if (marked) {
            Note(r->OutlineColor());
            Note(r->OutlineScale());
            Note(r->ShowThrough());
            // The changed area must also hold the outline's rim. A radius of 2 with an outline
            // scale of 1.1 gives a reach of 2.2, while a scale below 1 leaves the reach at the
            // mesh's own radius.
            reach *= std::max(r->OutlineScale(), 1.0f);
        }
        EndPiece(glm::vec3(model[3]) - reach, glm::vec3(model[3]) + reach);
    }
}

// Draws the solid or the see-through half of the batches from a single upload, with one instanced
// call per batch that has anything in it. The caller sets blending and depth writes to suit the
// half.
void GlWorldPass::DrawMeshBatches(bool seeThrough) {
    // Gather the batches of this half into one upload, remembering where each starts.
    _upload.clear();
    std::array<std::size_t, BatchCount> first{};
    for (int i = 0; i < BatchCount; ++i) {
        Batch& b = _batches[static_cast<std::size_t>(i)];
        if ((i % 2 == 1) != seeThrough) continue;
        // Counted in instances, not bytes. If batch 0 holds three solid instances and batch 4 is
        // the next with any, first[4] is 3, and its attributes later start at 3 *
        // sizeof(MeshInstance).
        first[static_cast<std::size_t>(i)] = _upload.size();
        // See-through ones blend correctly only farthest first; solid ones nearest first,
        // so the depth test spares the shading of whatever they hide.
        SortByDepth(b.depths, _order, seeThrough);
        for (std::size_t k : _order) _upload.push_back(b.instances[k]);
    }
    if (_upload.empty()) return;
    Upload(_meshInstanceBuffer, _meshInstanceCapacity, _upload);

    const GlProgram* current = nullptr;
    for (int i = 0; i < BatchCount; ++i) {
        const Batch& b = _batches[static_cast<std::size_t>(i)];
        if ((i % 2 == 1) != seeThrough || b.instances.empty()) continue;
        const int kind = (i / 4) % MeshKinds;
        const bool unlit = (i / 2) % 2 == 1;
        const bool clearAir = i < BatchCount / 2;
        const Mesh& mesh = _meshes[static_cast<std::size_t>(kind)];
        // Lit spheres and cylinders change colour across a face; all else is flat.
        const bool round = !unlit && (kind == static_cast<int>(engine::MeshKind::Sphere) ||
                                      kind == static_cast<int>(engine::MeshKind::Cylinder));
        // Flat shading serves lit cubes and quads and anything unlit, so neighbouring batches
        // often share a program. Comparing addresses with the current one avoids sending the view,
        // fog and light uniforms again.
        const GlProgram& program = MeshProgram(round, clearAir);
        if (&program != current) {
            UseMeshProgram(program);
            current = &program;
        }
        // Quads are seen from both sides; closed meshes hide their inner faces.
        if (kind == static_cast<int>(engine::MeshKind::Quad))
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        // Set per batch and not along with the program, because a lit and an unlit cube batch use
        // the same flat program one after the other.
        glUniform1f(program.Uniform("uLit"), unlit ? 0.0f : 1.0f);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, _meshInstanceBuffer);
        // All batches lie in one buffer, so moving the attribute offset is what selects the
        // batch's first instance. This rewrites state held in the mesh's VAO, so any other draw
        // with that VAO has to point the attributes again, as DrawOne does.
        PointInstanceAttributes(3, sizeof(MeshInstance), first[static_cast<std::size_t>(i)] * sizeof(MeshInstance), 0);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        ++_counts.drawCalls;
    }
    // Culling is left off, which the sprites, ribbons and particles drawn afterwards count on, as
    // they do not set it themselves.
    glDisable(GL_CULL_FACE);
}

// The light uniforms belong to the mesh programs alone and must follow SetCommonUniforms, which
// makes the program current.
void GlWorldPass::UseMeshProgram(const GlProgram& program) const {
    SetCommonUniforms(program);
    glUniform3fv(program.Uniform("uLightDirection"), 1, glm::value_ptr(_lightDirection));
    glUniform3fv(program.Uniform("uLightColor"), 1, glm::value_ptr(_lightColor));
    glUniform3fv(program.Uniform("uAmbient"), 1, glm::value_ptr(_ambient));
}

// Draws a single mesh with the program, uniforms and depth state the caller has set. It overwrites
// _upload and the shared instance buffer, so it must not run between the upload in DrawMeshBatches
// and that method's draws.
void GlWorldPass::DrawOne(int kind, const MeshInstance& instance) {
    _upload.assign(1, instance);
    Upload(_meshInstanceBuffer, _meshInstanceCapacity, _upload);
    const Mesh& mesh = _meshes[static_cast<std::size_t>(kind)];
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, _meshInstanceBuffer);
    PointInstanceAttributes(3, sizeof(MeshInstance), 0, 0);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, 1);
    ++_counts.drawCalls;
}

// Must follow the solid meshes, whose depths hide the enlarged copy except around the edge. GL
// state is touched only when the first outlined mesh turns up, and is put back under the same
// flag, so a frame without outlines costs just the loop.
void GlWorldPass::DrawOutlines() {
    bool any = false;
    for (const Marked& m : _marked) {
        if (m.outline.a <= 0.0f) continue;
        if (!any) {
            // Unlit: one colour, so the flat program draws any shape.
            UseMeshProgram(MeshProgram(false, false));
            glUniform1f(MeshProgram(false, false).Uniform("uLit"), 0.0f);
            // Only the far side of the larger copy: a rim where it reaches past the mesh.
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            any = true;
        }
        // glm::scale multiplies on the right, so the growth happens in the mesh's own space about
        // its pivot, before the model matrix. At 1.1 a cube corner at 0.5 moves to 0.55, whatever
        // the object's rotation or position.
        DrawOne(m.kind, {glm::scale(m.instance.model, glm::vec3(m.outlineScale)), m.outline});
    }
    if (any) {
        glCullFace(GL_BACK);
        glDisable(GL_CULL_FACE);
    }
}

// Draws the hidden parts of marked meshes faintly over whatever covers them. It relies on the
// depths left by the solid half of the frame: see-through things write no depth, so they do not
// count as covering. Blending must be on and depth writes off, as Draw arranges.
void GlWorldPass::DrawShowThrough() {
    bool any = false;
    for (const Marked& m : _marked) {
        if (m.showThrough <= 0.0f) continue;
        if (!any) {
            // Sets every common uniform anew, so the fog cut has to be overridden after this call
            // and not before. The override does not leak into the next frame, because the next use
            // of this program through here or SetCommonUniforms sends _fogCut again.
            UseMeshProgram(MeshProgram(false, false));
            glUniform1f(MeshProgram(false, false).Uniform("uLit"), 0.0f);
            // What shows through from inside the fog tints the nearer things it lies
            // behind: nothing of it is cut.
            glUniform1f(MeshProgram(false, false).Uniform("uFogCut"), std::numeric_limits<float>::max());
            // Only where something nearer was drawn: the hidden part, faint, over it.
            glDepthFunc(GL_GREATER);
            // Without culling, a closed mesh's far faces would lie behind its own near ones, pass
            // the reversed depth test and tint the object even where it is in plain view. Its near
            // faces have the depth already stored there, which is not greater, so they fail.
            glEnable(GL_CULL_FACE);
            any = true;
        }
        // The show-through strength replaces the mesh's own alpha instead of multiplying it, so a
        // fade applied to the object does not weaken its trace.
        DrawOne(m.kind, {m.instance.model, glm::vec4(glm::vec3(m.instance.color), m.showThrough)});
    }
    if (any) {
        // GL_LESS is the depth function the rest of the pass expects, so the reversed test must
        // not outlive this loop.
        glDepthFunc(GL_LESS);
        glDisable(GL_CULL_FACE);
    }
}

void GlWorldPass::CollectSprites(const engine::RenderFrame& frame) {
    _sprites.clear();
    _spriteDepths.clear();
    const std::vector<engine::SpriteRenderer*>& renderers = frame.system.SpriteRenderers();
    for (std::size_t index = 0; index < renderers.size(); ++index) {
        const engine::SpriteRenderer* s = renderers[index];
        if (!s->IsVisible() || s->Color().a <= 0.0f) continue;
        glm::vec4 rect{0.0f};
        if (s->Sprite().empty()) {
            rect = _pictures->Find("white");
        } else {
            bool found = false;
            rect = _pictures->Find(s->Sprite(), &found);
            // This runs for each collected frame, so a missing name is remembered and warned about
            // once. The sprite still goes on with the rectangle that Find returned.
            if (!found && std::find(_unknownSprites.begin(), _unknownSprites.end(), s->Sprite()) == _unknownSprites.end()) {
                _unknownSprites.push_back(s->Sprite());
                engine::Log::Warn("no picture named \"" + s->Sprite() + "\"; drawing a plain quad");
            }
        }
        const glm::vec2 size = s->Size();
        // The size is applied in the sprite's local space, before its transform, so the unit quad
        // takes on the sprite's width and height and any scale of the object comes on top.
        const glm::mat4 model = glm::scale(s->GetTransform().LocalToWorld(), glm::vec3(size, 1.0f));
        glm::vec4 color = s->Color();
        if (_hasFocus) {
            // The fog plane measures the distance ahead of the focus.
            color.a *= s->FocusFade(-(glm::dot(glm::vec3(_fogPlane), glm::vec3(model[3])) + _fogPlane.w));
            // The focus fade can bring the alpha to zero after the first test passed, so it is
            // checked again before the sprite costs an instance and a piece.
            if (color.a <= 0.0f) continue;
        }
        const float radius = ViewFrustum::BoundingRadius(model, UnitMeshRadius[3]);
        if (!_frustum.MaySee(glm::vec3(model[3]), radius) || InFog(glm::vec3(model[3]), radius)) {
            ++_counts.culled;
            continue;
        }
        _sprites.push_back({model, color, rect,
                            SpriteCell(model, _viewProjection, _viewport, rect, static_cast<float>(PictureAtlas::Size))});
        // Kept in step with _sprites, since DrawSprites sorts these depths and uses the resulting
        // indices to copy the sprites.
        _spriteDepths.push_back(-(_view * model[3]).z);
        BeginPiece(s, index);
        Note(_sprites.back());
        EndPiece(glm::vec3(model[3]) - radius, glm::vec3(model[3]) + radius);
    }
}

void GlWorldPass::DrawSprites() {
    if (_sprites.empty()) return;
    SortByDepth(_spriteDepths, _order, true);
    _sortedSprites.clear();
    for (std::size_t k : _order) _sortedSprites.push_back(_sprites[k]);
    // Blending depends on the order, so the sprites are uploaded already sorted farthest first:
    // instances within one call are drawn in buffer order. All share one atlas texture, which is
    // what lets them go in a single call.
    Upload(_spriteInstanceBuffer, _spriteInstanceCapacity, _sortedSprites);
    SetCommonUniforms(_spriteProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _pictureTexture);
    glBindVertexArray(_spriteVao);
    const Mesh& quad = _meshes[static_cast<std::size_t>(engine::MeshKind::Quad)];
    glDrawElementsInstanced(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(_sortedSprites.size()));
    ++_counts.drawCalls;
}

void GlWorldPass::CollectParticles(const engine::RenderFrame& frame) {
    _particles.clear();
    const std::vector<engine::ParticleSystem*>& systems = frame.system.ParticleSystems();
    for (std::size_t index = 0; index < systems.size(); ++index) {
        const engine::ParticleSystem* system = systems[index];
        if (!system->IsVisible()) continue;
        // A system forms one piece however many particles it has. This index marks where its own
        // begin in the shared list, for the count, the copied bytes and the box.
        const std::size_t first = _particles.size();
        glm::vec3 boxMin{0.0f}, boxMax{0.0f};
        for (const engine::Particle& p : system->Particles()) {
            if (p.color.a <= 0.0f || p.size <= 0.0f) continue;
            const glm::vec3 at = system->WorldPosition(p);
            if (InFog(at, p.size * UnitMeshRadius[3])) continue;
            _particles.push_back({glm::vec4(at, p.size), p.color});
            // A billboard reaches half its size along the camera's axes: its corners, further.
            const glm::vec3 reach(p.size * 0.7072f);
            // The first particle kept starts the box, recognised by the list having grown by
            // exactly one. Otherwise the zeros the box was declared with would stretch it to the
            // world's origin. With size 2 the reach is 1.4144, enough for the quad's corners at
            // 1.4142 however the camera is turned.
            boxMin = _particles.size() == first + 1 ? at - reach : glm::min(boxMin, at - reach);
            boxMax = _particles.size() == first + 1 ? at + reach : glm::max(boxMax, at + reach);
        }
        if (_particles.size() == first) continue;
        BeginPiece(system, index);
        // The count and then the raw bytes of the particles go into the record, so a single moved
        // or recoloured particle marks the whole system's area as changed.
        Note(_particles.size() - first);
        _record.insert(_record.end(), reinterpret_cast<const unsigned char*>(_particles.data() + first),
                       reinterpret_cast<const unsigned char*>(_particles.data() + _particles.size()));
        EndPiece(boxMin, boxMax);
    }
}

void GlWorldPass::DrawParticles() {
    if (_particles.empty()) return;
    Upload(_particleInstanceBuffer, _particleInstanceCapacity, _particles);
    SetCommonUniforms(_particleProgram);
    // The view's first two rows are the camera's right and up in the world.
    const glm::vec3 right{_view[0][0], _view[1][0], _view[2][0]};
    // GLM indexes the column first, so _view[0][1], _view[1][1], _view[2][1] read across the
    // second row. Spreading the corners along these two axes turns each particle to face the
    // camera with no matrix per particle.
    const glm::vec3 up{_view[0][1], _view[1][1], _view[2][1]};
    glUniform3fv(_particleProgram.Uniform("uCameraRight"), 1, glm::value_ptr(right));
    glUniform3fv(_particleProgram.Uniform("uCameraUp"), 1, glm::value_ptr(up));
    glBindVertexArray(_particleVao);
    // The corners were stored lower left, lower right, upper left, upper right, the zigzag a strip
    // needs to make two triangles from four vertices.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(_particles.size()));
    ++_counts.drawCalls;
}

void GlWorldPass::CollectTrails(const engine::RenderFrame& frame) {
    _trailVertices.clear();
    const std::vector<engine::TrailRenderer*>& trails = frame.system.TrailRenderers();
    for (std::size_t index = 0; index < trails.size(); ++index) {
        const engine::TrailRenderer* trail = trails[index];
        if (!trail->IsVisible() || trail->PointCount() == 0) continue;
        // A lifetime of zero or less would break the division in ageAt, so it is taken as 1.
        const float life = trail->Time() > 0.0f ? trail->Time() : 1.0f;
        const std::size_t n = trail->PointCount();
        const glm::vec3 head = trail->GetTransform().Position();
        // The ribbon runs from the oldest point to the object itself.
        const bool addHead = glm::length(head - trail->Point(n - 1).position) > 1e-4f;
        const std::size_t count = n + (addHead ? 1 : 0);
        // One position alone makes no segment. A trail with a single point still draws if the
        // object has moved away from it, since the head then counts as the second.
        if (count < 2) continue;
        const auto pointAt = [&](std::size_t i) { return i < n ? trail->Point(i).position : head; };
        // Gives 0 for the newest end and 1 for a point as old as the trail's lifetime. An age of
        // 0.5 with a lifetime of 2 gives 0.25, and the width and colour are looked up with it.
        const auto ageAt = [&](std::size_t i) { return i < n ? std::clamp(trail->Age(i) / life, 0.0f, 1.0f) : 0.0f; };
        const std::size_t firstVertex = _trailVertices.size();
        glm::vec3 prevLeft{0.0f}, prevRight{0.0f};
        glm::vec4 prevColor{0.0f};
        for (std::size_t i = 0; i < count; ++i) {
            const glm::vec3 p = pointAt(i);
            // The direction spans both neighbours where there are two, and just the one at the
            // ends. With four points, point 1 uses point 2 minus point 0, while point 3 uses point
            // 3 minus point 2. This softens the turn of the width at bends.
            const glm::vec3 along = pointAt(std::min(i + 1, count - 1)) - pointAt(i == 0 ? 0 : i - 1);
            // Turn the ribbon's width across the line of sight so it never shows edge-on.
            glm::vec3 side = glm::cross(along, _cameraPosition - p);
            const float len = glm::length(side);
            // The cross product vanishes when the ribbon points straight along the line of sight
            // or neighbouring points coincide. Dividing would then give NaN vertices, so a fixed
            // sideways axis is used instead.
            side = len > 1e-6f ? side / len : glm::vec3(1.0f, 0.0f, 0.0f);
            const float rel = ageAt(i);
            const glm::vec3 half = side * (trail->WidthAt(rel) * 0.5f);
            const glm::vec3 left = p - half, right = p + half;
            const glm::vec4 color = trail->ColorAt(rel);
            if (i > 0) {
                // A segment becomes two triangles sharing the diagonal from the previous left to
                // the present right. Three points make two segments and twelve vertices. Separate
                // triangles, not a strip, let all trails go in one draw with nothing joining one
                // to the next.
                _trailVertices.insert(_trailVertices.end(), {{prevLeft, prevColor}, {prevRight, prevColor}, {right, color},
                                                             {prevLeft, prevColor}, {right, color}, {left, color}});
                ++_counts.trailSegments;
            }
            prevLeft = left;
            prevRight = right;
            prevColor = color;
        }
        if (_trailVertices.size() == firstVertex) continue;
        BeginPiece(trail, index);
        Note(_trailVertices.size() - firstVertex);
        // The box starts from a real vertex and grows over the rest. The ribbon's triangles lie
        // within the hull of their corners, so the box holds all of it, width included.
        glm::vec3 boxMin = _trailVertices[firstVertex].position, boxMax = boxMin;
        for (std::size_t v = firstVertex; v < _trailVertices.size(); ++v) {
            Note(_trailVertices[v]);
            boxMin = glm::min(boxMin, _trailVertices[v].position);
            boxMax = glm::max(boxMax, _trailVertices[v].position);
        }
        EndPiece(boxMin, boxMax);
    }
}

// Used for both debug lines and ribbons, which share one buffer and VAO. Upload gives the buffer a
// fresh store, so the second call does not disturb the vertices of the first.
void GlWorldPass::DrawColorVertices(GLenum mode, const std::vector<ColorVertex>& vertices) {
    if (vertices.empty()) return;
    Upload(_colorBuffer, _colorCapacity, vertices);
    SetCommonUniforms(_colorProgram);
    glBindVertexArray(_colorVao);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
    ++_counts.drawCalls;
}

// Prepares the whole frame in memory and works out which parts of the window differ from the frame
// before, without issuing GL commands itself. Draw then uses the results, so this must run first.
// Every call also moves the comparison on by one frame, because the present record becomes the
// last one.
void GlWorldPass::Collect(const engine::RenderFrame& frame, glm::ivec2 viewport) {
    _counts = {};
    _viewport = viewport;
    const engine::Camera* camera = frame.camera;
    _background = camera ? camera->BackgroundColor() : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // A window with no width or height is treated like a missing camera, which also keeps the
    // aspect ratio below from dividing by zero.
    _hasCamera = camera && viewport.x > 0 && viewport.y > 0;
    // Swapping keeps last frame's record for comparison and reuses the older memory for the new
    // one. It has to come before the clears below, or there would be nothing left to compare with.
    std::swap(_record, _lastRecord);
    std::swap(_pieces, _lastPieces);
    _lastViewBytes = _viewBytes;
    _record.clear();
    _pieces.clear();
    // Everything the drawing below reads that holds for the whole view.
    Note(_viewport);
    Note(_background);
    Note(_hasCamera);
    // The flag itself is in the record, so gaining or losing the camera changes the view's bytes
    // and marks the whole window. The lists from an earlier frame may still be filled, but Draw
    // returns before it reads them.
    if (!_hasCamera) {
        _viewBytes = _record.size();
        FindChanges();
        return;
    }

    // Camera, light and fog of this frame
    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y);
    _view = camera->ViewMatrix();
    _projection = camera->ProjectionMatrix(aspect);
    _viewProjection = _projection * _view;
    _frustum = ViewFrustum(_viewProjection);
    _cameraPosition = camera->GetTransform().Position();
    // Full fog has the colour the window is cleared to, which is why things wholly inside it can
    // be skipped without a visible gap. It needs no note of its own, as the background is already
    // in the record.
    _fogColor = glm::vec3(_background);
    _fogPlane = camera->FogPlane();
    _hasFocus = camera->FogFocus() != nullptr;
    _fogStart = camera->FogStart();
    _fogEnd = camera->FogEnd();
    // A little past full fog, so that no pixel short of it is ever clipped by rounding.
    _fogCut = FullFog() + 0.01f;
    // These defaults, light from straight above, hold when no light is enabled. The loop below
    // takes the first enabled light and stops, so further lights have no effect.
    _lightDirection = glm::vec3(0.0f, -1.0f, 0.0f);
    _lightColor = glm::vec3(1.0f);
    _ambient = glm::vec3(0.4f);
    for (const engine::Light* light : frame.system.Lights()) {
        if (!light->IsActiveAndEnabled()) continue;
        const glm::vec3 d = light->Direction();
        // A direction too short to normalise leaves the default downward one in place, while the
        // light's colour and ambient are still taken.
        if (glm::length(d) > 1e-6f) _lightDirection = glm::normalize(d);
        _lightColor = glm::vec3(light->Color()) * light->Intensity();
        _ambient = glm::vec3(light->AmbientColor());
        break;
    }
    Note(_view);
    Note(_projection);
    Note(_cameraPosition);
    Note(_fogPlane);
    Note(_hasFocus);
    Note(_fogStart);
    Note(_fogEnd);
    Note(_lightDirection);
    Note(_lightColor);
    Note(_ambient);
    // The record up to here describes the view as a whole, and FindChanges compares it first.
    // Anything that affects all pixels has to be noted above this line; what follows must belong
    // to a piece.
    _viewBytes = _record.size();

    // Then each piece with what decides its pixels.
    CollectMeshes(frame);
    CollectSprites(frame);
    CollectParticles(frame);
    CollectTrails(frame);
    _lineVertices.clear();
    for (const engine::DebugLine& line : frame.system.DebugLines())
        _lineVertices.insert(_lineVertices.end(), {{line.from, line.color}, {line.to, line.color}});
    if (!_lineVertices.empty()) {
        // All debug lines form one piece, with the render system's address as its source. It is
        // marked as lying everywhere, so any change among them counts for the whole window and the
        // box passed in is not used.
        BeginPiece(&frame.system, 0);
        NoteAll(_lineVertices);
        EndPiece(glm::vec3(0.0f), glm::vec3(0.0f), true);
    }
    for (const Batch& b : _batches) _counts.meshInstances += static_cast<int>(b.instances.size());
    _counts.sprites = static_cast<int>(_sprites.size());
    _counts.particles = static_cast<int>(_particles.size());
    FindChanges();
}

// Opens a piece: what is noted until EndPiece belongs to it. The two calls must come in pairs
// without nesting, since EndPiece closes whichever piece was added last.
void GlWorldPass::BeginPiece(const void* source, std::size_t listIndex) {
    Piece piece;
    piece.source = source;
    // An offset and not a pointer, because the record may move in memory as it grows. It also
    // stays right when FindChanges sorts the pieces, as the bytes themselves do not move.
    piece.first = _record.size();
    _pieces.push_back(piece);
    // The place in its list decides the order among equal depths, so it counts as part of what is
    // drawn. When an entry is removed, those after it move up by one and are reported as changed.
    Note(listIndex);
}

void GlWorldPass::EndPiece(const glm::vec3& boxMin, const glm::vec3& boxMax, bool everywhere) {
    Piece& piece = _pieces.back();
    piece.size = _record.size() - piece.first;
    piece.boxMin = boxMin;
    piece.boxMax = boxMax;
    piece.everywhere = everywhere;
}

PixelRect GlWorldPass::Covered(const glm::vec3& boxMin, const glm::vec3& boxMax) const {
    const PixelRect whole = PixelRect::Whole(_viewport);
    // The box's corners seen through the camera: the box, and all in it, lies within them
    // on screen while it is wholly in front of the camera.
    glm::vec2 low{0.0f}, high{0.0f};
    for (int c = 0; c < 8; ++c) {
        const glm::vec3 corner{(c & 1) ? boxMax.x : boxMin.x, (c & 2) ? boxMax.y : boxMin.y,
                               (c & 4) ? boxMax.z : boxMin.z};
        const glm::vec4 clip = _viewProjection * glm::vec4(corner, 1.0f);
        // A corner at or behind the camera has no meaningful place on screen, so the answer falls
        // back to the whole window. Written as a negated comparison, the test catches NaN as well.
        if (!(clip.w > 1e-4f)) return whole;
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        low = c == 0 ? ndc : glm::min(low, ndc);
        high = c == 0 ? ndc : glm::max(high, ndc);
    }
    // Past the window on every side it covers nothing; a margin of two pixels holds lines
    // and the rounding of the corners.
    if (high.x < -1.0f || high.y < -1.0f || low.x > 1.0f || low.y > 1.0f) return {};
    const glm::vec2 size(_viewport);
    // Limiting the values before they become integers matters, since a corner close to the camera
    // can project to numbers an int cannot hold. In a window 800 wide, screen positions -0.5 to
    // 0.25 become 200 to 500, and with the margin 198 to 502.
    const glm::vec2 from = glm::max((low * 0.5f + 0.5f) * size, glm::vec2(-4.0f));
    const glm::vec2 to = glm::min((high * 0.5f + 0.5f) * size, size + 4.0f);
    const PixelRect rect{glm::ivec2(glm::floor(from)) - 2, glm::ivec2(glm::ceil(to)) + 2};
    return rect.Within(_viewport);
}

void GlWorldPass::FindChanges() {
    _changed.Clear();
    // The sizes are checked before memcmp, so it does not read past the end of either record.
    _viewAsLast = _viewBytes == _lastViewBytes && _record.size() >= _viewBytes && _lastRecord.size() >= _viewBytes &&
                  std::memcmp(_record.data(), _lastRecord.data(), _viewBytes) == 0;
    // If the view differs, any piece may have moved on screen, so comparing them one by one would
    // gain nothing and the whole window is marked.
    if (!_viewAsLast) {
        _changed.Include(PixelRect::Whole(_viewport));
        _sameAsLast = false;
        return;
    }
    // Both frames' pieces by what draws them, side by side: what either has alone, or
    // both with other bytes, changed. Mostly the same things are drawn in the same order
    // as last frame, and the lists pair up as they are; else both are sorted first.
    const auto bySource = [](const Piece& a, const Piece& b) { return std::less<const void*>()(a.source, b.source); };
    const bool paired = _pieces.size() == _lastPieces.size() &&
                        std::equal(_pieces.begin(), _pieces.end(), _lastPieces.begin(),
                                   [](const Piece& a, const Piece& b) { return a.source == b.source; });
    if (!paired) {
        // Pieces are ordered by the address of their source, with std::less because plain
        // comparison of unrelated pointers has no guaranteed order. The sorted list becomes next
        // frame's last one; if the new pieces then come in another order, both are simply sorted
        // again.
        std::sort(_pieces.begin(), _pieces.end(), bySource);
        std::sort(_lastPieces.begin(), _lastPieces.end(), bySource);
    }
    const PixelRect whole = PixelRect::Whole(_viewport);
    const auto include = [&](const Piece& p) {
        _changed.Include(p.everywhere ? whole : Covered(p.boxMin, p.boxMax));
    };
    std::size_t i = 0, j = 0;
    while (i < _pieces.size() || j < _lastPieces.size()) {
        // Once the whole window is marked, further pieces cannot add to it, so the comparison
        // stops early.
        if (_changed.Count() == 1 && _changed[0] == whole) break;
        // A merge of two lists. With sources A, B, D now and A, C, D before, A and D are compared,
        // B is new and C is gone. The piece left behind must be included too, since the pixels it
        // covered have to be redrawn without it.
        if (j == _lastPieces.size() || (!paired && i < _pieces.size() && bySource(_pieces[i], _lastPieces[j]))) {
            include(_pieces[i++]);
        } else if (i == _pieces.size() || (!paired && bySource(_lastPieces[j], _pieces[i]))) {
            include(_lastPieces[j++]);
        } else {
            const Piece& now = _pieces[i++];
            const Piece& then = _lastPieces[j++];
            if (now.size != then.size ||
                std::memcmp(_record.data() + now.first, _lastRecord.data() + then.first, now.size) != 0) {
                // Both areas are needed when something moves: the new one to show it, the old one
                // to clear it away.
                include(now);
                include(then);
            }
        }
    }
    _sameAsLast = _changed.Empty();
}

// Draws what the last Collect gathered and can be called again with the same result, as the
// collected lists are not altered. The order matters: solid things first to fill the depth buffer,
// then the blended ones that test against it.
void GlWorldPass::Draw(const glm::vec4& dim) {
    const glm::ivec2 viewport = _viewport;
    glViewport(0, 0, viewport.x, viewport.y);
    // glClear obeys the depth mask, so with writes off the depth buffer would keep its old
    // contents.
    glDepthMask(GL_TRUE);
    // The clear colour is what shows where nothing is drawn: dimmed like the rest.
    const glm::vec3 clear = glm::vec3(_background) * dim.w + glm::vec3(dim);
    // The dimming multiplies by w and then adds the rgb part: a background of 0.8 with dim 0.1 and
    // w 0.5 gives 0.5.
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!_hasCamera) return;
    // Kept for SetCommonUniforms, which hands it to the programs. It is not part of the record, so
    // a change in dimming alone does not show up in what FindChanges reports.
    _dim = dim;

    // The view mirrors handedness, so the world's counter-clockwise faces show clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
#ifndef __EMSCRIPTEN__
    // WebGL's core has no clip distances, so this state is switched only on other platforms, and
    // both places must keep the same condition.
    glEnable(GL_CLIP_DISTANCE0);
#endif
    DrawMeshBatches(false);
    // Outlines and lines are drawn while depth writes are still on, so they hide see-through
    // things behind them as solid meshes do.
    DrawOutlines();
    DrawColorVertices(GL_LINES, _lineVertices);

    // See-through things test against the solid scene but do not hide each other.
    glEnable(GL_BLEND);
    // Expects colours already multiplied by their alpha. A source alpha of 0.25 adds its colour as
    // it stands and keeps 0.75 of what is there.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawMeshBatches(true);
    DrawSprites();
    DrawColorVertices(GL_TRIANGLES, _trailVertices);
    DrawParticles();
    // Comes last so that the faint traces lie over the blended things as well as the solid ones.
    DrawShowThrough();
#ifndef __EMSCRIPTEN__
    glDisable(GL_CLIP_DISTANCE0);
#endif
    // Depth writes go back on and blending, depth test and VAO are released, so that whatever
    // draws next does not inherit this pass's state.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace platform
