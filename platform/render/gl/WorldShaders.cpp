/*
 * GLSL sources for the world, kept as C strings. The vertex stage builds each vertex from its
 * attributes: it sizes the shape, applies the model matrix and sends world position, normal,
 * picture coordinates, colour and shadow-map position onwards. The lit stage turns these into a
 * colour by way of texture, sun, shadow, ambient light and haze, while the depth-only stage
 * computes nothing. The varyings join the first two stages by name and type, so a change to one in
 * kVertex must be made in kLitFragment too.
 */
#include "platform/render/gl/WorldShaders.h"

namespace world_shaders {

// Size is applied before the model matrix, so a capsule's ends stay round however tall it is. For
// size 1 x 3 x 1, d is 1 and a vertex at y 0.5 with w 1 lands at 0.5 + 2 * 0.5 = 1.5. When the
// height is below d, the body shrinks to nothing and the capsule stays d tall. The floor of 1e-4
// under the stretch keeps a flat shape's normal from dividing by zero.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aSize;
layout(location = 8) in vec4 aColour;
layout(location = 9) in vec4 aFlags;

uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset; // metres

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
out vec4 vLightClip;
flat out float vEmissive;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec3 s = aSize.xyz;
    vec3 local;
    vec3 stretch;
    if (aSize.w > 0.5) {
        // A capsule: round ends of the narrower width, the body takes the rest of the height.
        float d = min(s.x, s.z);
        local = vec3(aPosition.x * s.x, aPosition.y * d + aPosition.w * max(s.y - d, 0.0) * 0.5, aPosition.z * s.z);
        stretch = vec3(s.x, d, s.z);
    } else {
        local = aPosition.xyz * s;
        stretch = s;
    }
    // Normals of a stretched shape: divide by the stretch (the inverse transpose of a scale).
    vec3 n = aNormal / max(stretch, vec3(1e-4));
    vec4 world = model * vec4(local, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * n;
    // Pictures are uploaded top row first (the cache the pages share) and the world is seen with +x
    // to the right of +z, the game's handedness: both turn a face's picture, so a sign reads
    // upright and unmirrored from the outside only with both coordinates turned back.
    vUv = vec2(1.0) - aUv;
    vColour = aColour;
    vEmissive = aFlags.x;
    // Looked up a little off the surface, along its normal: a surface never shades itself in
    // stripes (acne), whatever angle the sun meets it at.
    vLightClip = uLightViewProjection * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Points outside the shadow map count as lit, and shadows reach full strength one twelfth of the
// map in from its edge: at 0.05 the fade is 0.6. The bias runs from 0.5 texel facing the sun to 2
// texels at grazing angles. Back faces flip their normal, so both sides are lit properly. Emissive
// surfaces skip lighting and take at most half the fog. Fog leaves alpha alone.
const char* const kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
in vec4 vLightClip;
flat in float vEmissive;

uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowOn;
uniform float uShadowTexel;
uniform vec3 uSunDirection; // the way the light travels
uniform vec3 uSunLight;     // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uFogColour;
uniform vec2 uFogRange;     // start, end
uniform vec3 uEye;

out vec4 fragColour;

float sunShadow(vec3 n) {
    if (uShadowOn < 0.5) return 1.0;
    vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // More bias where the light grazes the surface, where the map's steps show most.
    float slope = 1.0 - clamp(dot(n, -uSunDirection), 0.0, 1.0);
    float bias = uShadowTexel * (0.5 + 1.5 * slope);
    float lit = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * 0.5 * uShadowTexel, p.z - bias));
    lit *= 0.25;
    // Fade out towards the map's edge instead of stopping in a line.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, lit, fade);
}

void main() {
    vec4 base = vColour * texture(uTexture, vUv);
    vec3 colour;
    if (vEmissive > 0.5) {
        colour = base.rgb;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float direct = max(dot(n, -uSunDirection), 0.0);
        // A little light from the sky above everything keeps the shade side from going flat.
        float sky = 0.5 + 0.5 * n.y;
        colour = base.rgb * (uAmbient * (0.75 + 0.35 * sky) + uSunLight * direct * sunShadow(n));
    }
    float d = length(vWorld - uEye);
    float fog = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    // Glowing things carry further through the haze.
    if (vEmissive > 0.5) fog *= 0.5;
    fragColour = vec4(mix(colour, uFogColour, fog), base.a);
}
)";

// Main is empty because the rasteriser writes depth by itself. No texture is read, so a picture's
// transparent parts still cast the shadow of the whole shape.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

} // namespace world_shaders
