// A small showroom built in code: a main camera rig (camera, chase and orbit cameras, a camera
// manager that waits switched off) and as many vehicles as a test asks for, standing 20 m apart
// along x. The headless GUI is there for the select screen's buttons.
#pragma once
#include "cameras/CamManager.h"
#include "core/PlayManager.h"
#include "platform/Platform.h"
#include "platform/ui/HeadlessGui.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/GameSession.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ShowcaseFixture {
protected:
    static constexpr double kDt = 0.1;

    void makeRuntime() {
        session_.emplace();
        rt = std::make_unique<Runtime>();
        gui = dynamic_cast<HeadlessGui*>(&ensureUiSystem(*rt).gui());
        failedPresses.clear();
        gui->onPressFailed(
            [this](const std::string& text, const std::string&) { failedPresses.push_back(text); });
    }
    void dropRuntime() {
        rt.reset();
        session_.reset();
        Screen::reset();
        GameClock::setTimeScale(1.0f);
    }

    // Vehicles first, then the rig: the rig's components look for the vehicles as they are created.
    SceneObject& addVehicle(const std::string& name, glm::vec3 at) {
        Ref<SceneObject> v = rt->createObject(name);
        v->setPosition(at);
        v->add<VehicleController>();
        vehicles.push_back(v);
        return *v;
    }
    void addVehicles(int n) {
        for (int i = 0; i < n; ++i)
            addVehicle("Vehicle" + std::to_string(i), {20.0f * static_cast<float>(i), 0.0f, 0.0f});
    }
    SceneObject& addRig(glm::vec3 at = {0.0f, 3.0f, -20.0f}) {
        lens = rt->createObject("Main Camera");
        lens->setTag("MainCamera");
        lens->setPosition(at);
        lens->add<Camera>();
        ChaseCamera& chase = lens->add<ChaseCamera>();
        chase.setEnabled(false);
        OrbitCamera& orbit = lens->add<OrbitCamera>();
        orbit.setEnabled(false);
        CamManager& manager = lens->add<CamManager>();
        // Linked as the scene links them: a manager that waits switched off has not looked for them.
        manager.carCamera = chase.self<ChaseCamera>();
        manager.orbitScript = orbit.self<OrbitCamera>();
        manager.PreviewOn = false;
        manager.setEnabled(false);
        return *lens;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt->frame(kDt);
    }
    void press(const std::string& button) {
        gui->press(button);
        frames(1);
    }
    // The button of that text in the last GUI pass, or nothing.
    std::optional<GuiRect> drawnButton(const std::string& text) const {
        for (const HeadlessGui::Drawn& d : gui->lastPass())
            if (d.kind == HeadlessGui::Drawn::Kind::Button && d.text == text) return d.rect;
        return std::nullopt;
    }
    std::vector<std::string> drawnButtons() const {
        std::vector<std::string> out;
        for (const HeadlessGui::Drawn& d : gui->lastPass())
            if (d.kind == HeadlessGui::Drawn::Kind::Button) out.push_back(d.text);
        return out;
    }

    VehicleController& vehicle(size_t i) { return *vehicles.at(i)->get<VehicleController>(); }
    CamManager& manager() { return *lens->get<CamManager>(); }
    ChaseCamera& chase() { return *lens->get<ChaseCamera>(); }
    OrbitCamera& orbit() { return *lens->get<OrbitCamera>(); }

    static bool near(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
        return glm::all(glm::epsilonEqual(a, b, eps));
    }

    std::optional<GameSession> session_;
    std::unique_ptr<Runtime> rt;
    HeadlessGui* gui = nullptr;
    std::vector<std::string> failedPresses;
    std::vector<Ref<SceneObject>> vehicles;
    Ref<SceneObject> lens;
};
