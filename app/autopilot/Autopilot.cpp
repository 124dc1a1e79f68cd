/*
 * Plays jobs as a person would, by tapping the game's buttons and driving the truck, and reads the
 * scene to see what came of it. afterFrame looks for faults, then runs the current step's handler,
 * which waits, acts or moves on through go(). Jobs loop from ToBoard to AfterResult until the
 * wanted number is done. For driving, planLeg finds a way and drive follows it; an empty legName_
 * asks for a new plan. waiting_ holds what is being waited for, so a run without progress can fail
 * with a reason.
 */
#include "app/autopilot/Autopilot.h"

#include "core/PlayManager.h"
#include "core/StoredKeys.h"
#include "driving/RoadNetwork.h"
#include "driving/TrafficCar.h"
#include "driving/TruckControls.h"
#include "garage/TrailerManager.h"
#include "jobs/MapSelection.h"
#include "jobs/MissionButtonScript.h"
#include "jobs/MissionSelectTrigger.h"
#include "jobs/NewGameManager.h"
#include "jobs/ResultCounters.h"
#include "jobs/TImerScript.h"
#include "passengers/SObjController.h"
#include "passengers/TriggerNext.h"
#include "platform/Platform.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Label.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Metres kept behind a car in the truck's way, and how far either side of the way a car is in it:
// half the truck and half a car, with some room.
constexpr float kTrafficGap = 10.0f;
constexpr float kTrafficHalfWidth = 2.2f;

const char* const kMenuScene = "garage";
const char* const kDrivingScene = "PlayOne";
const char* const kShowroomScene = "Home";
// Taps are spaced so that each lands (down one frame, up the next) and the game has answered
// before the next is tried.
constexpr double kTapInterval = 0.5;
// Job buttons are filled when the page opens; a board that offers none after this is a fault.
constexpr double kJobListWait = 5.0;

// A null reference counts as not shown, so a page the scene lacks reads as closed.
bool shown(const Ref<SceneObject>& o) {
    return o && o->activeInHierarchy();
}

// The place on the ground: x and z rounded to whole numbers, with the height left out.
std::string where(glm::vec3 p) {
    return "(" + NumberText::of(static_cast<float>(NumberText::roundHalfEven(p.x))) + ", " +
           NumberText::of(static_cast<float>(NumberText::roundHalfEven(p.z))) + ")";
}

// The runtime reports a callback that threw as "<Type> on '<object>' in <callback>: <what>".
bool isCallbackError(const std::string& line) {
    // The type must be a single word at the start of the line. "DataError on 'Truck' in Start: no
    // file" matches, as its first space is the one before "on"; "Low fuel on 'Truck' in Start: x"
    // does not, as a space comes earlier.
    const size_t on = line.find(" on '");
    if (on == std::string::npos || on == 0 || line.find(' ') < on) return false;
    const size_t in = line.find("' in ", on + 5);
    return in != std::string::npos && line.find(": ", in + 5) != std::string::npos;
}

} // namespace

Autopilot::Autopilot(Runtime& runtime, AutopilotReport& report, AutopilotOptions options)
    : rt_(runtime), report_(report), options_(options) {
    // Both clocks start now. Left at zero, they would make an autopilot created late in the
    // unscaled time look stuck on its first frame.
    lastProgress_ = stepStarted_ = nowPlay();
}

double Autopilot::nowPlay() {
    // Unscaled, so a game left paused cannot hold the run up for ever.
    return GameClock::unscaledTime();
}

// Clearing legName_ makes the next driving step plan its own way instead of following the last
// step's path. Entering a step also counts as progress and restarts the step's clock. An empty
// `what` changes the step without a line in the report.
void Autopilot::go(Step next, const std::string& what) {
    step_ = next;
    stepStarted_ = nowPlay();
    legName_.clear();
    waiting_.clear();
    progressed();
    if (!what.empty()) report_.step(what);
}

// The controls are released here because afterFrame returns early once the step is Failed, so no
// later step could do it.
void Autopilot::fail(const std::string& reason) {
    failure_ = reason;
    step_ = Step::Failed;
    if (VehicleController* v = truck()) truckcontrols::letGo(*v);
}

