/*
 * Maps picture names to uploaded textures. The first get for a name looks for the file, decodes
 * and uploads it; a failure is stored too, with its reason, so the disk is not searched again each
 * frame. Failed names all share one placeholder texture, made when first needed.
 */
#include "platform/render/ui/TextureCache.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"

#include "platform/render/gl/Gl.h"

unsigned GlTextureUploader::upload(const PictureImage& image) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The rows are tightly packed, with no padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

void GlTextureUploader::release(unsigned handle) {
    GLuint id = handle;
    glDeleteTextures(1, &id);
}

TextureCache::TextureCache(std::filesystem::path dataRoot, std::unique_ptr<TextureUploader> uploader)
    : dataRoot_(std::move(dataRoot)), uploader_(std::move(uploader)) {}

TextureCache::~TextureCache() {
    // Releases through the uploader, so with OpenGL the context must still be current here.
    clear();
}

// Entries marked as placeholder hold no texture of their own; the shared one is released once,
// separately. Forgetting the reports means a picture still missing afterwards is logged again.
void TextureCache::clear() {
    for (auto& [name, t] : textures_)
        if (!t.placeholder) uploader_->release(t.handle);
    textures_.clear();
    if (placeholder_) uploader_->release(placeholder_->handle);
    placeholder_.reset();
    failures_.clear();
    reported_.clear();
}

const TextureCache::Texture& TextureCache::placeholder() {
    if (!placeholder_) {
        PictureImage image = placeholderPicture();
        placeholder_ = Texture{uploader_->upload(image), image.width, image.height, true};
    }
    return *placeholder_;
}

const TextureCache::Texture& TextureCache::get(const Picture& picture, const SceneObject& shownOn) {
    if (auto it = textures_.find(picture.name); it != textures_.end()) {
        // A known failure falls through to the report below, since this may be another object
        // showing it.
        if (!it->second.placeholder) return it->second;
    } else {
        std::string error;
        std::optional<PictureImage> image;
        if (auto file = findPictureFile(dataRoot_, picture.name))
            image = loadPictureFile(*file, error);
        else
            error = "no picture file '" + (dataRoot_ / "pictures" / picture.name).string() + ".png' (nor .jpg)";
        if (image) {
            Texture t{uploader_->upload(*image), image->width, image->height, false};
            // Map entries do not move when others are added, so the reference holds until clear.
            return textures_.emplace(picture.name, t).first->second;
        }
        // Marks the name as failed; handle 0 is not drawn, because get returns the shared
        // placeholder instead.
        textures_.emplace(picture.name, Texture{0, 0, 0, true});
        failures_.emplace(picture.name, error);
    }
    // Told once per object, so each place that shows the hole is named, without a line per frame.
    if (reported_.emplace(picture.name, shownOn.path()).second)
        Log::error("picture '" + picture.name + "' on '" + shownOn.path() + "': " + failures_[picture.name] +
                   "; drawing a placeholder");
    return placeholder();
}
