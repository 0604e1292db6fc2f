// SPDX-License-Identifier: MIT
// GLSL 3.30 sources of the world and interface programs.
#pragma once

namespace platform::shaders {

// Every program that draws into the window takes uDim (a screen's backdrop over the whole
// window, folded into what lies under it; see WindowDim): a premultiplied pixel p shows as
// p.rgb * uDim.a + uDim.rgb * p.a, what blending the backdrop over it would give. The
// window keeps 0..1 a channel, so p is clamped first, as the window would have kept it
// (a lit colour brighter than white stays white under the backdrop).
//
// Instanced meshes: per-vertex light and per-pixel fog, so the fragment work stays tiny on
// a software rasteriser. The fog's distance comes from a plane (the camera's, or one
// through what it follows).
//
// Everything that does not change across a face is worked out per vertex: the colour and
// the step to the fog's colour, both premultiplied by the instance's alpha, and what the
// window dim adds. A pixel is then one smoothstep and a multiply-add from the instance's
// colour to the fog's. On flat faces (a cube's or a quad's, and anything unlit) those are
// the same at every vertex and pass `flat`, which costs a rasteriser nothing to spread
// over the face; round shapes are lit per vertex and build this program with FACE smooth.
// What lies wholly short of the fog builds it with FOG 0: its faces are then one colour
// each, with nothing left to spread over them.
//
// Past uFogCut along that plane everything is the fog's colour, which is also the colour
// the window is cleared to, so the world programs clip it away instead of filling those
// pixels again (GLSL ES 3.00 has no clip distances: there only whole objects past it are
// left out, by the pass).
inline constexpr const char* MeshVertex = R"(#version 330 core
#define FACE flat
#define FOG 1
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
uniform vec4 uFogPlane;
uniform vec2 uFogRange;
uniform float uFogCut;
uniform vec3 uFogColor;
uniform vec4 uDim;
FACE out vec3 vNear;
flat out vec4 vDimmed;
#if FOG
FACE out vec3 vToFog;
out float vFog;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    mat3 m = mat3(model);
    // Inverse-transpose of rotation x scale without an inverse: divide by the squared scales.
    vec3 s2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    vec3 n = normalize(m * (aNormal / s2));
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 light = mix(vec3(1.0), uAmbient + uLightColor * diffuse, uLit);
    vec3 color = iColor.rgb * light;
    vNear = color * iColor.a;
    float alpha = clamp(iColor.a, 0.0, 1.0);
    vDimmed = vec4(uDim.rgb * alpha, alpha);
    vec4 world = model * vec4(aPosition, 1.0);
    float ahead = dot(uFogPlane.xyz, world.xyz) + uFogPlane.w;
#if FOG
    vToFog = (uFogColor - color) * iColor.a;
    // The fog's share before smoothing; linear in the world, so spread over a face exactly.
    vFog = (ahead - uFogRange.x) / (uFogRange.y - uFogRange.x);
#endif
#ifndef GL_ES
    gl_ClipDistance[0] = uFogCut - ahead;
#endif
    gl_Position = uProjection * (uView * world);
}
)";

// smoothstep(start, end, ahead), from the share worked out per vertex; the clamp keeps an
// over-bright lit colour white, as the window would have kept it.
inline constexpr const char* MeshFragment = R"(#version 330 core
#define FACE flat
#define FOG 1
FACE in vec3 vNear;
flat in vec4 vDimmed;
#if FOG
FACE in vec3 vToFog;
in float vFog;
#endif
uniform vec4 uDim;
out vec4 fragColor;
void main() {
#if FOG
    float t = clamp(vFog, 0.0, 1.0);
    float fog = t * t * (3.0 - 2.0 * t);
    vec3 rgb = clamp(vNear + vToFog * fog, 0.0, 1.0);
#else
    vec3 rgb = clamp(vNear, 0.0, 1.0);
#endif
    fragColor = vec4(rgb * uDim.a + vDimmed.rgb, vDimmed.a);
}
)";

