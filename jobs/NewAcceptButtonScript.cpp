#include "jobs/NewAcceptButtonScript.h"

#include "core/PlayManager.h"
#include "core/StoredKeys.h"
#include "jobs/NewGameManager.h"
#include "jobs/NewUIManager.h"
#include "jobs/TImerScript.h"
#include "platform/DesignerLink.h"

REGISTER_COMPONENT(NewAcceptButtonScript);

namespace {

// Each city owns six route objects in the controller's Mission list.
constexpr int kRouteSlotsPerCity = 6;
constexpr int kCities = 4;

template <class T> Ref<T> firstOfType() {
    T* found = findComponent<T>();
    return found ? found->template self<T>() : Ref<T>();
}

} // namespace

void NewAcceptButtonScript::describe(ComponentType<NewAcceptButtonScript>& t) {
    t.staticField("instance", &NewAcceptButtonScript::instance)
        .field("GMinstance", &NewAcceptButtonScript::GMinstance)
        .field("_uimng", &NewAcceptButtonScript::_uimng)
        .field("_tyminstance", &NewAcceptButtonScript::_tyminstance)
        .field("ThisButton", &NewAcceptButtonScript::ThisButton)
        .op("CurrCityMission", &NewAcceptButtonScript::CurrCityMission)
        .op("AcceptClickButton", &NewAcceptButtonScript::AcceptClickButton);
}

void NewAcceptButtonScript::onCreate() {
    instance = self<NewAcceptButtonScript>();
    SettingsStore& store = Settings::store();
    for (const StoredKey& key : {stored::Cash, stored::Xpoints})
        if (!store.hasKey(key)) store.setFloat(key, 0.0f);
    // Nothing to accept until jobs are offered. This is done on creation rather than at start: a
    // job page that is switched off in the scene creates the button only when the first offer opens
    // it, and that offer enables the button before its start would run and disable it again.
    if (ThisButton) ThisButton->setInteractable(false);
}

void NewAcceptButtonScript::onStart() {
    GMinstance = NewGameManager::instance;
    _uimng = firstOfType<NewUIManager>();
    _tyminstance = firstOfType<TImerScript>();
    if (ButtonView* own = get<ButtonView>())
        own->addListener([me = self<NewAcceptButtonScript>()] {
            if (me) me->AcceptClickButton();
        });
}

void NewAcceptButtonScript::CurrCityMission() {
    if (ThisButton) ThisButton->setInteractable(true);
}

void NewAcceptButtonScript::AcceptClickButton() {
    _tyminstance = firstOfType<TImerScript>();
    if (!GMinstance || !PlayManager::instance) return;
    const int city = GMinstance->_currentCityNo;
    const int index = GMinstance->_currMissionIndex;
    const Missions* job = GMinstance->job(city, index);
    if (!job) {
        // The catalogue has no such job: starting it would run a countdown and a route for nothing.
        Log::write("NewAcceptButtonScript: no job " + std::to_string(index) + " in city " +
                   std::to_string(city));
        return;
    }
    PlayManager& pm = *PlayManager::instance;

    // Every press drops one more marker, at the job's destination and unrotated.
    if (GMinstance->_dropPoint)
        Runtime::current().instantiate(GMinstance->_dropPoint, job->_dropPoint,
                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (_tyminstance) _tyminstance->ConvertSecondsToMinutes(job->_timers);

    for (const Ref<SceneObject>& route : pm.Mission)
        designer::setActive(pm, route, false);
    pm.MissionSelectActive(false);
    if (city >= 0 && city < kCities) {
        const int slot = kRouteSlotsPerCity * city + index;
        if (slot >= 0 && static_cast<size_t>(slot) < pm.Mission.size())
            designer::setActive(pm, pm.Mission[static_cast<size_t>(slot)], true);
        pm.PickPointActive(city, false);
        pm.MissionNum = slot;
    }

    pm.AcceptMission();
    pm.PlayerHoltGo();
    if (city >= 0 && static_cast<size_t>(city) < pm.PlayerTrailer.size())
        designer::setActive(pm, pm.PlayerTrailer[static_cast<size_t>(city)], true);
    pm.MissionActive = true;
    if (pm.FuelSlider) pm.FuelSlider->setMaxValue(job->_timers);
    if (_tyminstance) _tyminstance->startCounter = true;
}
