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
#include "tests/support/RuntimeFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

class JobFlowTest : public RuntimeFixture {
public:
    enum Scene { Garage = 0, PlayOne = 1, Home = 2 };

    void SetUp() override {
        RuntimeFixture::SetUp();
        load(PlayOne);
    }

    // The scene on a runtime of its own, started.
    void load(Scene scene) {
        boot(fixtureData("jobflow"));
        loadAndStart(scene);
    }
    // Runs frames for s seconds of unscaled time.
    void run(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

    std::string text(std::string_view path) { return component<Label>(path).text; }

    PlayManager& pm() { return *PlayManager::instance; }
    NewGameManager& jobs() { return *NewGameManager::instance; }
    TImerScript& timer() { return *TImerScript::instance; }
    ButtonView& acceptButton() { return component<ButtonView>("JobList/Accept"); }
    int screen() { return UIAnimation::instance->screenNum; }
};