void Autopilot::afterFrame() {
    if (done() || failed()) return;
    if (checkGameFaults()) return;
    switch (step_) {
    case Step::Garage:
        garage();
        break;
    case Step::Showroom:
        showroom();
        break;
    case Step::CityMap:
        cityMap();
        break;
    case Step::EnterDrive:
        enterDrive();
        break;
    case Step::ToBoard:
        toBoard();
        break;
    case Step::ChooseJob:
        chooseJob();
        break;
    case Step::Accept:
        accept();
        break;
    case Step::ToPickup:
        toPickup();
        break;
    case Step::ToDrop:
        toDrop();
        break;
    case Step::Result:
        result();
        break;
    case Step::AfterResult:
        afterResult();
        break;
    case Step::Done:
    case Step::Failed:
        return;
    }
    // Tested after the step has run, so progress made in this frame counts and waiting_ is up to
    // date. The step may itself have finished or failed, hence the second look at both; a failure
    // keeps its own reason.
    if (!done() && !failed() && nowPlay() - lastProgress_ > options_.stuckSeconds)
        fail("no progress for " + NumberText::of(options_.stuckSeconds) + " s" +
             (waiting_.empty() ? std::string() : ": " + waiting_));
}

// ---------------------------------------------------------------- watching the game

bool Autopilot::checkGameFaults() {
    // Errors in the log end the run in whatever scene they occur, while the page checks further
    // down apply to the drive alone.
    for (const std::string& line : Log::lines())
        if (isCallbackError(line)) {
            fail("the game raised an error: " + line);
            return true;
        }
    // Only this run reads the capture; emptying it keeps the look at each frame short.
    Log::clear();
    // The showroom has a PlayManager as well, so the scene's name is tested and not just the
    // instance.
    if (rt_.activeSceneName() != kDrivingScene || !PlayManager::instance) return false;
    const PlayManager& pm = *PlayManager::instance;
    if (shown(pm.TimeOutPanel)) {
        // The follower describes the current leg only while legName_ is set, so the distance is
        // added only then.
        fail("the job timed out (the time-out page is showing)" +
             (legName_.empty()
                  ? std::string()
                  : " while driving " + legName_ + ", " +
                        NumberText::of(static_cast<float>(NumberText::roundHalfEven(follower_.remaining()))) +
                        " m short"));
        return true;
    }
    if (shown(pm.GoodsPanel)) {
        fail("the goods were lost (the goods page is showing)");
        return true;
    }
    return false;
}

// False means no tap was made in this frame: the object is missing, the last tap was too recent,
// or the tap was refused. The menu steps ignore the result and try again on the next frame.
bool Autopilot::tapPath(const std::string& path) {
    Ref<SceneObject> o = rt_.findPath(path);
    if (!o) {
        waiting_ = "no '" + path + "' in the scene";
        return false;
    }
    return tapObject(*o);
}

bool Autopilot::tapObject(const SceneObject& button) {
    // One interval is shared by all buttons: after a tap at 10.0 s the next can come at 10.5 s.
    // waiting_ is left alone here, so the note from the last tap stands meanwhile.
    if (nowPlay() - lastTap_ < kTapInterval) return false;
    if (std::optional<std::string> why = tap_.tap(button)) {
        waiting_ = "cannot tap: " + *why;
        return false;
    }
    lastTap_ = nowPlay();
    // Written in advance. If the game answers, go() clears it on the change of step; if not, it
    // becomes the reason in the stuck message.
    waiting_ = "'" + button.path() + "' was tapped but nothing happened";
    return true;
}

// ---------------------------------------------------------------- menus

void Autopilot::garage() {
    if (rt_.activeSceneName() != kMenuScene) {
        waiting_ = "the menu scene \"garage\" (the scene is \"" + rt_.activeSceneName() + "\")";
        return;
    }
    // Looked at before the tap below, so Drive is tapped only until the map opens.
    if (shown(rt_.findPath("UI/CityMapPanel"))) {
        go(Step::CityMap, "on the city map");
        return;
    }
    // A coach already saved in the store passes without a visit to the showroom. coachReady_ then
    // remembers the answer, so the visit is made at most once in a run.
    if (options_.coach && !coachReady_) {
        if (!coachChosen()) {
            go(Step::Showroom, "to the showroom for the coach");
            return;
        }
        coachReady_ = true;
    }
    tapPath("UI/GarageMiddlePanel/Drive");
}

// ---------------------------------------------------------------- the showroom (coach jobs)

bool Autopilot::coachChosen() const {
    return Settings::store().getInt(stored::CoachMode) == 1;
}