// Pictures on quads in the world (the track's arrows). iCell is the rectangle of the atlas
// the samples keep inside (see SpriteCell), worked out once a sprite. A pixel where the
// picture is clear adds nothing to the window (the colours are premultiplied), so nothing
// is discarded.
inline constexpr const char* SpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvRect;
layout(location = 9) in vec4 iCell;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uFogPlane;
uniform float uFogCut;
flat out vec4 vColor;
out vec2 vUv;
flat out vec4 vCell;
out float vFog;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vColor = iColor;
    vCell = iCell;
    // The atlas keeps pictures top row first; the quad's v grows upwards.
    vUv = mix(iUvRect.xy, iUvRect.zw, vec2(aUv.x, 1.0 - aUv.y));
    vec4 world = model * vec4(aPosition, 1.0);
    vFog = dot(uFogPlane.xyz, world.xyz) + uFogPlane.w;
#ifndef GL_ES
    gl_ClipDistance[0] = uFogCut - vFog;
#endif
    gl_Position = uProjection * (uView * world);
}
)";

inline constexpr const char* SpriteFragment = R"(#version 330 core
flat in vec4 vColor;
in vec2 vUv;
in float vFog;
flat in vec4 vCell;
uniform sampler2D uPictures;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec4 uDim;
out vec4 fragColor;
void main() {
    vec4 picture = textureGrad(uPictures, clamp(vUv, vCell.xy, vCell.zw), dFdx(vUv), dFdy(vUv));
    float fog = smoothstep(uFogRange.x, uFogRange.y, vFog);
    vec3 rgb = mix(picture.rgb * vColor.rgb, uFogColor * picture.a, fog);
    fragColor = clamp(vec4(rgb * vColor.a, picture.a * vColor.a), 0.0, 1.0);
    fragColor.rgb = fragColor.rgb * uDim.a + uDim.rgb * fragColor.a;
}
)";

// Particles as round billboards facing the camera.
inline constexpr const char* ParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec4 uFogPlane;
uniform float uFogCut;
out vec4 vColor;
out vec2 vCorner;
out float vFog;
void main() {
    vec3 world = iPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iPositionSize.w;
    vColor = iColor;
    vCorner = aCorner;
    vFog = dot(uFogPlane.xyz, world) + uFogPlane.w;
#ifndef GL_ES
    gl_ClipDistance[0] = uFogCut - vFog;
#endif
    gl_Position = uProjection * (uView * vec4(world, 1.0));
}
)";

inline constexpr const char* ParticleFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
in float vFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec4 uDim;
out vec4 fragColor;
void main() {
    float r = length(vCorner) * 2.0;
    float alpha = vColor.a * (1.0 - smoothstep(0.6, 1.0, r));
    if (alpha < 0.004) discard;
    float fog = smoothstep(uFogRange.x, uFogRange.y, vFog);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog) * alpha, alpha);
    fragColor = clamp(fragColor, 0.0, 1.0);
    fragColor.rgb = fragColor.rgb * uDim.a + uDim.rgb * fragColor.a;
}
)";

