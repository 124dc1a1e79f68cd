// The camera fixture scene: a rig with its chase camera and vehicle switcher, a truck with both
// viewpoint markers, a follow config and a rigid body, a bare truck without either, the preview
// lists of four cities, the fades and every panel the central controller routes (the controller is
// switched off, so only what the camera manager calls of it runs).
#pragma once
#include "cameras/CamManager.h"
#include "core/PlayManager.h"
#include "platform/Platform.h"
#include "tests/support/RuntimeFixture.h"

#include <filesystem>
#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

class CamTest : public RuntimeFixture {
protected:
    static constexpr double kDt = 0.25; // divides every wait of the show, so times come out exact

    void SetUp() override {
        RuntimeFixture::SetUp();
        boot(fixtureData("cameras"));
    }

    // Builds the scene; the manager starts on the first frame, which start() runs.
    void build(std::optional<int> preview) {
        if (preview) store().setInt("Preview", *preview);
        rt_->loadNow(0);
        lens_ = rt_->findPath("CameraRig/Main Camera");
    }
    void start() {
        frame();
        startedAt_ = GameClock::time();
    }
    void load(std::optional<int> preview = 0) {
        build(preview);
        start();
    }
    void frame() { frames(1, kDt); }
    // Frames until s seconds of game time have passed since the start.
    void runToTime(double s) { runFor(startedAt_ + s - GameClock::time(), kDt); }
    double sinceStart() const { return GameClock::time() - startedAt_; }

    PlayManager& pm() { return *PlayManager::instance; }
    CamManager& cam() { return *obj("CameraRig").get<CamManager>(); }
    SceneObject& lens() { return *lens_; }
    Camera& camera() { return *lens().get<Camera>(); }
    ChaseCamera& chase() { return *lens().get<ChaseCamera>(); }
    SceneObject& truck() { return obj("Trucks/Truck"); }
    static bool near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

    Ref<SceneObject> lens_; // held, as the views take the lens out of the rig
    double startedAt_ = 0.0;
};
