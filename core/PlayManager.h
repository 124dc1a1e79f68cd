// The central controller every scene carries. The scenes' buttons call its operations by name, so
// it is one class; its code is split by subsystem:
//   core/PlayManager.cpp            start-up, per-frame work, panel layouts, tutorial, respawn, reset
//   core/PlayManagerScenes.cpp      scene changes, pause, loading dots, exit, quit
//   garage/PlayManagerWallet.cpp    gold
//   garage/PlayManagerTrucks.cpp    truck catalogue, purchase, selection
//   garage/PlayManagerTrailers.cpp  trailer choice, hitching, freezing the truck
//   jobs/PlayManagerJobs.cpp        job list, accepting, declining, pick points, continuing
//   jobs/PlayManagerResult.cpp      the goods-damage figure of a result
//   driving/PlayManagerControls.cpp gear, lights, indicators, handbrake, horn, steering modes
//   driving/PlayManagerReadouts.cpp speed, distance, fuel, speeding fines
//   services/PlayManagerProfile.cpp profile name, achievements, links
//   passengers/PlayManagerPassengers.cpp what the passenger and camera components find on it
//   core/PlayManagerFields.cpp      the registration, gathered from each file's own part
// Field names are the scenes' own and stay exactly as they are, irregular ones included.
#pragma once
#include "core/PanelLayout.h"
#include "platform/Platform.h"
#include "platform/ui/Ui.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

class PlayManager : public Component {
public:
    // ---- singleton and latches ----
    static inline Ref<PlayManager> instance;
    static inline bool isCallBack = false; // an interstitial was shown by layout 19; outlives scenes
    float timer = 2.0f;

    // ---- run state ----
    int ActiveScene = 0;
    bool PauseGame = false;
    int TutorialOn = 1;
    bool AccelActive = false;
    bool InfoPanelON = false;
    bool EngineStartOn = false;
    float speed = 0.0f;
    bool SteeringGet = false;
    bool MissionActive = false;
    int ShowPreview = 1;
    int CameraCount = 0;
    bool CoachBusActive = true;

    // ---- player vehicle and placement ----
    Ref<SceneObject> playerIns;
    std::vector<Ref<SceneObject>> SpawnPoints;
    Ref<SceneObject> SpawnPoint;
    std::vector<Ref<SceneObject>> playerTruck;
    int CurrentTruck = 0;
    std::vector<Ref<SceneObject>> PlayerTrailer;
    int CurrentTrailer = 0;

    // ---- panels ----
    Ref<SceneObject> PlayPanel, TimerPanel, MiniMap, MiniButton, MinMapObj, GoodsPanel, TimeOutPanel,
        QualityPanel, PausePanel, SettingPanel, SettingBack, InfoPanel, StorePanel, CompletePanel, HomeGarage,
        GarageMiddlePanel, ProfileTopPanel, ProfileBottomPanel, JobPanel, FinePanel, GoodsInfoPanel,
        CityMapPanel, LoadingScreen, TruckPanel, TrailerPanel, ExitPanel, NoCoinPromptPanel;

    // ---- indicators and inputs ----
    Ref<SceneObject> EngineStart_UI, HandBrake_UI, SteerOn, TouchOn, AccelerometerOn;
    Ref<SliderView> FuelSlider, GoodsDamageSlider;

    // ---- tutorial ----
    Ref<SceneObject> TutorialPanel, StartTut, AcceleratorTut, TrailerTut, MapTut, NewTut;

    // ---- wallet ----
    int Gold = 200;
    Ref<Label> GoldText;

    // ---- trucks ----
    std::vector<std::string> TruckName;
    std::vector<int> TruckPrice;
    Ref<Label> NameText, PriceText;
    Ref<SceneObject> BuyInGarage, PriceTextButton;
    Ref<ButtonView> DriveButton;
    // The catalogue entries that are coaches: choosing one switches the drive to coach jobs. Empty:
    // the scene's catalogue does not say, and the mode stays as it was.
    std::vector<int> coachTrucks;

    // ---- job list and job flow ----
    std::vector<Ref<Label>> CourierCompany, CourierName, CourierType, TypeName, CourierDest, CourierTime,
        CostText;
    std::vector<Ref<ImageView>> TrailerImage;
    std::vector<Picture> TrailerSprite;
    Ref<Label> CityNameText;
    std::vector<std::string> CurCityName;
    std::string CityName;
    std::vector<Ref<SceneObject>> PickPoints, Mission, MissionTrigger;
    Ref<SceneObject> currentMissionTrigger;
    int MissionNum = 0;
    Ref<Label> InfoTitleText, GoodsInfoText;
    // The quality gauge's title, and what it reads in cargo mode and in coach mode.
    Ref<Label> qualityTitle;
    std::string qualityTitleCargo = "Cargo", qualityTitleCoach = "Passengers";
    glm::vec2 MapMin{0.0f}, MapMax{0.0f};

    // ---- completion and result ----
    Ref<Label> MissionRoadText, TravelPassangerText;
    float xp = 1.0f;
    float GoodsDamage = 0.0f;

    // ---- driving controls ----
    Ref<SceneObject> GBI, GFI, LeftIn, RightIn, HeadLight_On_UI;
    bool turnLeftOn = false, turnRightOn = false, turnBothOn = false;
    Ref<SceneObject> Meter1, Meter2, Meter3, Meter4, Meter5;

