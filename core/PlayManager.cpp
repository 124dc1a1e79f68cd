// The central controller: start-up, panel layouts, per-frame work, tutorial, respawn and reset.
#include "core/PlayManager.h"

#include "core/PlayerTruck.h"
#include "core/StoredKeys.h"
#include "jobs/NewGameManager.h"
#include "jobs/TImerScript.h"
#include "menus/UIAnimation.h"
#include "platform/camera/ChaseCamera.h"
#include "platform/camera/VehicleSwitcher.h"
#include "platform/minimap/Minimap.h"
#include "platform/vehicle/VehicleController.h"
#include "services/AdEmpty.h"

#include <string>

namespace {

// Seconds of game time between two interstitials asked for by the goods-destroyed layout.
constexpr float kInterstitialGap = 2.0f;

void show(const Ref<SceneObject>& panel) {
    panel->setActive(true);
}
void hide(const Ref<SceneObject>& panel) {
    panel->setActive(false);
}

// The indicators show their state through the enabled flag of the picture on them.
ImageView& imageOf(const Ref<SceneObject>& holder) {
    ImageView* image = holder->get<ImageView>();
    if (!image) throw std::runtime_error("'" + holder->path() + "' carries no ImageView");
    return *image;
}

// The minimap and the chase camera may sit on objects that are switched off at the moment the
// truck changes, so they are looked for among inactive objects too.
template <class T> T* firstOf() {
    auto all = findComponents<T>(true);
    return all.empty() ? nullptr : all.front();
}

// The stored spawn point (stored::SpawnPoint) is only written with a city the map offers, but a damaged or
// hand-edited store must not take the game down: an index outside the list stands for the first
// spawn point. The stored value is left alone, so nothing a player did is rewritten.
Ref<SceneObject> spawnPointAt(const std::vector<Ref<SceneObject>>& points, int index) {
    if (points.empty()) return {};
    if (index >= 0 && index < static_cast<int>(points.size())) return points[static_cast<size_t>(index)];
    Log::write("PlayManager: stored SpawnPoint " + std::to_string(index) + " is outside the " +
               std::to_string(points.size()) + " spawn points; using spawn point 0");
    return points.front();
}

// Puts the truck on the spawn point. Without a truck (the stored one is not in this scene) there is
// nothing to place; a scene without spawn points says so.
void placeAt(const Ref<SceneObject>& truck, const Ref<SceneObject>& point) {
    if (!truck) return;
    if (!point) {
        Log::write("PlayManager: no spawn point in this scene to place the truck at");
        return;
    }
    truck->setPose(point->position(), point->rotation());
}

// The interstitial goes through the advertising wrapper that outlives the scenes. Without one
// (a bare test scene) there is simply no advert; the panels still switch.
void showInterstitial() {
    if (AdEmpty::Instance) AdEmpty::Instance->ADShowChaPing();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Panel layouts. Every layout first switches off the panels it routes, then switches on its own.

void PlayManager::PanelSettings(int Num) {
    PanelSettings(static_cast<PanelLayout>(Num));
}

void PlayManager::PanelSettings(PanelLayout layout) {
    hideRoutedPanels();
    switch (layout) {
    case PanelLayout::MenuHome:
        showMenuHome();
        break;
    case PanelLayout::Driving:
        if (TutorialOn == 1) TutorialSetting(0);
        showDrivingPanels();
        break;
    case PanelLayout::Pause:
        showPause();
        break;
    case PanelLayout::Settings:
    case PanelLayout::SettingsSecond:
        show(SettingPanel);
        break;
    case PanelLayout::TimeOutResult:
        showResult(TimeOutPanel);
        break;
    case PanelLayout::GoodsResult:
        showResult(GoodsPanel);
        break;
    case PanelLayout::JobComplete:
        UIAnimation::instance->CompleteJob();
        break;
    case PanelLayout::JobList:
        show(JobPanel);
        break;
    case PanelLayout::InfoToggle:
        toggleInfo();
        break;
    case PanelLayout::SteeringWheel:
        selectSteeringMode(1);
        break;
    case PanelLayout::SteeringButtons:
        selectSteeringMode(2);
        break;
    case PanelLayout::SteeringTilt:
        selectSteeringMode(3);
        break;
    case PanelLayout::Showroom:
        show(ProfileTopPanel);
        if (inScene("Home")) TruckPanelC();
        break;
    case PanelLayout::GoodsDestroyed:
        showGoodsDestroyed();
        break;
    case PanelLayout::TimeOutWhileDriving:
        showTimeOutWhileDriving();
        break;
    case PanelLayout::BackToDriving:
        showBackToDriving();
        break;
    case PanelLayout::BackToDrivingWithFuel:
        GameClock::setTimeScale(1.0f);
        FuelSlider->setValue(FuelSlider->value() + FuelSlider->maxValue() / 2.0f);
        showBackToDriving();
        break;
    case PanelLayout::BackToDrivingWithTime:
        GameClock::setTimeScale(1.0f);
        grantExtraTime();
        showBackToDriving();
        break;
    case PanelLayout::CityMap:
        show(CityMapPanel);
        break;
    case PanelLayout::Loading:
        show(LoadingScreen);
        break;
    case PanelLayout::StoreClosed:
    case PanelLayout::HideAll:
    default: // and 2, 3, 12, 17 or any other number: the reset alone
        break;
    }
}

// The reset every layout starts with. The goods quality strip, the exit page, the no-gold prompt
// and the tutorial objects are not routed and keep their state.
void PlayManager::hideRoutedPanels() {
    hide(PlayPanel);
    hide(TimerPanel);
    hide(MiniMap);
    hide(MiniButton);
    hide(GoodsPanel);
    hide(TimeOutPanel);
    hide(PausePanel);
    hide(SettingPanel);
    hide(InfoPanel);
    hide(StorePanel);
    hide(CompletePanel);
    hide(HomeGarage);
    hide(GarageMiddlePanel);
    hide(JobPanel);
    hide(ProfileTopPanel);
    hide(ProfileBottomPanel);
    hide(FinePanel);
    hide(GoodsInfoPanel);
    hide(CityMapPanel);
    hide(LoadingScreen);
    hide(MinMapObj);
    show(SettingBack);
    hide(TruckPanel);
    hide(TrailerPanel);
}

void PlayManager::showMenuHome() {
    show(HomeGarage);
    show(GarageMiddlePanel);
    show(ProfileTopPanel);
    show(ProfileBottomPanel);
}

// The driving panel with its countdown and minimap; the goods strip shows while a job runs.
void PlayManager::showDrivingPanels() {
    QualityPanel->setActive(MissionActive);
    show(MinMapObj);
    show(PlayPanel);
    show(TimerPanel);
    show(MiniMap);
    show(MiniButton);
}

// The same panels on the way back from a page, switched on in the order those pages always have.
void PlayManager::showBackToDriving() {
    QualityPanel->setActive(MissionActive);
    show(PlayPanel);
    show(MinMapObj);
    show(TimerPanel);
    show(MiniMap);
    show(MiniButton);
}

void PlayManager::showPause() {
    GameClock::setTimeScale(0.0f);
    PauseGame = true;
    show(SettingPanel);
    hide(SettingBack);
    show(PausePanel);
}

// A result page that stops play and asks for an interstitial.
void PlayManager::showResult(const Ref<SceneObject>& page) {
    GameClock::setTimeScale(0.0f);
    show(page);
    Log::write("任务胜利/失败");
    showInterstitial();
}

// The info page over the menu's home page, shown and hidden by the same control.
void PlayManager::toggleInfo() {
    if (InfoPanelON) {
        hide(InfoPanel);
        InfoPanelON = false;
    } else {
        show(InfoPanel);
        InfoPanelON = true;
    }
    show(GarageMiddlePanel);
    show(HomeGarage);
    show(ProfileTopPanel);
    show(ProfileBottomPanel);
}

void PlayManager::showGoodsDestroyed() {
    if (!MissionActive) {
        GameClock::setTimeScale(1.0f);
        hide(QualityPanel);
    } else if (instance->GoodsDamageSlider->value() <= 0.0f) {
        GameClock::setTimeScale(0.0f);
        SteeringGet = false;
        show(QualityPanel);
    }
    show(GoodsPanel);
    // However often the goods run out, one advert per gap of game time.
    if (!isCallBack) {
        Log::write("任务胜利/失败");
        showInterstitial();
        isCallBack = true;
    }
    show(PlayPanel);
    show(MiniMap);
    show(MiniButton);
    show(MinMapObj);
}

void PlayManager::showTimeOutWhileDriving() {
    if (MissionActive) {
        GameClock::setTimeScale(0.0f);
        show(QualityPanel);
    } else {
        GameClock::setTimeScale(1.0f);
        hide(QualityPanel);
    }
    show(TimeOutPanel);
    show(PlayPanel);
    show(MinMapObj);
    show(TimerPanel);
    show(MiniMap);
    show(MiniButton);
}

// Steering modes 1 wheel, 2 touch arrows, 3 tilt. Outside the driving scene only the stored choice
// and the marks change; the driving scene applies the stored choice when its truck is ready.
void PlayManager::selectSteeringMode(int mode) {
    Settings::store().setInt(stored::ControlsSet, mode);
    show(SettingPanel);
    if (PauseGame) {
        hide(SettingBack);
        show(PausePanel);
    } else {
        show(SettingBack);
        hide(PausePanel);
    }
    showSteeringMark(mode);
    if (inScene("PlayOne")) applySteeringMode(mode);
}

// The countdown's minutes become a quarter of the running job's allotted time. Without a countdown
// or a job there is no time to give, and the layout still goes back to driving.
// The time-out stopped the countdown; the extra minutes must run again, or the job would never
// time out a second time.
void PlayManager::grantExtraTime() {
    TImerScript* countdown = TImerScript::instance.get();
    if (!countdown || !NewGameManager::instance) return;
    if (const Missions* job = NewGameManager::instance->activeJob()) {
        countdown->minutes = job->_timers * 0.25f;
        if (MissionActive) countdown->startCounter = true;
    }
}

void PlayManager::TutorialSetting(int /*num*/) {
    hide(TutorialPanel);
    hide(StartTut);
    hide(AcceleratorTut);
    hide(TrailerTut);
    hide(MapTut);
    hide(NewTut);
}

// ---------------------------------------------------------------------------------------------
// The player's truck.

void PlayManager::SpawnOnStart() {
    if (playerIns) {
        if (CurrentTruck >= 0 && CurrentTruck < static_cast<int>(playerTruck.size()))
            playerIns = playerTruck[static_cast<size_t>(CurrentTruck)];
        else
            Log::write("PlayManager: stored ThisTruck " + std::to_string(CurrentTruck) + " is outside the " +
                       std::to_string(playerTruck.size()) + " trucks; the truck in the scene stays");
    }
    const int city = Settings::store().getInt(stored::SpawnPoint);
    if (SpawnPoint) SpawnPoint = spawnPointAt(SpawnPoints, city);
    placeAt(playerIns, spawnPointAt(SpawnPoints, city));
    if (inScene("PlayOne")) {
        PlayerHolt();
        GameClock::setTimeScale(1.0f);
        PanelSettings(PanelLayout::Driving);
        invokeAfter(1.0, [this] { PlayerHoltGo(); });
    }
}

void PlayManager::RetryTransform() {
    SpawnOnStart();
}

void PlayManager::PlayerUpdate() {
    playerIns = findWithTag("Player");
    if (!inScene("PlayOne")) return;
    if (auto* map = firstOf<Minimap>()) map->target = playerIns;
    if (auto* chase = firstOf<ChaseCamera>()) chase->target = playerIns;
    // The vehicle switcher hands control to its first vehicle: that must be the truck now in use.
    VehicleSwitcher* switcher = firstOf<VehicleSwitcher>();
    VehicleController* controller = playerIns ? playerIns->get<VehicleController>() : nullptr;
    if (switcher && controller) {
        if (switcher->vehicles.empty())
            switcher->vehicles.push_back(controller->self<VehicleController>());
        else
            switcher->vehicles.front() = controller->self<VehicleController>();
    }
}

void PlayManager::GetMapTartget() {
    if (!inScene("PlayOne")) return;
    if (auto* map = firstOf<Minimap>()) map->target = findWithTag("Player");
}

void PlayManager::ResetSaveData() {
    Settings::store().deleteAll();
    Log::write("Data Reset Done");
}

// ---------------------------------------------------------------------------------------------
// Life cycle.

void PlayManager::onCreate() {
    instance = self<PlayManager>();
}

void PlayManager::onStart() {
    SettingsStore& store = Settings::store();

    hide(ExitPanel);
    hide(LoadingScreen);
    if (!HandBrake_UI->activeSelf()) {
        show(HandBrake_UI);
        imageOf(HandBrake_UI).setEnabled(false);
    }

    if (!store.hasKey(stored::ThisScene)) store.setInt(stored::ThisScene, 0);
    ActiveScene = store.getInt(stored::ThisScene);
    if (store.hasKey(stored::SpawnPoint)) {
        SpawnPoint = spawnPointAt(SpawnPoints, store.getInt(stored::SpawnPoint));
    } else {
        SpawnPoint = spawnPointAt(SpawnPoints, 0);
        store.setInt(stored::SpawnPoint, 0);
    }

    PanelSettings(ActiveScene == 2   ? PanelLayout::Showroom
                  : ActiveScene == 1 ? PanelLayout::Driving
                                     : PanelLayout::MenuHome);
    PanelSettings(inScene("Home")     ? PanelLayout::Showroom
                  : inScene("garage") ? PanelLayout::MenuHome
                                      : PanelLayout::Driving);

    if (!store.hasKey(stored::ThisTruck)) store.setInt(stored::ThisTruck, 0);
    CurrentTruck = store.getInt(stored::ThisTruck);
    if (store.hasKey(stored::Tutorial))
        TutorialOn = store.getInt(stored::Tutorial);
    else
        store.setInt(stored::Tutorial, TutorialOn);

    // The mode the last choice of vehicle set; a store that never chose keeps the scene's.
    if (store.hasKey(stored::CoachMode)) CoachBusActive = store.getInt(stored::CoachMode) == 1;
    playerIns = findWithTag("Player");
    CurrentSelectTruck();
    GetMapTartget();

    GameClock::setTimeScale(1.0f);
    PauseGame = false;
    PlayerUpdate();
    GetPlayerProfile();

    if (inScene("Home")) {
        PlayerName = store.getString(stored::Name);
        PlayerNameText->text = PlayerName;
    }

    AccelActive = false;

    if (inScene("PlayOne")) {
        PickPointActive(0, true);
        placeAt(playerIns, spawnPointAt(SpawnPoints, store.getInt(stored::SpawnPoint)));
    }

    SpeedLimitFifty = false;
    SpeedLimitEighty = false;
    JobStatus();
}

void PlayManager::onFrame() {
    if (!isCallBack) return;
    timer -= GameClock::deltaTime();
    if (timer < 0.0f) {
        timer = kInterstitialGap;
        isCallBack = false;
    }
}

void PlayManager::onLateFrame() {
    const bool driving = inScene("PlayOne");
    if (driving && playerIns) EngineStartOn = playertruck::engineRunning(*playerIns);

    if (EngineStartOn) {
        if (!PausePanel->activeInHierarchy()) {
            show(EngineStart_UI);
            imageOf(EngineStart_UI).setEnabled(true);
        } else {
            imageOf(EngineStart_UI).setEnabled(false);
        }
        if (TutorialOn == 1 && !AccelActive) {
            AccelActive = true;
            TutorialSetting(0);
        }
    } else {
        imageOf(EngineStart_UI).setEnabled(false);
    }

    if (TruckPanel->activeSelf()) CheckTruckPrice();

    if (!driving) return;
    if (playerIns) {
        speed = playertruck::speedKmh(*playerIns);
        // The wheel stops taking input while the pause panel is up.
        playertruck::setSteeringWheel(*playerIns, SteeringGet && !PausePanel->activeInHierarchy());
    }
    CheckMissionStatus();
    CheckCamView();
}

bool PlayManager::inScene(std::string_view name) const {
    return SceneLoader::activeSceneName() == name;
}

// The designer fields the start-up, the panel layouts, the tutorial and the reset read, with their
// operations: the run state, the spawn points, every panel a layout routes and the instruments.
void PlayManager::describeStartUp(ComponentType<PlayManager>& t) {
    t.staticField("instance", &PlayManager::instance)
        .staticField("isCallBack", &PlayManager::isCallBack)
        .field("timer", &PlayManager::timer)
        .field("ActiveScene", &PlayManager::ActiveScene)
        .field("PauseGame", &PlayManager::PauseGame)
        .field("TutorialOn", &PlayManager::TutorialOn)
        .field("AccelActive", &PlayManager::AccelActive)
        .field("InfoPanelON", &PlayManager::InfoPanelON)
        .field("EngineStartOn", &PlayManager::EngineStartOn)
        .field("speed", &PlayManager::speed)
        .field("SteeringGet", &PlayManager::SteeringGet)
        .field("MissionActive", &PlayManager::MissionActive)
        .field("ShowPreview", &PlayManager::ShowPreview)
        .field("CameraCount", &PlayManager::CameraCount)
        .field("CoachBusActive", &PlayManager::CoachBusActive)
        .field("playerIns", &PlayManager::playerIns)
        .field("SpawnPoints", &PlayManager::SpawnPoints)
        .field("SpawnPoint", &PlayManager::SpawnPoint)
        .field("PlayPanel", &PlayManager::PlayPanel)
        .field("TimerPanel", &PlayManager::TimerPanel)
        .field("MiniMap", &PlayManager::MiniMap)
        .field("MiniButton", &PlayManager::MiniButton)
        .field("MinMapObj", &PlayManager::MinMapObj)
        .field("GoodsPanel", &PlayManager::GoodsPanel)
        .field("TimeOutPanel", &PlayManager::TimeOutPanel)
        .field("QualityPanel", &PlayManager::QualityPanel)
        .field("PausePanel", &PlayManager::PausePanel)
        .field("SettingPanel", &PlayManager::SettingPanel)
        .field("SettingBack", &PlayManager::SettingBack)
        .field("InfoPanel", &PlayManager::InfoPanel)
        .field("StorePanel", &PlayManager::StorePanel)
        .field("CompletePanel", &PlayManager::CompletePanel)
        .field("HomeGarage", &PlayManager::HomeGarage)
        .field("GarageMiddlePanel", &PlayManager::GarageMiddlePanel)
        .field("ProfileTopPanel", &PlayManager::ProfileTopPanel)
        .field("ProfileBottomPanel", &PlayManager::ProfileBottomPanel)
        .field("JobPanel", &PlayManager::JobPanel)
        .field("FinePanel", &PlayManager::FinePanel)
        .field("GoodsInfoPanel", &PlayManager::GoodsInfoPanel)
        .field("CityMapPanel", &PlayManager::CityMapPanel)
        .field("LoadingScreen", &PlayManager::LoadingScreen)
        .field("TruckPanel", &PlayManager::TruckPanel)
        .field("TrailerPanel", &PlayManager::TrailerPanel)
        .field("ExitPanel", &PlayManager::ExitPanel)
        .field("NoCoinPromptPanel", &PlayManager::NoCoinPromptPanel)
        .field("EngineStart_UI", &PlayManager::EngineStart_UI)
        .field("HandBrake_UI", &PlayManager::HandBrake_UI)
        .field("SteerOn", &PlayManager::SteerOn)
        .field("TouchOn", &PlayManager::TouchOn)
        .field("AccelerometerOn", &PlayManager::AccelerometerOn)
        .field("FuelSlider", &PlayManager::FuelSlider)
        .field("GoodsDamageSlider", &PlayManager::GoodsDamageSlider)
        .field("TutorialPanel", &PlayManager::TutorialPanel)
        .field("StartTut", &PlayManager::StartTut)
        .field("AcceleratorTut", &PlayManager::AcceleratorTut)
        .field("TrailerTut", &PlayManager::TrailerTut)
        .field("MapTut", &PlayManager::MapTut)
        .field("NewTut", &PlayManager::NewTut)
        .op("PanelSettings", static_cast<void (PlayManager::*)(int)>(&PlayManager::PanelSettings))
        .op("TutorialSetting", &PlayManager::TutorialSetting)
        .op("SpawnOnStart", &PlayManager::SpawnOnStart)
        .op("RetryTransform", &PlayManager::RetryTransform)
        .op("PlayerUpdate", &PlayManager::PlayerUpdate)
        .op("GetMapTartget", &PlayManager::GetMapTartget)
        .op("ResetSaveData", &PlayManager::ResetSaveData);
}
