/*
 * Puts pictures on the GPU for drawing in the world. The uploader turns RGBA bytes into a
 * mipmapped, repeating texture and deletes it by handle, while RenderTextures gives its cache such
 * an uploader and owns one white pixel besides. The constructor and destructor call GL themselves,
 * so both need a current context.
 */
#include "platform/render/gl/RenderTextures.h"

#include "platform/render/gl/Gl.h"

unsigned WorldTextureUploader::upload(const PictureImage& image) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    // The levels are made from level 0, so this has to follow glTexImage2D; the mipmapped
    // minifying filter set next samples them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

void WorldTextureUploader::release(unsigned handle) {
    GLuint id = handle;
    glDeleteTextures(1, &id);
}

RenderTextures::RenderTextures(std::filesystem::path dataRoot)
    : cache_(std::move(dataRoot), std::make_unique<WorldTextureUploader>()) {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    white_ = id;
}

RenderTextures::~RenderTextures() {
    GLuint id = white_;
    glDeleteTextures(1, &id);
}
