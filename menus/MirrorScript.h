// The settings of a truck mirror. They are kept for the front end's reflection; no game rule reads
// them.
//
// Scene fields (defaults): MaximumPerPixelLights (2), TextureSize (768), ClipPlaneOffset (0.07),
// FarClipPlane (1000), ReflectLayers (-1: every layer), AddFlareLayer (false), NormalIsForward
// (true), AspectRatio (0), MirrorRecursion (false).
#pragma once
#include "platform/Platform.h"

class MirrorScript : public Component {
public:
    int MaximumPerPixelLights = 2;
    int TextureSize = 768;
    float ClipPlaneOffset = 0.07f;
    float FarClipPlane = 1000.0f;
    int ReflectLayers = -1; // a layer mask; all bits set is every layer
    bool AddFlareLayer = false;
    bool NormalIsForward = true;
    float AspectRatio = 0.0f;
    bool MirrorRecursion = false;

    static void describe(ComponentType<MirrorScript>& t);
};
