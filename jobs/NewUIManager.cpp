/*
 * Connects the job list, the drive controls, the loading panel and the result page with the job
 * data. onStart looks up the job manager, the counters and the timer once; the methods then work
 * through those references and skip whatever was not found. The figure methods read the active job
 * for NewDropPoint, which adds them up and pays them. Drive and ContinueLevelCOmplete hand over to
 * timed routines, in which the order of the steps around the waits matters.
 */
#include "jobs/NewUIManager.h"

#include "core/PlayManager.h"
#include "core/StoredKeys.h"
#include "jobs/MissionButtonScript.h"
#include "jobs/NewDropPoint.h"
#include "jobs/NewGameManager.h"
#include "jobs/ResultCounters.h"
#include "jobs/TImerScript.h"
#include "platform/DesignerLink.h"
#include "platform/camera/ChaseCamera.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/vehicle/VehicleController.h"

REGISTER_COMPONENT(NewUIManager);

namespace {

// With the frame taking positions 0 to 3, the job buttons are children 4 to 8 of the prompt, and
// button i shows job i of the city.
constexpr int kJobButtons = 5;
constexpr size_t kFirstJobButton = 4; // children of the prompt before the buttons are its frame

// The result page is usually hidden when the drive starts, and its counters with it; they must
// still be found, or the continue step could not clear them for the next job.
template <class T> Ref<T> findAtStart() {
    std::vector<T*> all = findComponents<T>(true);
    return all.empty() ? Ref<T>() : all.front()->template self<T>();
}

// The tag sits on the truck's body, two levels below the root the cameras follow.
Ref<SceneObject> playerTruckRoot() {
    Ref<SceneObject> body = findWithTag("mainTruck");
    if (!body) return {};
    Ref<SceneObject> mid = body->parent();
    // Either parent may be missing. The result is then empty, and callers leave the camera on its
    // present target.
    return mid ? mid->parent() : Ref<SceneObject>();
}

// A child found by position, not a designer link: a scene without it simply has nothing to hide.
void setActive(const Ref<SceneObject>& o, bool active) {
    if (o) o->setActive(active);
}

void clearCounter(ResultCounter* counter) {
    // Accepts null, because a scene may lack some of the counters.
    if (counter) counter->clear();
}

Label* labelOn(const Ref<SceneObject>& o) {
    return o ? o->get<Label>() : nullptr;
}

void showPicture(const Ref<SceneObject>& o, const std::vector<Picture>& pictures, size_t index) {
    // A list that is too short leaves the old picture in place instead of reading past its end.
    if (!o || index >= pictures.size()) return;
    if (ImageView* image = o->get<ImageView>()) image->picture = pictures[index];
}

} // namespace

