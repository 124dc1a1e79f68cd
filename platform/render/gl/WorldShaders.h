// The world's GLSL: one vertex stage for everything drawn in the world (instanced primitives, road
// ribbons and guide lines feed it through the same attribute slots), the lit fragment stage and the
// depth-only one for the shadow map.
#pragma once

namespace world_shaders {

// Attribute slots. Primitives take the model, size, colour and flags per instance; ribbons and lines
// leave model, size and flags as constant attributes (identity, unit size, their own flags) and
// feed the colour per vertex.
inline constexpr unsigned kSlotPosition = 0; // xyz, w: capsule end (+1 top, -1 bottom, else 0)
inline constexpr unsigned kSlotNormal = 1;
inline constexpr unsigned kSlotUv = 2;
inline constexpr unsigned kSlotModel = 3;  // 3, 4, 5, 6: model matrix columns
inline constexpr unsigned kSlotSize = 7;   // xyz full size, w 1 for a capsule
inline constexpr unsigned kSlotColour = 8; // RGBA
inline constexpr unsigned kSlotFlags = 9;  // x: emissive (drawn unlit)

extern const char* const kVertex;
extern const char* const kLitFragment;
extern const char* const kDepthFragment;

} // namespace world_shaders
