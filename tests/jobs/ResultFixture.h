// The end of a job on a small drive: a controller, the catalogue (four cities of five jobs), the
// countdown, the job screens, the result counters and the drop-point marker template, which
// copies come from as they do on acceptance.
#pragma once
#include "core/PlayManager.h"
#include "jobs/NewDropPoint.h"
#include "jobs/NewGameManager.h"
#include "jobs/NewUIManager.h"
#include "jobs/ResultCounters.h"
#include "jobs/TImerScript.h"
#include "platform/Platform.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/SliderView.h"
#include "tests/support/GameSession.h"
#include "tests/support/SceneLookup.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

class ResultTest : public ::testing::Test {
public:
    static std::filesystem::path fixtures() { return std::filesystem::path(HAULAGE_FIXTURES) / "result"; }

    static constexpr int kDrive = 1; // scene index of the fixture drive
    static constexpr int kOther = 0; // an empty scene to leave to
    static constexpr double kRoutine = 2.88;

    void SetUp() override {
        ImmediateGui::setEnabled(true);
        rt = std::make_unique<Runtime>(RuntimeOptions{fixtures()});
        rt->loadNow(kDrive);
        frames(1);
    }
    void TearDown() override {
        rt.reset();
        ImmediateGui::setEnabled(true);
    }

    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            rt->frame(dt);
    }
    // Frames of dt until at least s more seconds of game time have passed.
    void advance(double s, double dt = 0.01) {
        const double until = GameClock::time() + s - 1e-9;
        while (GameClock::time() < until)
            rt->frame(dt);
    }
    SceneObject& obj(std::string_view path) { return objectAt(*rt, path); }
    template <class T> T& at(std::string_view path) {
        T* c = obj(path).get<T>();
        if (!c) throw std::runtime_error("no component at " + std::string(path));
        return *c;
    }
    SettingsStore& store() { return session.store(); }
    PlayManager& controller() { return *PlayManager::instance; }
    NewGameManager& jobs() { return at<NewGameManager>("Jobs"); }
    TImerScript& timer() { return at<TImerScript>("Timer"); }
    std::string text(std::string_view path) { return at<Label>(path).text; }

    // What acceptance leaves behind: a marker copy, a running job, the countdown with time left.
    Ref<SceneObject> accept(float minutesLeft = 2.0f, float secondsLeft = 30.5f) {
        marker = rt->instantiate(jobs()._dropPoint, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        controller().MissionActive = true;
        timer().minutes = minutesLeft;
        timer().seconds = secondsLeft;
        frames(1); // the copy starts
        return marker;
    }
    NewDropPoint& dropPoint() { return *marker->get<NewDropPoint>(); }
    Ref<SceneObject> trigger() { return marker ? marker->findChild("Trigger") : Ref<SceneObject>(); }
    void hitch(bool on = true) { obj("Truck/Trailer").setActive(on); }
    void setGoodsHealth(float h) { controller().GoodsDamageSlider->setValue(h); }

    // Four wheels in, then the truck's body stays inside.
    void driveIn(int wheels = 4) {
        SceneObject& volume = *trigger();
        for (int i = 0; i < wheels; ++i)
            rt->sendTriggerEnter(volume, obj("Wheel"));
    }
    void stay(std::string_view body = "Truck/Chassis/Body") { rt->sendTriggerStay(*trigger(), obj(body)); }
    // Arrival with everything in order; the completion routine is under way afterwards.
    void complete() {
        hitch();
        driveIn();
        stay();
    }

    GameSession session;
    std::unique_ptr<Runtime> rt;
    Ref<SceneObject> marker;
};