// This step spans two scenes. On the menu it taps its way into the showroom; there it pages with
// Next until the store reports a coach, then taps Back; on the menu again, coachReady_ sends it on
// to Garage.
void Autopilot::showroom() {
    if (rt_.activeSceneName() == kMenuScene) {
        if (coachReady_)
            go(Step::Garage, "back on the menu");
        else
            tapPath("UI/GarageMiddlePanel/Showroom");
        return;
    }
    if (rt_.activeSceneName() != kShowroomScene) {
        waiting_ = "the showroom \"Home\" (the scene is \"" + rt_.activeSceneName() + "\")";
        return;
    }
    const PlayManager* pm = PlayManager::instance.get();
    if (!pm) return;
    if (!coachReady_ && coachChosen()) {
        coachReady_ = true;
        // A negative index turns into a huge one in the cast, fails the range test and is reported
        // as plain "coach".
        const size_t i = static_cast<size_t>(pm->CurrentTruck);
        report_.step("chose the " + (i < pm->TruckName.size() ? pm->TruckName[i] : "coach") +
                     " in the showroom");
    }
    if (!coachReady_) {
        // With no coach listed, Next could not bring one up. Failing here names the cause at once
        // instead of after stuckSeconds of tapping.
        if (pm->coachTrucks.empty()) {
            fail("the showroom has no coach (PlayManager.coachTrucks is empty)");
            return;
        }
        // Taps do not count as progress, so the search for the coach has to succeed within
        // stuckSeconds of entering the step.
        tapPath("UI/TruckPanel/Next");
        return;
    }
    tapPath("UI/TruckPanel/Back");
}

void Autopilot::cityMap() {
    if (rt_.activeSceneName() == kDrivingScene) {
        go(Step::EnterDrive, "in the drive; waiting for the truck");
        return;
    }
    const int p = options_.mapPoint;
    SettingsStore& store = Settings::store();
    // The point is tapped until the store holds it, so Go is tried only for the wanted point.
    // hasKey keeps a missing entry from being taken for a choice already made; the same point
    // saved earlier is accepted without a tap.
    if (!store.hasKey(stored::MapSelected) || store.getInt(stored::MapSelected) != p) {
        tapPath("UI/CityMapPanel/Map/Point" + std::to_string(p));
        return;
    }
    // Reached again on later frames until the drive has loaded, so the flag keeps the report to
    // one line.
    if (!cityChosen_) {
        cityChosen_ = true;
        Ref<SceneObject> name = rt_.findPath("UI/CityMapPanel/Map/Point" + std::to_string(p) + "/Name");
        const Label* label = name ? name->get<Label>() : nullptr;
        report_.step("chose " +
                     (label ? label->text : "city " + std::to_string(MapSelection::cityOfPoint(p))) +
                     " on the city map");
    }
    tapPath("UI/CityMapPanel/Go");
}

// ---------------------------------------------------------------- the drive

VehicleController* Autopilot::truck() const {
    if (!PlayManager::instance || !PlayManager::instance->playerIns) return nullptr;
    return PlayManager::instance->playerIns->get<VehicleController>();
}

// A kinematic body is not moved by forces, so while the game holds the truck that way the pedals
// would do nothing, even with the engine running and control given.
bool Autopilot::truckFree() const {
    const VehicleController* v = truck();
    if (!v || !v->canControl || !v->engineRunning || !v->isActiveAndEnabled()) return false;
    const RigidBody* body = v->get<RigidBody>();
    return body && !body->kinematic();
}

std::string Autopilot::cityName(int city) const {
    if (PlayManager::instance && city >= 0 &&
        static_cast<size_t>(city) < PlayManager::instance->CurCityName.size())
        return PlayManager::instance->CurCityName[static_cast<size_t>(city)];
    return "city " + std::to_string(city);
}

void Autopilot::enterDrive() {
    if (!truck()) {
        waiting_ = "the player's truck (PlayManager.playerIns with a VehicleController)";
        return;
    }
    if (!truckFree()) {
        const VehicleController& v = *truck();
        // Names the first condition of truckFree that is not met. The last text covers the rest:
        // an inactive controller, or a body that is missing or kinematic.
        waiting_ = !v.engineRunning ? "the truck's engine to run"
                   : !v.canControl  ? "the truck to take control"
                                    : "the truck to be released";
        return;
    }
    go(Step::ToBoard);
}