// Coloured vertices: trail ribbons and debug lines.
inline constexpr const char* ColorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uFogPlane;
uniform float uFogCut;
out vec4 vColor;
out float vFog;
void main() {
    vColor = aColor;
    vFog = dot(uFogPlane.xyz, aPosition) + uFogPlane.w;
#ifndef GL_ES
    gl_ClipDistance[0] = uFogCut - vFog;
#endif
    gl_Position = uProjection * (uView * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* ColorFragment = R"(#version 330 core
in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec4 uDim;
out vec4 fragColor;
void main() {
    float fog = smoothstep(uFogRange.x, uFogRange.y, vFog);
    vec3 rgb = mix(vColor.rgb, uFogColor, fog);
    fragColor = vec4(rgb * vColor.a, vColor.a);
    fragColor = clamp(fragColor, 0.0, 1.0);
    fragColor.rgb = fragColor.rgb * uDim.a + uDim.rgb * fragColor.a;
}
)";

// The interface: pictures, glyphs and fills over the window, in window pixels, one program
// for each kind of quad, so that a pixel runs only what its kind needs (a software
// rasteriser runs every branch of a program for every pixel).
// aParams: x = source (0 picture, 1 glyph, 2 plain colour), y = fill (0 none, 1 radial
// clockwise from the bottom, 2 from the left, 3 from the bottom), z = fill amount, w = the
// picture's cell number + 1 (0: none). aStep: texture units a window pixel along x and y
// (the same over a whole quad, which is never turned). uPictureGrid: cells a row, texels a
// side of the picture atlas. vLocal runs 0..1 from the bottom left of the widget's rectangle.
//
// No neighbouring picture bleeds into a quad's edge: its samples keep inside the picture's
// cell. A minified picture is read from a coarser mip level, where a sample near the cell's
// edge blends in the neighbouring picture; the margin is half a texel of the coarsest level
// the sample reads. A quad's texture step is the same at every pixel, so the margin, the
// cell and the gradients that choose the level are worked out here, once a vertex.
inline constexpr const char* UiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aParams;
layout(location = 5) in vec2 aStep;
uniform vec2 uScreen;
uniform vec2 uPictureGrid;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vFill;
flat out vec4 vCell;
flat out vec4 vGradients;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vFill = aParams;
    // What dFdx and dFdy of vUv would be (window rows grow upwards).
    vGradients = vec4(aStep.x, 0.0, 0.0, -aStep.y);
    float number = max(aParams.w - 1.0, 0.0);
    vec2 first = vec2(mod(number, uPictureGrid.x), floor(number / uPictureGrid.x)) / uPictureGrid.x;
    vec4 cell = vec4(first, first + 1.0 / uPictureGrid.x);
    float footprint = max(abs(aStep.x), abs(aStep.y)) * uPictureGrid.y;
    float margin = 0.5 * exp2(ceil(log2(max(footprint, 1.0)))) / uPictureGrid.y;
    vec2 middle = 0.5 * (cell.xy + cell.zw);
    vCell = vec4(min(cell.xy + margin, middle), max(cell.zw - margin, middle));
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// A picture, whole.
inline constexpr const char* UiPictureFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in vec4 vCell;
flat in vec4 vGradients;
uniform sampler2D uPictures;
uniform vec4 uDim;
out vec4 fragColor;
void main() {
    vec4 source = textureGrad(uPictures, clamp(vUv, vCell.xy, vCell.zw), vGradients.xy, vGradients.zw);
    fragColor = clamp(source * vec4(vColor.rgb * vColor.a, vColor.a), 0.0, 1.0);
    fragColor.rgb = fragColor.rgb * uDim.a + uDim.rgb * fragColor.a;
}
)";

// A glyph of text: the font atlas's coverage in the text's colour.
inline constexpr const char* UiGlyphFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uGlyphs;
uniform vec4 uDim;
out vec4 fragColor;
void main() {
    fragColor = clamp(texture(uGlyphs, vUv).r * vec4(vColor.rgb * vColor.a, vColor.a), 0.0, 1.0);
    fragColor.rgb = fragColor.rgb * uDim.a + uDim.rgb * fragColor.a;
}
)";

// A picture filled part way: the gauge's arc, or a bar from the left or the bottom.
inline constexpr const char* UiFillFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vFill;
flat in vec4 vCell;
flat in vec4 vGradients;
uniform sampler2D uPictures;
uniform vec4 uDim;
out vec4 fragColor;
const float TwoPi = 6.28318530718;
void main() {
    float amount = vFill.z;
    float share;
    if (vFill.y < 1.5) {
        vec2 d = vLocal - vec2(0.5);
        share = atan(-d.x, -d.y);
        if (share < 0.0) share += TwoPi;
        share /= TwoPi;
    } else if (vFill.y < 2.5) {
        share = vLocal.x;
    } else {
        share = vLocal.y;
    }
    if (share > amount || amount <= 0.0) discard;
    vec4 source = textureGrad(uPictures, clamp(vUv, vCell.xy, vCell.zw), vGradients.xy, vGradients.zw);
    fragColor = clamp(source * vec4(vColor.rgb * vColor.a, vColor.a), 0.0, 1.0);
    fragColor.rgb = fragColor.rgb * uDim.a + uDim.rgb * fragColor.a;
}
)";

// Plain colour rectangles alone: no texture, no fill, no branch (the same vertices).
inline constexpr const char* UiPlainVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform vec4 uDim;
out vec4 vColor;
void main() {
    vColor = clamp(vec4(aColor.rgb * aColor.a, aColor.a), 0.0, 1.0);
    vColor.rgb = vColor.rgb * uDim.a + uDim.rgb * vColor.a;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* UiPlainFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

}  // namespace platform::shaders
