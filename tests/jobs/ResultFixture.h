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
#include "tests/support/RuntimeFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

class ResultTest : public RuntimeFixture {
public:
    static constexpr int kDrive = 1; // scene index of the fixture drive
    static constexpr int kOther = 0; // an empty scene to leave to
    static constexpr double kRoutine = 2.88;

    void SetUp() override {
        RuntimeFixture::SetUp();
        boot(fixtureData("result"));
        loadAndStart(kDrive);
    }

    // Fine steps, so the countdown and the completion routine land close to their marks.
    void advance(double s) { runFor(s, 0.01); }
    PlayManager& controller() { return *PlayManager::instance; }
    NewGameManager& jobs() { return component<NewGameManager>("Jobs"); }
    TImerScript& timer() { return component<TImerScript>("Timer"); }
    std::string text(std::string_view path) { return component<Label>(path).text; }

    // What acceptance leaves behind: a marker copy, a running job, the countdown with time left.
    Ref<SceneObject> accept(float minutesLeft = 2.0f, float secondsLeft = 30.5f) {
        marker = rt_->instantiate(jobs()._dropPoint, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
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
            rt_->sendTriggerEnter(volume, obj("Wheel"));
    }
    void stay(std::string_view body = "Truck/Chassis/Body") { rt_->sendTriggerStay(*trigger(), obj(body)); }
    // Arrival with everything in order; the completion routine is under way afterwards.
    void complete() {
        hitch();
        driveIn();
        stay();
    }

    Ref<SceneObject> marker;
};
