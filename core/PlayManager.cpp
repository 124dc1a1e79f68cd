// The central controller: start-up, panel layouts, per-frame work, tutorial, respawn and reset.
#include "core/PlayManager.h"

#include "core/PlayerTruck.h"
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

// The stored "SpawnPoint" is only written with a city the map offers, but a damaged or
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

    auto backToDriving = [this] {
        QualityPanel->setActive(MissionActive);
        show(PlayPanel);
        show(MinMapObj);
        show(TimerPanel);
        show(MiniMap);
        show(MiniButton);
    };

    switch (Num) {
    case 0: // menu home page
        show(HomeGarage);
        show(GarageMiddlePanel);
        show(ProfileTopPanel);
        show(ProfileBottomPanel);
        break;
    case 1: // driving
        if (TutorialOn == 1) TutorialSetting(0);
        QualityPanel->setActive(MissionActive);
        show(MinMapObj);
        show(PlayPanel);
        show(TimerPanel);
        show(MiniMap);
        show(MiniButton);
        break;
    case 4: // pause
        GameClock::setTimeScale(0.0f);
        PauseGame = true;
        show(SettingPanel);
        hide(SettingBack);
        show(PausePanel);
        break;
    case 5:
    case 18: // settings
        show(SettingPanel);
        break;
    case 6: // time-out result
    case 7: // goods result
        GameClock::setTimeScale(0.0f);
        show(Num == 6 ? TimeOutPanel : GoodsPanel);
        Log::write("任务胜利/失败");
        showInterstitial();
        break;
    case 8: // job complete
        UIAnimation::instance->CompleteJob();
        break;
    case 9: // job list
        show(JobPanel);
        break;
    case 11: // info, a toggle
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
        break;
    case 13:
    case 14:
    case 15: // steering mode 1, 2, 3
        selectSteeringMode(Num - 12);
        break;
    case 16: // showroom
        show(ProfileTopPanel);
        if (inScene("Home")) TruckPanelC();
        break;
    case 19: // goods destroyed while driving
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
        break;
    case 20: // time-out while driving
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
        break;
    case 21: // back to driving
        backToDriving();
        break;
    case 22: // back to driving with fuel
        GameClock::setTimeScale(1.0f);
        FuelSlider->setValue(FuelSlider->value() + FuelSlider->maxValue() / 2.0f);
        backToDriving();
        break;
    case 23: // back to driving with extra time
        GameClock::setTimeScale(1.0f);
        grantExtraTime();
        backToDriving();
        break;
    case 24: // city map
        show(CityMapPanel);
        break;
    case 26: // loading
        show(LoadingScreen);
        break;
    default: // 2, 3, 10, 12, 17, 25 and anything else: the reset alone
        break;
    }
}

// Steering modes 1 wheel, 2 touch arrows, 3 tilt. Outside the driving scene only the stored choice
// and the marks change; the driving scene applies the stored choice when its truck is ready.
void PlayManager::selectSteeringMode(int mode) {
    Settings::store().setInt("ControlsSet", mode);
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
    int stored = Settings::store().getInt("SpawnPoint");
    if (SpawnPoint) SpawnPoint = spawnPointAt(SpawnPoints, stored);
    placeAt(playerIns, spawnPointAt(SpawnPoints, stored));
    if (inScene("PlayOne")) {
        PlayerHolt();
        GameClock::setTimeScale(1.0f);
        PanelSettings(1);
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

    if (!store.hasKey("ThisScene")) store.setInt("ThisScene", 0);
    ActiveScene = store.getInt("ThisScene");
    if (store.hasKey("SpawnPoint")) {
        SpawnPoint = spawnPointAt(SpawnPoints, store.getInt("SpawnPoint"));
    } else {
        SpawnPoint = spawnPointAt(SpawnPoints, 0);
        store.setInt("SpawnPoint", 0);
    }

    PanelSettings(ActiveScene == 2 ? 16 : ActiveScene == 1 ? 1 : 0);
    PanelSettings(inScene("Home") ? 16 : inScene("garage") ? 0 : 1);

    if (!store.hasKey("ThisTruck")) store.setInt("ThisTruck", 0);
    CurrentTruck = store.getInt("ThisTruck");
    if (store.hasKey("Tutorial"))
        TutorialOn = store.getInt("Tutorial");
    else
        store.setInt("Tutorial", TutorialOn);

    playerIns = findWithTag("Player");
    CurrentSelectTruck();
    GetMapTartget();

    GameClock::setTimeScale(1.0f);
    PauseGame = false;
    PlayerUpdate();
    GetPlayerProfile();

    if (inScene("Home")) {
        PlayerName = store.getString("name");
        PlayerNameText->text = PlayerName;
    }

    AccelActive = false;

    if (inScene("PlayOne")) {
        PickPointActive(0, true);
        placeAt(playerIns, spawnPointAt(SpawnPoints, store.getInt("SpawnPoint")));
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
