#include "platform/render/gl/WorldRenderer.h"

#include "platform/Runtime.h"
#include "platform/camera/Camera.h"
#include "platform/render/gl/Gl.h"

struct WorldRenderer::Impl {
    Runtime& runtime;
};

WorldRenderer::WorldRenderer(Runtime& runtime) : impl_(std::make_unique<Impl>(Impl{runtime})) {
    current_ = this;
}

WorldRenderer::~WorldRenderer() {
    if (current_ == this) current_ = nullptr;
}

void WorldRenderer::drawFrame(int width, int height) {
    stats_ = {};
    if (Camera* camera = Camera::main()) {
        drawView(*camera, width, height);
        return;
    }
    glClearColor(0.55f, 0.75f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void WorldRenderer::drawView(const Camera& camera, int, int) {
    glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

int WorldRenderer::addOffscreenView(Ref<Camera>, int, int) {
    return 0;
}

void WorldRenderer::removeOffscreenView(int) {}

unsigned WorldRenderer::offscreenTexture(int) const {
    return 0;
}
