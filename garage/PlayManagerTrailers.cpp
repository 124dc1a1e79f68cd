// The central controller: trailer choice, hitching and unloading, and freezing the truck while it
// is placed or hitched. In coach mode there are no trailers, so the choice and the job's trailer
// type leave everything alone; the truck still freezes and unfreezes.
#include "core/PlayManager.h"
#include "garage/TrailerManager.h"
#include "jobs/NewGameManager.h"
#include "platform/physics/RigidBody.h"

#include <string>

namespace {

// Seconds of game time the truck stands still while a trailer is hitched behind it.
constexpr double kHitchHold = 0.5;

template <class List> bool inRange(int index, const List& list) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

TrailerManager* trailerOf(const Ref<SceneObject>& holder) {
    return holder ? holder->get<TrailerManager>() : nullptr;
}

void setTruckKinematic(bool kinematic) {
    const PlayManager* pm = PlayManager::instance.get();
    if (!pm || !pm->playerIns) return;
    // A showroom truck has no body to freeze.
    if (RigidBody* body = pm->playerIns->get<RigidBody>()) body->setKinematic(kinematic);
}

} // namespace

void PlayManager::TrailerNext() {
    if (CoachBusActive) return;
    TrailerManager* rig = trailerOf(playerIns);
    if (!rig || rig->PlayerLoader.empty()) {
        Log::write("TrailerNext: the player's truck has no trailer types to choose from");
        return;
    }
    const int last = static_cast<int>(rig->PlayerLoader.size()) - 1;
    CurrentTrailer = CurrentTrailer < last ? CurrentTrailer + 1 : 0;
    rig->GetTrailer(CurrentTrailer);
}

void PlayManager::TrailerPre() {
    if (CoachBusActive) return;
    TrailerManager* rig = trailerOf(playerIns);
    if (!rig || rig->PlayerLoader.empty()) {
        Log::write("TrailerPre: the player's truck has no trailer types to choose from");
        return;
    }
    const int last = static_cast<int>(rig->PlayerLoader.size()) - 1;
    CurrentTrailer = CurrentTrailer > 0 ? CurrentTrailer - 1 : last;
    rig->GetTrailer(CurrentTrailer);
}

void PlayManager::TrailerSet(int Num) {
    // The type is kept in coach mode too: a truck selected later in trailer mode shows it.
    CurrentTrailer = Num;
    if (CoachBusActive) return;
    TrailerManager* rig = trailerOf(playerIns);
    if (!rig) {
        Log::write("TrailerSet: the player's truck carries no TrailerManager");
        return;
    }
    rig->TrailerOn();
    rig->GetTrailer(CurrentTrailer);
}

// The truck is re-linked and held still while the trailer appears behind it, so the hitch does
// not yank it; the hold ends in game time, so a pause keeps it held.
void PlayManager::TrailerLoad() {
    const Ref<SceneObject> remembered = playerIns;
    PlayerUpdate();
    PlayerHolt();
    if (!inRange(CurrentTruck, playerTruck) || !playerTruck[static_cast<size_t>(CurrentTruck)]) {
        Log::write("TrailerLoad: truck " + std::to_string(CurrentTruck) + " is not among this scene's " +
                   std::to_string(playerTruck.size()) + " trucks; it stays where it is");
    } else if (remembered) {
        playerTruck[static_cast<size_t>(CurrentTruck)]->setPose(remembered->position(),
                                                                remembered->rotation());
    }
    if (TutorialOn == 1) TutorialSetting(0);
    invokeAfter(kHitchHold, [this] { HoltGo(); });
}

void PlayManager::TrailerUnload() {
    const Ref<SceneObject> remembered = playerIns;
    PlayerUpdate();
    if (!inRange(CurrentTruck, playerTruck) || !playerTruck[static_cast<size_t>(CurrentTruck)]) {
        Log::write("TrailerUnload: truck " + std::to_string(CurrentTruck) + " is not among this scene's " +
                   std::to_string(playerTruck.size()) + " trucks; it stays where it is");
    } else if (remembered) {
        playerTruck[static_cast<size_t>(CurrentTruck)]->setPose(remembered->position(),
                                                                remembered->rotation());
    }
    const NewGameManager* jobs = NewGameManager::instance.get();
    if (!jobs) {
        Log::write("TrailerUnload: no job manager in this scene names the current city");
        return;
    }
    const int city = jobs->_currentCityNo;
    if (!inRange(city, PlayerTrailer)) {
        Log::write("TrailerUnload: city " + std::to_string(city) + " has no waiting trailer among " +
                   std::to_string(PlayerTrailer.size()));
        return;
    }
    if (const Ref<SceneObject>& waiting = PlayerTrailer[static_cast<size_t>(city)]) waiting->setActive(false);
}

void PlayManager::ActiveOnMissionTrailer() {
    if (CoachBusActive) return;
    const NewGameManager* jobs = NewGameManager::instance.get();
    if (!jobs) {
        Log::write("ActiveOnMissionTrailer: no job manager in this scene names the current city");
        return;
    }
    const int city = jobs->_currentCityNo;
    TrailerManager* waiting =
        inRange(city, PlayerTrailer) ? trailerOf(PlayerTrailer[static_cast<size_t>(city)]) : nullptr;
    if (!waiting) {
        Log::write("ActiveOnMissionTrailer: city " + std::to_string(city) + " has no waiting trailer");
        return;
    }
    const Missions* job = jobs->activeJob();
    if (!job) {
        Log::write("ActiveOnMissionTrailer: the catalogue has no job " +
                   std::to_string(jobs->_currMissionIndex) + " in city " + std::to_string(city));
        return;
    }
    waiting->GetTrailer(job->_trailerIndex);
}

void PlayManager::TrailerPanelC() {
    TrailerPanel->setActive(true);
}

void PlayManager::PlayerHolt() {
    setTruckKinematic(true);
}

void PlayManager::PlayerHoltGo() {
    setTruckKinematic(false);
}

void PlayManager::HoltGo() {
    PlayerHoltGo();
}

// The trailer list and the trailer panel's and the stop zones' operations.
void PlayManager::describeTrailers(ComponentType<PlayManager>& t) {
    t.field("PlayerTrailer", &PlayManager::PlayerTrailer)
        .field("CurrentTrailer", &PlayManager::CurrentTrailer)
        .op("TrailerNext", &PlayManager::TrailerNext)
        .op("TrailerPre", &PlayManager::TrailerPre)
        .op("TrailerSet", &PlayManager::TrailerSet)
        .op("TrailerLoad", &PlayManager::TrailerLoad)
        .op("TrailerUnload", &PlayManager::TrailerUnload)
        .op("ActiveOnMissionTrailer", &PlayManager::ActiveOnMissionTrailer)
        .op("TrailerPanelC", &PlayManager::TrailerPanelC)
        .op("PlayerHolt", &PlayManager::PlayerHolt)
        .op("PlayerHoltGo", &PlayManager::PlayerHoltGo)
        .op("HoltGo", &PlayManager::HoltGo);
}