void NewUIManager::describe(ComponentType<NewUIManager>& t) {
    t.staticField("instance", &NewUIManager::instance)
        .field("_gmInstance", &NewUIManager::_gmInstance)
        .field("_lvlSelectPropmt", &NewUIManager::_lvlSelectPropmt)
        .field("_currTruck", &NewUIManager::_currTruck)
        .field("_loadingPannel", &NewUIManager::_loadingPannel)
        .field("_trafficInstance", &NewUIManager::_trafficInstance)
        .field("_goodsDamage", &NewUIManager::_goodsDamage)
        .field("_tymBonusInstance", &NewUIManager::_tymBonusInstance)
        .field("_jbInstance", &NewUIManager::_jbInstance)
        .field("_distInstance", &NewUIManager::_distInstance)
        .field("_conCompltPannel", &NewUIManager::_conCompltPannel)
        .field("_swipeInages", &NewUIManager::_swipeInages)
        .field("_steeringButtons", &NewUIManager::_steeringButtons)
        .field("_buttonsCOntrols", &NewUIManager::_buttonsCOntrols)
        .field("_homscrTruck", &NewUIManager::_homscrTruck)
        .field("_currentMissionTriggerPoint", &NewUIManager::_currentMissionTriggerPoint)
        .field("_levelCompletePannelFinishScreen", &NewUIManager::_levelCompletePannelFinishScreen)
        .field("_totRvInstance", &NewUIManager::_totRvInstance)
        .field("_tymResetInstance", &NewUIManager::_tymResetInstance)
        .field("_garageAttributesPannel", &NewUIManager::_garageAttributesPannel)
        .field("_totalTimeBonus", &NewUIManager::_totalTimeBonus)
        .field("_totalDistancePoints", &NewUIManager::_totalDistancePoints)
        .field("_jobMoney", &NewUIManager::_jobMoney)
        .field("_goodDamagedCharges", &NewUIManager::_goodDamagedCharges)
        .field("_trafficViolations", &NewUIManager::_trafficViolations)
        .field("_totalRevenue", &NewUIManager::_totalRevenue)
        .field("_truckText", &NewUIManager::_truckText)
        .field("_truckNameText", &NewUIManager::_truckNameText)
        .field("_buySprite", &NewUIManager::_buySprite)
        .field("_selectSprite", &NewUIManager::_selectSprite)
        .field("_priceTag", &NewUIManager::_priceTag)
        .field("_cashText", &NewUIManager::_cashText)
        .field("_homeScreenPannel", &NewUIManager::_homeScreenPannel)
        .field("_garagePannelUIObject", &NewUIManager::_garagePannelUIObject)
        .field("currentSelectdTruck", &NewUIManager::currentSelectdTruck)
        .field("_truckInstantiatePosition", &NewUIManager::_truckInstantiatePosition)
        .op("LevelSelectScreenPrompt", &NewUIManager::LevelSelectScreenPrompt)
        .op("StartEngine", &NewUIManager::StartEngine)
        .op("EnableStartButtons", &NewUIManager::EnableStartButtons)
        .op("DisableStartButtons", &NewUIManager::DisableStartButtons)
        .op("EnableLoadingPannel", &NewUIManager::EnableLoadingPannel)
        .op("DisableLoadingPannel", &NewUIManager::DisableLoadingPannel)
        .op("PausePannel", &NewUIManager::PausePannel)
        .op("ContinuePauseButton", &NewUIManager::ContinuePauseButton)
        .op("DisableSteeringCOntrols", &NewUIManager::DisableSteeringCOntrols)
        .op("EnableSteeringControls", &NewUIManager::EnableSteeringControls)
        .op("SteeringOrButtons", &NewUIManager::SteeringOrButtons)
        .op("SteeringSelect", &NewUIManager::SteeringSelect)
        .op("ButtonControl", &NewUIManager::ButtonControl)
        .op("ContinueLevelCOmplete", &NewUIManager::ContinueLevelCOmplete)
        .op("Drive", &NewUIManager::Drive)
        .op("CalculateTimeBonus", &NewUIManager::CalculateTimeBonus)
        .op("trafficViolationPenalty", &NewUIManager::trafficViolationPenalty)
        .op("GoodsDamageCharges", &NewUIManager::GoodsDamageCharges)
        .op("JobMoneyBonus", &NewUIManager::JobMoneyBonus)
        .op("TDistanceBonus", &NewUIManager::TDistanceBonus);
}

void NewUIManager::onCreate() {
    instance = self<NewUIManager>();
}

void NewUIManager::onStart() {
    // Each lookup replaces whatever the field held before. A type that is not in the scene leaves
    // an empty reference, which the methods below test for.
    _gmInstance = findAtStart<NewGameManager>();
    _trafficInstance = findAtStart<TrafficViolationCharges>();
    _goodsDamage = findAtStart<GoodDamageCharges>();
    _tymBonusInstance = findAtStart<TotalTImeBonus>();
    // The leading :: is needed: inside this class the plain name means the method JobMoneyBonus,
    // not the counter type.
    _jbInstance = findAtStart<::JobMoneyBonus>();
    _distInstance = findAtStart<DistanceBonus>();
    _conCompltPannel = findWithTag("contractsPage");
    _totRvInstance = findAtStart<TotalRevenueBonus>();
    _tymResetInstance = findAtStart<TImerScript>();
}

// ---- the job list ----