// On success the follower, the leg's name and the progress marks are set together. On false none
// of them has changed, so legName_ stays empty; the run has then failed, or there was no truck and
// the caller plans again next frame.
bool Autopilot::planLeg(const std::string& name, glm::vec3 target, float endKmh) {
    VehicleController* v = truck();
    if (!v) return false;
    const RoadNetwork* roads = findComponent<RoadNetwork>();
    if (!roads) {
        fail("the drive has no road network (a RoadNetwork on World/Roads)");
        return false;
    }
    const glm::vec3 from = truckcontrols::poseOf(*v).centre;
    std::vector<glm::vec3> way = roads->route(from, target);
    if (way.empty()) {
        fail("no road from " + where(from) + " to " + name + " at " + where(target));
        return false;
    }
    // A copy, so this leg's end speed does not carry over into options_.style and the legs after
    // it.
    DrivingStyle style = options_.style;
    style.endKmh = endKmh;
    follower_ = PathFollower(std::move(way), truckcontrols::geometryOf(*v), style);
    legName_ = name;
    bestRemaining_ = follower_.length();
    lastReport_ = GameClock::time();
    report_.leg(name, follower_.length());
    progressed();
    return true;
}

void Autopilot::drive() {
    VehicleController* v = truck();
    if (!v) return;
    if (!truckFree()) {
        truckcontrols::letGo(*v); // frozen by the game: hands off until it lets go
        waiting_ = "the truck is held while driving " + legName_;
        return;
    }
    const VehiclePose pose = truckcontrols::poseOf(*v);
    // Updated even if traffic overrides the pedals below, so that remaining() stays current for
    // the progress test.
    PedalInputs in = follower_.update(pose);
    // A car in the way is waited for, as a driver would; one that is itself waiting for the truck
    // is not, or the two would wait for each other for ever.
    bool heldByTraffic = false;
    // The gap plus the distance covered in 1.5 s; dividing by 3.6 turns km/h into m/s. At 36 km/h
    // that is 10 + 10 * 1.5 = 25 m. Standing or rolling backwards leaves the plain 10 m.
    const float ahead = kTrafficGap + std::max(pose.speedKmh, 0.0f) / 3.6f * 1.5f;
    for (const TrafficCar* car : findComponents<TrafficCar>())
        if (car->state() != TrafficCar::State::Waiting &&
            TrafficCar::inTheWay(pose, car->object().position(), ahead, kTrafficHalfWidth)) {
            in = PathFollower::standStill(pose);
            heldByTraffic = true;
            break;
        }
    truckcontrols::apply(*v, in);
    // Only a gain of more than a metre on the best so far counts. With a best of 120 m, 119.5 m is
    // no progress and 118.9 m is, so a truck rocking to and fro cannot keep resetting the stuck
    // clock.
    if (follower_.remaining() < bestRemaining_ - 1.0f) {
        bestRemaining_ = follower_.remaining();
        progressed();
    }
    waiting_ =
        follower_.atEnd()
            ? "stopped at the end of the way " + legName_ + " and the game did not react"
            : "driving " + legName_ + ", " +
                  NumberText::of(static_cast<float>(NumberText::roundHalfEven(follower_.remaining()))) +
                  " m short";
    if (heldByTraffic) waiting_ = "waiting for a car in the way while driving " + legName_;
    // Measured in game time, unlike the stuck clock, so a paused game prints no progress lines.
    if (GameClock::time() - lastReport_ >= 1.0) {
        lastReport_ = GameClock::time();
        report_.progress(legName_, follower_.remaining(), std::fabs(v->speed));
    }
}

// Steps that keep the truck parked call this on every frame, so the inputs follow its pose at that
// moment. Without a truck it does nothing.
void Autopilot::stopTruck() {
    if (VehicleController* v = truck())
        truckcontrols::apply(*v, PathFollower::standStill(truckcontrols::poseOf(*v)));
}