    // ---- readouts and fines ----
    Ref<Label> DistaceText, SpeedText;
    float NewDistace = 0.0f;
    Ref<Label> SpeedFineText;
    float InCityLimit = 0.0f, OutCityLimit = 0.0f;
    float CurruntFine = 100.0f;
    bool SpeedLimitFifty = false, SpeedLimitEighty = false;

    // ---- passengers and cameras ----
    std::vector<Ref<SceneObject>> PassangerNum;
    Ref<SceneObject> PassangerBoardPanel;
    std::vector<Ref<SceneObject>> T1, T2, T3, T4;

    // ---- special offer ----
    Ref<SceneObject> SpacialOfferButton, SpacialOfferPanel;
    Ref<Label> SpacialOfferTimer;

    // ---- profile ----
    std::string PlayerName;
    Ref<Label> PlayerNameText;
    Ref<SliderView> EffectSlider, MusicSlider;

    // ---- start-up, panels, respawn, reset ----
    void PanelSettings(int Num); // the scenes' controls pass the layout's number
    void PanelSettings(PanelLayout layout);
    void TutorialSetting(int num);
    void SpawnOnStart();
    void RetryTransform();
    void PlayerUpdate();
    void GetMapTartget();
    void ResetSaveData();

    // ---- scene flow ----
    void SceneTwo();
    void Retry();
    void SceneThree();
    void PauseRetry();
    void HomeCall();
    void Levelcomp_HomeCall();
    void GameContinue();
    void ExitToGame();
    void QuitGame();
    void SceneOne();
    TimedRoutine LoadingImage();

    // ---- wallet ----
    void GetGold();
    void SetGold();
    void GetMoreGold(int money);
    void AddGold();
    void PromptToStore();

    // ---- trucks ----
    void TruckNext();
    void TruckPrev();
    void CurrentSelectTruck();
    void CheckTruckPrice();
    void CheckTruckPrefs(bool CheckOn);
    void BuyTruck();
    void TruckPanelC();
    void TruckPanelDone();
    void PlayGame();

    // ---- trailers ----
    void TrailerNext();
    void TrailerPre();
    void TrailerSet(int Num);
    void TrailerLoad();
    void TrailerUnload();
    void ActiveOnMissionTrailer();
    void TrailerPanelC();
    void PlayerHolt();
    void PlayerHoltGo();
    void HoltGo();

    // ---- job flow ----
    void JobStatus();
    void MissionPanelActivate();
    void AcceptMission();
    void DeclineMission();
    TimedRoutine MissionTriggerActive();
    void MissionUiTrigger();
    void MissionContinue();
    void PickPointActive(int num, bool done); // two arguments: called from code only
    void PickPointsActive();
    void MissionSelectActive(bool active);
    void GetGoodsInfo();
    void CitySelected(int num);
    void MiniMapCall();
    void MapClick();
    void CheckMissionStatus();
    void GetDamageFine();

    // ---- driving controls ----
    void GearChange();
    void HeadLightON();
    void TurnLeft();
    void TurnRight();
    void TurnBothOn();
    TimedRoutine IndecatorOn();
    void HandBreackButton();
    void HornPlay();
    void CheckControls();
    void CheckCamView();
    void StartCameraUI();

    // ---- readouts and fines ----
    void GetDistance();
    void GetFuel();
    void GetSpeedFine();

    // ---- profile and links ----
    void GetPlayerProfile();
    void showMyAchievement();
    void AchivementCheck();
    void MoreGames(std::string AppLink);
    void Gamelink();

    static void describe(ComponentType<PlayManager>& t);

protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;

private:
    bool inScene(std::string_view name) const;
    void selectSteeringMode(int mode);
    // Indicator lamps and arrows of one side or both, lit or dark.
    void lightIndicators(bool left, bool right, bool lit);
    // The settings panel's mark of a steering mode 1..3, and the truck's flags for it.
    void showSteeringMark(int mode);
    void applySteeringMode(int mode);
    void chooseDriveMode();
    void grantExtraTime();
    void hideRoutedPanels();
    void showMenuHome();
    void showDrivingPanels();
    void showBackToDriving();
    void showPause();
    void showResult(const Ref<SceneObject>& page);
    void toggleInfo();
    void showGoodsDestroyed();
    void showTimeOutWhileDriving();

    // The registration, one part per subsystem file, each beside the code that uses its fields.
    static void describeStartUp(ComponentType<PlayManager>& t);    // core/PlayManager.cpp
    static void describeScenes(ComponentType<PlayManager>& t);     // core/PlayManagerScenes.cpp
    static void describeWallet(ComponentType<PlayManager>& t);     // garage/PlayManagerWallet.cpp
    static void describeTrucks(ComponentType<PlayManager>& t);     // garage/PlayManagerTrucks.cpp
    static void describeTrailers(ComponentType<PlayManager>& t);   // garage/PlayManagerTrailers.cpp
    static void describeJobs(ComponentType<PlayManager>& t);       // jobs/PlayManagerJobs.cpp
    static void describeResult(ComponentType<PlayManager>& t);     // jobs/PlayManagerResult.cpp
    static void describeControls(ComponentType<PlayManager>& t);   // driving/PlayManagerControls.cpp
    static void describeReadouts(ComponentType<PlayManager>& t);   // driving/PlayManagerReadouts.cpp
    static void describePassengers(ComponentType<PlayManager>& t); // passengers/PlayManagerPassengers.cpp
    static void describeProfile(ComponentType<PlayManager>& t);    // services/PlayManagerProfile.cpp
};