void NewUIManager::LevelSelectScreenPrompt() {
    if (Ref<SceneObject> start = findWithTag("MissionStartPoint")) {
        start->setActive(false);
        setActive(start->child(0), false);
    }
    // The start point is already hidden by now, even if the list itself cannot be filled.
    if (!_lvlSelectPropmt || !_gmInstance) return;
    const int city = _gmInstance->_currentCityNo;
    for (int i = 0; i < kJobButtons; ++i) {
        Ref<SceneObject> button = _lvlSelectPropmt->child(kFirstJobButton + static_cast<size_t>(i));
        const Missions* job = _gmInstance->job(city, i);
        // A position with no button or no job is passed over, and the button there keeps its texts
        // and lock state.
        if (!button || !job) continue;
        // The title label sits two levels below the button and the price label is the title's
        // first child, so rearranging these objects in the scene breaks the lookup.
        Ref<SceneObject> titleObject = button->child(0) ? button->child(0)->child(0) : Ref<SceneObject>();
        if (Label* title = labelOn(titleObject)) title->text = job->_shipMentTitle;
        if (titleObject)
            if (Label* price = labelOn(titleObject->child(0))) price->text = NumberText::of(job->_cashPoints);
        if (MissionButtonScript* script = button->get<MissionButtonScript>()) {
            // The key number is stored before the lock state is refreshed. It passes through a
            // float, which holds whole numbers exactly up to 16777216.
            script->missionkey = static_cast<float>(job->_keyIndex);
            script->LockUnlockMission();
        }
    }
}

// ---- the drive's controls ----

void NewUIManager::StartEngine() {
    // Takes the first vehicle found and remembers it as the current truck; without one, nothing is
    // started.
    if (VehicleController* truck = findComponent<VehicleController>()) {
        _currTruck = truck->objectRef();
        truck->StartEngine();
    }
}

void NewUIManager::EnableStartButtons() {
    // The switch is static, so it acts on the immediate GUI as a whole and not on a single panel.
    ImmediateGui::setEnabled(true);
}

void NewUIManager::DisableStartButtons() {
    ImmediateGui::setEnabled(false);
}

void NewUIManager::EnableLoadingPannel() {
    designer::setActive(*this, _loadingPannel, true);
}

void NewUIManager::DisableLoadingPannel() {
    designer::setActive(*this, _loadingPannel, false);
}

void NewUIManager::PausePannel() {
    // Turns the wheel input off on the truck only. The stored control mode is untouched, and
    // ContinuePauseButton relies on it to restore the right input.
    DisableSteeringCOntrols();
    DisableStartButtons();
}

void NewUIManager::ContinuePauseButton() {
    EnableStartButtons();
    ImmediateGui::setEnabled(true);
    // The wheel input follows the stored mode rather than simply going on, so a player who uses
    // buttons (mode 0) does not get the wheel after a pause.
    SteeringOrButtons();
}

void NewUIManager::DisableSteeringCOntrols() {
    // The truck is looked up on each call instead of being kept, so a truck that was replaced
    // meanwhile is still the one changed.
    if (VehicleController* truck = findComponent<VehicleController>()) truck->steeringWheel = false;
}

void NewUIManager::EnableSteeringControls() {
    if (VehicleController* truck = findComponent<VehicleController>()) truck->steeringWheel = true;
}

// A stored mode other than 0 and 1 leaves the wheel input as it is.
void NewUIManager::SteeringOrButtons() {
    const int mode = Settings::store().getInt(stored::Con);
    if (mode == 0)
        DisableSteeringCOntrols();
    else if (mode == 1)
        EnableSteeringControls();
}

void NewUIManager::SteeringSelect() {
    // Only the stored mode and the pictures change here. The truck itself follows when
    // SteeringOrButtons next reads the mode.
    Settings::store().setInt(stored::Con, 1);
    // The picture list needs four entries in a fixed order: 0 and 1 are the steering button with
    // the wheel off and on, 2 and 3 the other button with the wheel on and off.
    showPicture(_steeringButtons, _swipeInages, 1);
    showPicture(_buttonsCOntrols, _swipeInages, 2);
}

void NewUIManager::ButtonControl() {
    // Counterpart of SteeringSelect: mode 0 with pictures 0 and 3, so that the two buttons always
    // change as a pair.
    Settings::store().setInt(stored::Con, 0);
    showPicture(_steeringButtons, _swipeInages, 0);
    showPicture(_buttonsCOntrols, _swipeInages, 3);
}

// ---- after a result ----

void NewUIManager::ContinueLevelCOmplete() {
    Ref<SceneObject> loaded = findWithTag("loadedTruck");
    clearCounter(_tymBonusInstance.get());
    clearCounter(_distInstance.get());
    clearCounter(_jbInstance.get());
    clearCounter(_goodsDamage.get());
    clearCounter(_trafficInstance.get());
    clearCounter(_totRvInstance.get());
    // Removed at once, before the truck is looked up, so the search below runs on the scene as it
    // will stay.
    if (loaded) Runtime::current().destroyNow(loaded);
    Ref<SceneObject> truck = playerTruckRoot();
    // The job board switched itself off when it offered its jobs; this brings it back for the next
    // one.
    designer::setActive(*this, _currentMissionTriggerPoint, true);
    if (ChaseCamera* camera = findComponent<ChaseCamera>(); camera && truck) camera->target = truck;
    startRoutine(continueRoutine());
}

