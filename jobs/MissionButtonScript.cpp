/*
 * Drives one job button of the job page. Half a second after its start, and again whenever
 * LockUnlockMission is called, the button takes the current city from the job manager, shows that
 * city's job and sets its lock state from the store. A click copies the job's details into labels
 * found by tag, records the job index in the manager and notifies the accept button. The job is
 * looked up anew from _currentCity and _missionIndex each time, so the city must be refreshed
 * before anything is shown.
 */
#include "jobs/MissionButtonScript.h"

#include "core/StoredKeys.h"
#include "jobs/NewAcceptButtonScript.h"
#include "jobs/NewGameManager.h"

REGISTER_COMPONENT(MissionButtonScript);

namespace {

// The lock overlay is the button's fourth child.
constexpr size_t kLockOverlayChild = 3;
constexpr double kFirstEvaluationDelay = 0.5;

// The shared detail labels of the job page, found by their tags.
Ref<Label> labelTagged(std::string_view tag) {
    // A missing tag gives an empty reference, which setText skips, so a page without one of these
    // labels still works.
    Ref<SceneObject> holder = findWithTag(tag);
    return holder ? holder->getRef<Label>() : Ref<Label>();
}

void setText(const Ref<Label>& label, const std::string& text) {
    if (label) label->text = text;
}

// The picture is replaced even when the image is being disabled, so it is already right if
// something enables the image later.
void showPicture(const Ref<ImageView>& image, const Picture& picture, bool enabled) {
    if (!image) return;
    image->picture = picture;
    image->setEnabled(enabled);
}

void enableImage(const Ref<ImageView>& image, bool enabled) {
    if (image) image->setEnabled(enabled);
}

} // namespace

void MissionButtonScript::describe(ComponentType<MissionButtonScript>& t) {
    t.staticField("instance", &MissionButtonScript::instance)
        .field("_shipmentTitles", &MissionButtonScript::_shipmentTitles)
        .field("_costs", &MissionButtonScript::_costs)
        .field("_destination", &MissionButtonScript::_destination)
        .field("_product", &MissionButtonScript::_product)
        .field("_distance", &MissionButtonScript::_distance)
        .field("_timetext", &MissionButtonScript::_timetext)
        .field("LockImage", &MissionButtonScript::LockImage)
        .field("SelectImage", &MissionButtonScript::SelectImage)
        .field("Lock", &MissionButtonScript::Lock)
        .field("UnLock", &MissionButtonScript::UnLock)
        .field("_gmInstance", &MissionButtonScript::_gmInstance)
        .field("clickableTrue", &MissionButtonScript::clickableTrue)
        .field("missionkey", &MissionButtonScript::missionkey)
        .field("missionNumber", &MissionButtonScript::missionNumber)
        .field("_thisbutton", &MissionButtonScript::_thisbutton)
        .field("_currentCity", &MissionButtonScript::_currentCity)
        .field("_currentMission", &MissionButtonScript::_currentMission)
        .field("_missionIndex", &MissionButtonScript::_missionIndex)
        .field("_nwaccptbtnInstance", &MissionButtonScript::_nwaccptbtnInstance)
        .op("LockUnlockMission", &MissionButtonScript::LockUnlockMission)
        .op("ClickFunction", &MissionButtonScript::ClickFunction)
        .op("ChangeColorGreen", &MissionButtonScript::ChangeColorGreen);
}

void MissionButtonScript::onCreate() {
    // The field is static, so each button created overwrites it and it refers to the latest one,
    // not to a particular job.
    instance = self<MissionButtonScript>();
}

void MissionButtonScript::onStart() {
    // The button looks locked, with its selection image off, until the delayed first evaluation
    // replaces this state.
    showPicture(LockImage, Lock, true);
    enableImage(SelectImage, false);
    _thisbutton = getRef<ButtonView>();
    _destination = labelTagged("Destination");
    _product = labelTagged("Product");
    _distance = labelTagged("distance");
    _timetext = labelTagged("timetex");
    if (NewGameManager* gm = findComponent<NewGameManager>()) _gmInstance = gm->self<NewGameManager>();
    // The job manager seeds the open jobs' keys on creation; by now they are in the store.
    invokeAfter(kFirstEvaluationDelay, [this] { LockUnlockMission(); });
    // The listener holds a reference and tests it on each click, so a click arriving after the
    // component has gone does nothing.
    if (_thisbutton)
        _thisbutton->addListener([me = self<MissionButtonScript>()] {
            if (me) me->ClickFunction();
        });
    ChangeColorGreen();
}

void MissionButtonScript::LockUnlockMission() {
    // The job list prompt re-evaluates the buttons whenever the truck stops at another city's
    // board; the button must show and test that city's job, not the one it showed last.
    if (NewGameManager::instance) _currentCity = NewGameManager::instance->_currentCityNo;
    showTitleAndPrice();
    // The key's presence alone opens the job; its value is not read, so a stored 0 counts as open
    // too.
    const bool open = Settings::store().hasKey(stored::jobUnlock(missionkey));
    // Set for locked jobs as well: the lock shows in the overlay and the button's interactable
    // state, while this flag only tells that an evaluation has run.
    clickableTrue = true;
    if (Ref<SceneObject> overlay = object().child(kLockOverlayChild)) overlay->setActive(!open);
    if (_thisbutton) _thisbutton->setInteractable(open);
    showTitleAndPrice();
    // Either picture ends up hidden, since the image is disabled here; from now on the overlay
    // child shows the lock.
    showPicture(LockImage, open ? UnLock : Lock, false);
    enableImage(SelectImage, true);
}

void MissionButtonScript::ClickFunction() {
    if (NewGameManager::instance) _currentCity = NewGameManager::instance->_currentCityNo;
    if (clickableTrue) {
        if (const Missions* job = buttonJob()) {
            setText(_destination, job->_destination);
            setText(_product, job->_product);
            setText(_distance, job->_distance);
            setText(_timetext, job->_time);
            // The index is stored before ChangeColorGreen, so the manager already holds the new
            // choice when CurrCityMission runs.
            if (_gmInstance) _gmInstance->_currMissionIndex = _missionIndex;
            ChangeColorGreen();
        }
    }
    showTitleAndPrice();
}

void MissionButtonScript::ChangeColorGreen() {
    if (clickableTrue && NewAcceptButtonScript::instance) NewAcceptButtonScript::instance->CurrCityMission();
}

// Null without a job manager, and callers also treat a null from its lookup as no job. With
// _currentCity 2 and _missionIndex 1 it asks for job(2, 1).
const Missions* MissionButtonScript::buttonJob() const {
    return NewGameManager::instance ? NewGameManager::instance->job(_currentCity, _missionIndex) : nullptr;
}

// A slot the catalogue has no job for keeps whatever the designer put on it.
void MissionButtonScript::showTitleAndPrice() {
    const Missions* job = buttonJob();
    if (!job) return;
    setText(_shipmentTitles, job->_shipMentTitle);
    setText(_costs, NumberText::of(job->_cashPoints));
}