void Autopilot::toBoard() {
    if (PlayManager::instance && shown(PlayManager::instance->JobPanel)) {
        stopTruck();
        go(Step::ChooseJob, "the job page is open");
        return;
    }
    // A board switched off while the truck is on its way drops the leg, and the search below picks
    // another.
    if (!board_ || !board_->activeInHierarchy()) legName_.clear();
    if (legName_.empty()) {
        VehicleController* v = truck();
        if (!v) return;
        // The nearest by road of the boards that take a truck now.
        const RoadNetwork* roads = findComponent<RoadNetwork>();
        const glm::vec3 from = truckcontrols::poseOf(*v).centre;
        MissionSelectTrigger* best = nullptr;
        float bestLength = std::numeric_limits<float>::infinity();
        for (MissionSelectTrigger* t : findComponents<MissionSelectTrigger>()) {
            const std::vector<glm::vec3> way =
                roads ? roads->route(from, t->object().position()) : std::vector<glm::vec3>{};
            const float length =
                way.empty() ? std::numeric_limits<float>::infinity() : RoadNetwork::length(way);
            // The first board is taken even if no road reaches it, with an infinite length that
            // any reachable board beats. If none can be reached, planLeg is still called and fails
            // with the place it could not get to.
            if (!best || length < bestLength) {
                best = t;
                bestLength = length;
            }
        }
        if (!best) {
            stopTruck();
            waiting_ = "a job board to take the truck (none is active)";
            return;
        }
        board_ = Ref<SceneObject>(&best->object());
        if (!planLeg("to the job board of " + cityName(best->_currentCityIndex), best->object().position()))
            return;
    }
    drive();
}

void Autopilot::chooseJob() {
    stopTruck();
    MissionButtonScript* first = nullptr;
    // Picks the open button with the lowest mission index, so the choice does not depend on the
    // order in which the components are found.
    for (MissionButtonScript* b : findComponents<MissionButtonScript>())
        if (b->_thisbutton && b->_thisbutton->interactable && b->object().activeInHierarchy() &&
            (!first || b->_missionIndex < first->_missionIndex))
            first = b;
    if (!first) {
        waiting_ = "an open job on the job page";
        if (nowPlay() - stepStarted_ > kJobListWait) fail("the job page offers no open job");
        return;
    }
    // Kept for accept(), which compares it with the game's own selection before it taps Accept.
    jobIndex_ = first->_missionIndex;
    if (tapObject(first->_thisbutton->object())) go(Step::Accept);
}

void Autopilot::accept() {
    stopTruck();
    const PlayManager* pm = PlayManager::instance.get();
    NewGameManager* gm = NewGameManager::instance.get();
    if (!pm || !gm) {
        waiting_ = "the job manager";
        return;
    }
    // Tested before any tap, so Accept is tapped only until the game marks the mission active.
    // job_ is then started afresh, which also drops the metres planned for the job before.
    if (pm->MissionActive) {
        jobCity_ = gm->_currentCityNo;
        const Missions* job = gm->activeJob();
        job_ = JobReport{};
        job_.number = jobsDone_ + 1;
        job_.of = options_.jobs;
        job_.city = cityName(jobCity_);
        job_.title = job ? job->_shipMentTitle : "job " + std::to_string(gm->_currMissionIndex);
        job_.from = (options_.coach ? "the coach stop of " : "the pickup point of ") + job_.city;
        job_.to = job ? job->_destination : "?";
        job_.secondsAllowed = job ? job->_timers : 0.0f;
        go(Step::ToPickup, "accepted job " + std::to_string(gm->_currMissionIndex) + " of " + job_.city +
                               ": " + job_.title + " (to " + job_.to + ")");
        return;
    }
    // The job's own button first, so the accepted job is the one chosen.
    if (gm->_currMissionIndex != jobIndex_) {
        for (MissionButtonScript* b : findComponents<MissionButtonScript>())
            if (b->_missionIndex == jobIndex_ && b->_thisbutton) tapObject(b->_thisbutton->object());
        return;
    }
    tapPath("UI/JobPanel/Accept");
}

// A single SObjController in the scene is taken as the sign that boarding has begun; toPickup asks
// this before it tries to drive.
bool Autopilot::boardingStarted() const {
    return !findComponents<SObjController>().empty();
}

// The largest list among those marked Sit, not their sum: lists of 3 and 5 give 5.
int Autopilot::seatedPassengers() const {
    size_t most = 0;
    for (const TriggerNext* seats : findComponents<TriggerNext>())
        if (seats->Sit) most = std::max(most, seats->Passanger.size());
    return static_cast<int>(most);
}

