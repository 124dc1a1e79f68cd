// The central controller: the job list, accepting, declining, pick points and continuing.
#include "cameras/CamManager.h"
#include "core/PlayManager.h"
#include "core/StoredKeys.h"
#include "garage/TrailerManager.h"
#include "jobs/NewAcceptButtonScript.h"
#include "jobs/NewGameManager.h"
#include "menus/UIAnimation.h"
#include "passengers/ManagerOnTruck.h"
#include "platform/DesignerLink.h"
#include "platform/minimap/MapItem.h"
#include "platform/minimap/Minimap.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

namespace {

// Seconds of game time before a declined job board offers its jobs again.
constexpr double kBoardRearmDelay = 10.0;

// Panels, labels and scene objects the designer left out are skipped (and reported once).
using designer::setActive;
bool isActive(const Component& owner, const Ref<SceneObject>& link) {
    const SceneObject* object = designer::linked(owner, link);
    return object && object->activeSelf();
}
void setText(const Component& owner, const Ref<Label>& link, const std::string& text) {
    if (Label* label = designer::linked(owner, link)) label->text = text;
}
template <class T> const T* at(const std::vector<T>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
}

// The page transitions, when the scene has them.
UIAnimation* pages() {
    return UIAnimation::instance.get();
}

// The on-screen steering wheel comes back with the driving panel when it is the chosen control.
bool wheelChosen() {
    return Settings::store().getInt(stored::ControlsSet) == 1;
}

// The minimap of the scene: the one on the minimap element, else any (it may be switched off).
Minimap* minimapOf(const Ref<SceneObject>& element) {
    if (element)
        if (Minimap* own = element->get<Minimap>()) return own;
    auto all = findComponents<Minimap>(true);
    return all.empty() ? nullptr : all.front();
}

// The rect the minimap is laid out in: the minimap element's own, else the map's.
UiRect* minimapRect(const Ref<SceneObject>& element, const Minimap* map) {
    if (element)
        if (UiRect* own = element->get<UiRect>()) return own;
    return map ? map->rect() : nullptr;
}

// UiRect's anchors run from the top-left (anchorMin) to the bottom-right (anchorMax); the
// controller's MapMin and MapMax name the lower-left and upper-right corners of the screen.
void setLowerLeft(UiRect& r, glm::vec2 p) {
    r.anchorMin.x = p.x;
    r.anchorMax.y = p.y;
}
void setUpperRight(UiRect& r, glm::vec2 p) {
    r.anchorMax.x = p.x;
    r.anchorMin.y = p.y;
}

void showOnMap(const Ref<SceneObject>& point, bool shown) {
    if (!point) return;
    if (MapItem* item = point->getInChildren<MapItem>(true)) shown ? item->Show() : item->Hide();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The job page.

void PlayManager::JobStatus() {
    const NewGameManager* jobs = NewGameManager::instance.get();
    if (!jobs) return;
    const int city = jobs->_currentCityNo;
    const GameLevels* level = at(jobs->_gmMissionsLevels, city);
    const size_t rows = CourierCompany.size();
    // Rows the city has no job for keep what they showed.
    const size_t filled = level ? std::min(rows, level->_missions.size()) : 0;
    for (size_t i = 0; i < filled; ++i) {
        const Missions& job = level->_missions[i];
        if (i < TrailerImage.size())
            if (ImageView* image = designer::linked(*this, TrailerImage[i]))
                if (const Picture* trailer = at(TrailerSprite, job._trailerIndex)) image->picture = *trailer;
    }
    for (size_t i = 0; i < filled; ++i) {
        const Missions& job = level->_missions[i];
        auto row = [this, i](const std::vector<Ref<Label>>& column, const std::string& text) {
            if (i < column.size()) setText(*this, column[i], text);
        };
        row(CourierCompany, job.CouriorCity);
        row(CourierName, job.CityName);
        row(CourierType, job.CouriorType);
        row(TypeName, job.CouriorCity);
        row(CourierDest, job.ShowDistance);
        row(CourierTime, job.ShowTime);
        row(CostText, "$" + NumberText::of(job._cashPoints));
    }
    if (const std::string* name = at(CurCityName, city)) CityName = *name;
    setText(*this, CityNameText, CityName + " - 站");
}

void PlayManager::MissionPanelActivate() {
    SteeringGet = false;
    if (isActive(*this, JobPanel)) return;
    setActive(*this, MiniMap, false);
    setActive(*this, MiniButton, false);
    if (UIAnimation* ui = pages()) ui->GameToJobPage();
}

void PlayManager::AcceptMission() {
    if (wheelChosen()) SteeringGet = true;
    TutorialSetting(0);
    if (GoodsDamageSlider) {
        const float capacity = 150.0f + 20.0f * static_cast<float>(CurrentTruck);
        GoodsDamageSlider->setMaxValue(capacity);
        GoodsDamageSlider->setValue(capacity);
    }
    // The same gauge stands for the load on a truck and for the passengers' ride on a coach: every
    // knock costs a point of either.
    if (qualityTitle) qualityTitle->text = CoachBusActive ? qualityTitleCoach : qualityTitleCargo;
    setActive(*this, QualityPanel, true);
    if (isActive(*this, JobPanel)) {
        setActive(*this, JobPanel, false);
        setActive(*this, MiniMap, true);
        setActive(*this, MiniButton, true);
        setActive(*this, PlayPanel, true);
        setActive(*this, MinMapObj, true);
    }
    ActiveOnMissionTrailer();
    if (UIAnimation* ui = pages()) ui->JobPageToGame();
}

void PlayManager::DeclineMission() {
    GameClock::setTimeScale(1.0f);
    PlayerHoltGo();
    if (isActive(*this, JobPanel)) {
        setActive(*this, MiniMap, true);
        setActive(*this, MiniButton, true);
        startRoutine(MissionTriggerActive());
    }
    if (wheelChosen()) SteeringGet = true;
    if (UIAnimation* ui = pages()) ui->JobPageToGame();
}

TimedRoutine PlayManager::MissionTriggerActive() {
    co_await seconds(kBoardRearmDelay);
    setActive(*this, currentMissionTrigger, true);
}

// ---------------------------------------------------------------------------------------------
// The end of a job and the way back to free driving.

void PlayManager::MissionUiTrigger() {
    if (UIAnimation* ui = pages()) ui->CompleteJob();
    setActive(*this, MiniMap, false);
    setActive(*this, MiniButton, false);
    if (!CoachBusActive && playerIns)
        if (TrailerManager* trailer = playerIns->getInChildren<TrailerManager>()) trailer->TrailerOff();
    if (NewAcceptButtonScript::instance && NewAcceptButtonScript::instance->ThisButton)
        NewAcceptButtonScript::instance->ThisButton->setInteractable(false);
    SettingsStore& store = Settings::store();
    for (const StoredKey& key : {stored::DropCount, stored::DropCountCity})
        if (!store.hasKey(key)) store.setInt(key, 0);
}

void PlayManager::MissionContinue() {
    if (UIAnimation* ui = pages()) ui->CompleteToGame();
    setActive(*this, QualityPanel, false);
    setActive(*this, MiniMap, true);
    setActive(*this, MiniButton, true);
    if (instance) setActive(*instance, instance->currentMissionTrigger, true);
    PlayerHoltGo();
    TrailerUnload();
    if (TutorialOn == 1) TutorialSetting(0);
    PickPointActive(0, true);
    GetGoodsInfo();
    if (playerIns)
        if (ManagerOnTruck* onBoard = playerIns->getInChildren<ManagerOnTruck>()) {
            onBoard->PassangerViewShow = false;
            onBoard->DoorOn = false;
        }
    if (CamManager* cameras = findComponent<CamManager>()) cameras->PassangerCamera();
    MissionSelectActive(true);
}

// ---------------------------------------------------------------------------------------------
// Pickup points and job boards.

void PlayManager::PickPointActive(int num, bool done) {
    if (!inScene("PlayOne")) return;
    if (done) {
        for (const Ref<SceneObject>& point : PickPoints) {
            setActive(*this, point, true);
            showOnMap(point, true);
        }
        return;
    }
    for (const Ref<SceneObject>& point : PickPoints) {
        setActive(*this, point, false);
        showOnMap(point, false);
    }
    if (const Ref<SceneObject>* own = at(PickPoints, num)) {
        setActive(*this, *own, true);
        showOnMap(*own, true);
    }
}

void PlayManager::PickPointsActive() {
    for (const Ref<SceneObject>& point : PickPoints)
        setActive(*this, point, true);
}

void PlayManager::MissionSelectActive(bool active) {
    if (!CoachBusActive) return;
    for (const Ref<SceneObject>& board : MissionTrigger)
        setActive(*this, board, active);
}

// ---------------------------------------------------------------------------------------------
// The details panel of the running job.

void PlayManager::GetGoodsInfo() {
    setActive(*this, GoodsInfoPanel, !isActive(*this, GoodsInfoPanel));
    if (!MissionActive) {
        setActive(*this, GoodsInfoPanel, false);
        return;
    }
    const Missions* job = NewGameManager::instance ? NewGameManager::instance->activeJob() : nullptr;
    if (!job) return;
    setText(*this, InfoTitleText, job->CityName + "-" + job->CouriorCity);
    setText(*this, GoodsInfoText,
            "Distance = " + job->ShowDistance + "\nTime = " + job->ShowTime + "\n" + job->CouriorType);
}

// Called by the city map as it starts. A number that names no city stores nothing, so the
// controller's next start never indexes its spawn points with it; a scene without spawn points
// (the menus) still records the choice for the drive.
void PlayManager::CitySelected(int num) {
    if (num < 0 || num > 3) return;
    if (static_cast<size_t>(num) < SpawnPoints.size()) SpawnPoint = SpawnPoints[static_cast<size_t>(num)];
    Settings::store().setInt(stored::SpawnPoint, num);
}

// ---------------------------------------------------------------------------------------------
// The minimap's size: its corner of the screen, or the centre while the map is full screen.

void PlayManager::MiniMapCall() {
    const Minimap* map = minimapOf(MiniMap);
    UiRect* rect = minimapRect(MiniMap, map);
    if (!rect) return;
    if (map && map->fullScreen) {
        rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
    } else {
        setLowerLeft(*rect, MapMin);
        setUpperRight(*rect, MapMax);
    }
}

void PlayManager::MapClick() {
    if (!inScene("PlayOne")) return;
    const Minimap* map = minimapOf(MiniMap);
    UiRect* rect = minimapRect(MiniMap, map);
    if (!rect) return;
    if (map && map->fullScreen)
        rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
    else
        setUpperRight(*rect, MapMax);
}

// ---------------------------------------------------------------------------------------------
// Every frame in the drive.

void PlayManager::CheckMissionStatus() {
    if (!MissionActive) {
        // With no job there is no drop point to measure to: only the speedometer moves.
        GetDistance();
        return;
    }
    GetSpeedFine();
    GetDistance();
    GetFuel();
}

// The job sheet's labels, the cities, pick points and job boards, and the job flow's operations.
void PlayManager::describeJobs(ComponentType<PlayManager>& t) {
    t.field("qualityTitle", &PlayManager::qualityTitle)
        .field("qualityTitleCargo", &PlayManager::qualityTitleCargo)
        .field("qualityTitleCoach", &PlayManager::qualityTitleCoach)
        .field("CourierCompany", &PlayManager::CourierCompany)
        .field("CourierName", &PlayManager::CourierName)
        .field("CourierType", &PlayManager::CourierType)
        .field("TypeName", &PlayManager::TypeName)
        .field("CourierDest", &PlayManager::CourierDest)
        .field("CourierTime", &PlayManager::CourierTime)
        .field("CostText", &PlayManager::CostText)
        .field("TrailerImage", &PlayManager::TrailerImage)
        .field("TrailerSprite", &PlayManager::TrailerSprite)
        .field("CityNameText", &PlayManager::CityNameText)
        .field("CurCityName", &PlayManager::CurCityName)
        .field("CityName", &PlayManager::CityName)
        .field("PickPoints", &PlayManager::PickPoints)
        .field("Mission", &PlayManager::Mission)
        .field("MissionTrigger", &PlayManager::MissionTrigger)
        .field("currentMissionTrigger", &PlayManager::currentMissionTrigger)
        .field("MissionNum", &PlayManager::MissionNum)
        .field("InfoTitleText", &PlayManager::InfoTitleText)
        .field("GoodsInfoText", &PlayManager::GoodsInfoText)
        .field("MapMin", &PlayManager::MapMin)
        .field("MapMax", &PlayManager::MapMax)
        .op("JobStatus", &PlayManager::JobStatus)
        .op("MissionPanelActivate", &PlayManager::MissionPanelActivate)
        .op("AcceptMission", &PlayManager::AcceptMission)
        .op("DeclineMission", &PlayManager::DeclineMission)
        .op("MissionUiTrigger", &PlayManager::MissionUiTrigger)
        .op("MissionContinue", &PlayManager::MissionContinue)
        .op("PickPointsActive", &PlayManager::PickPointsActive)
        .op("MissionSelectActive", &PlayManager::MissionSelectActive)
        .op("GetGoodsInfo", &PlayManager::GetGoodsInfo)
        .op("CitySelected", &PlayManager::CitySelected)
        .op("MiniMapCall", &PlayManager::MiniMapCall)
        .op("MapClick", &PlayManager::MapClick)
        .op("CheckMissionStatus", &PlayManager::CheckMissionStatus);
}
