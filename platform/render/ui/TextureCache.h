// The UI's pictures as textures, each file read once. A picture that cannot be had (no such file, a
// file stb_image cannot read) draws as the placeholder, and one log line names the file and the
// object that shows it; the next frames stay quiet. The GPU side sits behind TextureUploader so the
// cache's rules hold headless too.
#pragma once
#include "platform/Assets.h"
#include "platform/render/ui/PictureFile.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

class SceneObject;

class TextureUploader {
public:
    virtual ~TextureUploader() = default;
    // A handle for the picture's pixels; 0 is never a valid handle.
    virtual unsigned upload(const PictureImage& image) = 0;
    virtual void release(unsigned handle) = 0;
};

// OpenGL textures, linear filtering, clamped at the edges. Needs a current GL context.
class GlTextureUploader : public TextureUploader {
public:
    unsigned upload(const PictureImage& image) override;
    void release(unsigned handle) override;
};

class TextureCache {
public:
    struct Texture {
        unsigned handle = 0;
        int width = 0, height = 0;
        bool placeholder = false;
    };

    TextureCache(std::filesystem::path dataRoot, std::unique_ptr<TextureUploader> uploader);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for a picture shown on an object; the placeholder when it cannot be had.
    const Texture& get(const Picture& picture, const SceneObject& shownOn);
    // Frees every texture; the next get reads the files again.
    void clear();
    size_t size() const { return textures_.size(); }

private:
    const Texture& placeholder();

    std::filesystem::path dataRoot_;
    std::unique_ptr<TextureUploader> uploader_;
    std::map<std::string, Texture, std::less<>> textures_;
    // Why each missing picture could not be had, and which (picture, object path) pairs were told.
    std::map<std::string, std::string, std::less<>> failures_;
    std::set<std::pair<std::string, std::string>> reported_;
    std::optional<Texture> placeholder_;
};
