// The driving-scene job flow on a small scene of its own: a controller (disabled, so only the calls
// a test makes run), four cities of five jobs, the job list buttons, the accept button, the
// countdown, job boards, pickup points, route objects and a truck with wheels.
#pragma once
#include "core/PlayManager.h"
#include "jobs/NewAcceptButtonScript.h"
#include "jobs/NewGameManager.h"
#include "jobs/TImerScript.h"
#include "menus/UIAnimation.h"
#include "platform/Platform.h"
#include "tests/support/GameSession.h"
#include "tests/support/SceneLookup.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

class JobFlowTest : public ::testing::Test {
public:
    enum Scene { Garage = 0, PlayOne = 1, Home = 2 };

    void SetUp() override { load(PlayOne); }
    void TearDown() override { rt.reset(); }

    void load(Scene scene) {
        rt.reset();
        rt = std::make_unique<Runtime>(RuntimeOptions{std::filesystem::path(HAULAGE_FIXTURES) / "jobflow"});
        rt->loadNow(scene);
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt->frame(kFrame);
    }
    // Runs frames for s seconds of unscaled time.
    void run(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

    SceneObject& obj(std::string_view path) { return objectAt(*rt, path); }
    template <class T> T& comp(std::string_view path) { return componentAt<T>(*rt, path); }
    std::string text(std::string_view path) { return comp<Label>(path).text; }
    bool active(std::string_view path) { return obj(path).activeSelf(); }

    PlayManager& pm() { return *PlayManager::instance; }
    NewGameManager& jobs() { return *NewGameManager::instance; }
    TImerScript& timer() { return *TImerScript::instance; }
    ButtonView& acceptButton() { return comp<ButtonView>("JobList/Accept"); }
    int screen() { return UIAnimation::instance->screenNum; }

    static constexpr double kFrame = 1.0 / 60.0;

    GameSession session;
    SettingsStore& store = session.store();
    std::unique_ptr<Runtime> rt;
};