void Autopilot::toPickup() {
    if (options_.coach && boardingStarted()) {
        // Hands off while they board: the coach is held for the boarding view.
        stopTruck();
        if (seatedPassengers() >= static_cast<int>(TriggerNext::kBoardingComplete)) {
            // Added now, while the follower still holds the way to the pickup; planning the way to
            // the drop replaces it.
            job_.plannedMetres += follower_.length();
            go(Step::ToDrop, std::to_string(seatedPassengers()) + " passengers boarded");
            return;
        }
        waiting_ = "the passengers to board (" + std::to_string(seatedPassengers()) + " seated)";
        // Each rise in the count is progress, so a slow boarding does not fail as long as
        // passengers keep sitting down.
        if (seatedPassengers() > seated_) {
            seated_ = seatedPassengers();
            progressed();
        }
        return;
    }
    // Back to zero while nobody is boarding, so that the first passenger of the next job counts as
    // progress again.
    seated_ = 0;
    VehicleController* v = truck();
    const TrailerManager* trailer = v ? v->get<TrailerManager>() : nullptr;
    // The trailer being shown ends the leg, even if the planned way has metres left.
    if (trailer && shown(trailer->Trailer)) {
        job_.plannedMetres += follower_.length();
        go(Step::ToDrop, "trailer hitched");
        return;
    }
    if (legName_.empty()) {
        const PlayManager* pm = PlayManager::instance.get();
        if (!pm || jobCity_ < 0 || static_cast<size_t>(jobCity_) >= pm->PickPoints.size() ||
            !pm->PickPoints[static_cast<size_t>(jobCity_)]) {
            fail("the drive has no pickup point for " + job_.city + " (PlayManager.PickPoints)");
            return;
        }
        // The one leg given an end speed of its own; the legs to the board and to the drop use
        // planLeg's default.
        if (!planLeg("to " + job_.from, pm->PickPoints[static_cast<size_t>(jobCity_)]->position(),
                     options_.pickupKmh))
            return;
    }
    drive();
}

void Autopilot::toDrop() {
    const PlayManager* pm = PlayManager::instance.get();
    if (pm && shown(pm->CompletePanel)) {
        // The total is now pickup leg plus drop leg, say 400 + 1600 = 2000 m. The way to the job
        // board is not in it, as job_ was reset on accepting.
        job_.plannedMetres += follower_.length();
        stopTruck();
        resultSince_ = GameClock::time();
        go(Step::Result, options_.coach ? "arrived; the passengers get off and the result page is showing"
                                        : "delivered; the result page is showing");
        return;
    }
    if (legName_.empty()) {
        const NewGameManager* gm = NewGameManager::instance.get();
        const Missions* job = gm ? gm->activeJob() : nullptr;
        if (!job) {
            fail("the job manager has no active job to deliver");
            return;
        }
        if (!planLeg("to the drop point: " + job_.to, job->_dropPoint)) return;
    }
    drive();
}

// Fills in a copy of job_ from the result page's counters and the store. A counter the scene lacks
// gives 0. The figures are told apart by position alone, so their order must be kept.
JobReport Autopilot::readResult() const {
    JobReport r = job_;
    auto target = [](const ResultCounter* c) { return c ? c->_earnedRewards : 0.0f; };
    r.figures = {target(findComponent<TotalTImeBonus>()), target(findComponent<DistanceBonus>()),
                 target(findComponent<JobMoneyBonus>()), target(findComponent<GoodDamageCharges>()),
                 target(findComponent<TrafficViolationCharges>())};
    r.total = target(findComponent<TotalRevenueBonus>());
    if (TImerScript::instance) r.secondsTaken = TImerScript::instance->_thetimetaken;
    const SettingsStore& store = Settings::store();
    r.wallet = store.getInt(stored::MyMoney);
    r.xpPoints = store.getInt(stored::XpPoints);
    r.curLvl = store.getInt(stored::CurLvl);
    return r;
}

void Autopilot::result() {
    stopTruck();
    waiting_ = "the result page to count up";
    // Nothing in this wait counts as progress, so at normal game speed resultSeconds has to stay
    // below stuckSeconds or the run fails as stuck.
    if (GameClock::time() - resultSince_ < options_.resultSeconds) return;
    report_.job(readResult());
    go(Step::AfterResult);
}

void Autopilot::afterResult() {
    const PlayManager* pm = PlayManager::instance.get();
    // The job is counted only when the page has closed; until then Continue is tapped again and
    // again. Without a PlayManager the page is not taken for closed.
    if (pm && !shown(pm->CompletePanel)) {
        ++jobsDone_;
        if (jobsDone_ >= options_.jobs) {
            const SettingsStore& store = Settings::store();
            report_.finished(jobsDone_, store.getInt(stored::MyMoney), store.getInt(stored::XpPoints),
                             store.getInt(stored::CurLvl));
            go(Step::Done);
        } else {
            // The garage and the city map are not played again; the next job starts with the
            // search for a board from where the truck is.
            go(Step::ToBoard, "continuing to the next job");
        }
        return;
    }
    tapPath("UI/CompletePanel/Continue");
}
