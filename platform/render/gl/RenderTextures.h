// The world's pictures as GL textures: the same cache the pages use (each file read once, a missing
// or broken picture drawn as the placeholder with one error naming the file and the object), with
// world settings on the GPU side: mipmapped and repeating, since a picture on a wall is seen from
// afar and may tile. Shapes without a picture draw with a plain white texture.
#pragma once
#include "platform/Assets.h"
#include "platform/render/ui/TextureCache.h"

#include <filesystem>

class SceneObject;

class WorldTextureUploader : public TextureUploader {
public:
    unsigned upload(const PictureImage& image) override;
    void release(unsigned handle) override;
};

class RenderTextures {
public:
    explicit RenderTextures(std::filesystem::path dataRoot);
    ~RenderTextures();
    RenderTextures(const RenderTextures&) = delete;
    RenderTextures& operator=(const RenderTextures&) = delete;

    unsigned white() const { return white_; }
    unsigned get(const Picture& picture, const SceneObject& shownOn) { return cache_.get(picture, shownOn).handle; }
    // A new scene: its pictures are read again, and its holes told again.
    void clear() { cache_.clear(); }

private:
    TextureCache cache_;
    unsigned white_ = 0;
};
