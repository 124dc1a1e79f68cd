/*
 * Registers MirrorScript and ties its nine settings to the names used in scene data.
 */
#include "menus/MirrorScript.h"

REGISTER_COMPONENT(MirrorScript);

void MirrorScript::describe(ComponentType<MirrorScript>& t) {
    // The strings are the scene's names for the settings, so renaming a member alone leaves scene
    // data readable, while changing a string does not.
    t.field("MaximumPerPixelLights", &MirrorScript::MaximumPerPixelLights)
        .field("TextureSize", &MirrorScript::TextureSize)
        .field("ClipPlaneOffset", &MirrorScript::ClipPlaneOffset)
        .field("FarClipPlane", &MirrorScript::FarClipPlane)
        .field("ReflectLayers", &MirrorScript::ReflectLayers)
        .field("AddFlareLayer", &MirrorScript::AddFlareLayer)
        .field("NormalIsForward", &MirrorScript::NormalIsForward)
        .field("AspectRatio", &MirrorScript::AspectRatio)
        .field("MirrorRecursion", &MirrorScript::MirrorRecursion);
}
