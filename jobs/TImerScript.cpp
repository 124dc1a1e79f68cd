#include "jobs/TImerScript.h"

#include "core/PlayManager.h"
#include "jobs/NewUIManager.h"

#include <cmath>

REGISTER_COMPONENT(TImerScript);

namespace {

const char* const kIdle = "00 : 00";

// Without a controller in the scene there is no job to count for.
bool jobRunning() {
    return PlayManager::instance && PlayManager::instance->MissionActive;
}

} // namespace

void TImerScript::describe(ComponentType<TImerScript>& t) {
    t.staticField("instance", &TImerScript::instance)
        .field("timerText", &TImerScript::timerText)
        .field("startCounter", &TImerScript::startCounter)
        .field("goTimer", &TImerScript::goTimer)
        .field("realSeconds", &TImerScript::realSeconds)
        .field("seconds", &TImerScript::seconds)
        .field("minutes", &TImerScript::minutes)
        .field("once", &TImerScript::once)
        .field("_uimng", &TImerScript::_uimng)
        .field("_thetimetaken", &TImerScript::_thetimetaken)
        .field("ms", &TImerScript::ms)
        .op("ConvertSecondsToMinutes", &TImerScript::ConvertSecondsToMinutes)
        .op("ResetTImer", &TImerScript::ResetTImer);
}

void TImerScript::onCreate() {
    instance = self<TImerScript>();
}

void TImerScript::onStart() {
    timerText = getRef<Label>();
    if (NewUIManager* ui = findComponent<NewUIManager>()) _uimng = ui->self<NewUIManager>();
}

void TImerScript::ConvertSecondsToMinutes(float _totalSeconds) {
    const long n = static_cast<long>(std::trunc(_totalSeconds));
    seconds = static_cast<float>(n % 60);
    minutes = static_cast<float>(n / 60);
    _thetimetaken = 0.0f;
}

void TImerScript::ResetTImer() {
    show(kIdle);
    seconds = 0.0f;
    minutes = 0.0f;
}

void TImerScript::onFrame() {
    if (startCounter) {
        if (seconds > 0.0f) {
            seconds -= GameClock::deltaTime();
            _thetimetaken += GameClock::deltaTime();
        } else if (minutes >= 1.0f) {
            // Borrow a whole minute; the overshoot below zero is dropped.
            seconds = 60.0f;
            minutes -= 1.0f;
        } else if (minutes > 0.0f) {
            // A time extension writes a quarter of the job's allowance, which need not be whole
            // minutes. What is left of a minute is worth that many seconds, so such a count still
            // reaches zero (and times out) instead of stepping below it for ever.
            seconds = minutes * 60.0f;
            minutes = 0.0f;
        } else {
            startCounter = false;
            show(kIdle);
            if (jobRunning()) PlayManager::instance->PanelSettings(PanelLayout::TimeOutWhileDriving);
        }
        if (!jobRunning()) {
            startCounter = false;
            show(kIdle);
        }
    }

    show(label());
    if (!jobRunning()) show(kIdle);
}

std::string TImerScript::label() const {
    const std::string m = NumberText::of(minutes);
    const std::string s = NumberText::fixed0(seconds);
    if (minutes < 10.0f && seconds > 9.0f) return "0" + m + " : " + s;
    if (minutes > 9.0f && seconds < 10.0f) return m + " : 0" + s;
    if (minutes < 10.0f && seconds < 10.0f) return "0" + m + " : 0" + s;
    return m + " : " + s;
}

// The label sits on the timer's own object; a timer placed without one still counts.
void TImerScript::show(const std::string& text) {
    if (timerText) timerText->text = text;
}