// Removing the completion manager closes its books if its routine was still counting.
TimedRoutine NewUIManager::continueRoutine() {
    clearCounter(_tymBonusInstance.get());
    // Done before the first wait, so an unfinished payment is in the wallet before the player gets
    // the controls back.
    if (NewDropPoint* done = findComponent<NewDropPoint>()) Runtime::current().destroyNow(done->objectRef());
    co_await seconds(1.4);
    designer::setActive(*this, _loadingPannel, false);
    EnableStartButtons();
    // The finish screen is off for just the 1.8 s that follow and is active again 3.2 s after the
    // routine began.
    designer::setActive(*this, _levelCompletePannelFinishScreen, false);
    co_await seconds(1.8);
    designer::setActive(*this, _levelCompletePannelFinishScreen, true);
    // The countdown is reset last, when the old completion manager, which takes its time figures
    // from it, is long gone.
    if (_tymResetInstance) _tymResetInstance->ResetTImer();
}

void NewUIManager::Drive() {
    startRoutine(driveRoutine());
}

TimedRoutine NewUIManager::driveRoutine() {
    // The loading panel covers the change from the home-screen truck to the driven one; it goes
    // away once the camera has its target.
    designer::setActive(*this, _loadingPannel, true);
    _homscrTruck = findWithTag("homeScr");
    co_await seconds(0.12);
    // Tested again after the wait, as the scene may have had no such object. It is destroyed
    // before the search for the player's truck.
    if (_homscrTruck) Runtime::current().destroyNow(_homscrTruck);
    Ref<SceneObject> truck = playerTruckRoot();
    if (ChaseCamera* camera = findComponent<ChaseCamera>(); camera && truck) camera->target = truck;
    designer::setActive(*this, _loadingPannel, false);
    co_await seconds(0.18);
    // The controls come on 0.3 s after the start, 0.18 s after the panel has gone.
    EnableStartButtons();
}

// ---- the result figures of the active job ----

// Seconds used of the allowance, whole, halves to the even neighbour.
float NewUIManager::CalculateTimeBonus() {
    const Missions* job = _gmInstance ? _gmInstance->activeJob() : nullptr;
    if (!job) return 0.0f;
    const TImerScript* timer = findComponent<TImerScript>();
    // With no timer in the scene nothing counts as left, so the whole allowance is taken as used.
    const double left = timer ? double{timer->timeLeft()} : 0.0;
    // 300 s allowed with 179.5 s left is 120.5, which becomes 120; with 178.5 s left, 121.5
    // becomes 122.
    return static_cast<float>(NumberText::roundHalfEven(double{job->_timers} - left));
}

float NewUIManager::trafficViolationPenalty() {
    // Three tickets give 750. The figure is positive, and NewDropPoint subtracts it from the pay.
    return _gmInstance ? _gmInstance->_trafficTickets * 250.0f : 0.0f;
}

// Reads the goods figure as it stands: the completion asks before the controller works out this
// job's, so it sees the previous one.
float NewUIManager::GoodsDamageCharges() {
    const Missions* job = _gmInstance ? _gmInstance->activeJob() : nullptr;
    const PlayManager* controller = PlayManager::instance.get();
    if (!job || !controller) return 0.0f;
    const float charge = controller->GoodsDamage * job->_cashPoints;
    if (charge == 0.0f) {
        SettingsStore& store = Settings::store();
        // The key is created only when absent, so a count that is already stored survives.
        if (!store.hasKey(stored::SecuredDrop)) store.setInt(stored::SecuredDrop, 0);
        // Otherwise the SecuredDrop/Secured achievement checkpoint would look at the sign-in
        // state here; it reports nothing and writes nothing.
    }
    return charge;
}

float NewUIManager::JobMoneyBonus() {
    const Missions* job = _gmInstance ? _gmInstance->activeJob() : nullptr;
    // The job's full price, or 0 when the cursor names no job, so the pay sum still works.
    return job ? job->_cashPoints : 0.0f;
}

float NewUIManager::TDistanceBonus() {
    // NewDropPoint sets its own distance figure to the same 200 without calling this, so a change
    // here has to be made there too.
    return 200.0f;
}
