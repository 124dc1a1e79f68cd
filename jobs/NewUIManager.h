// The drive's manager of the screens around a job: the job list prompt that fills the five job
// buttons, the loading panel, pause and continue, the steering-mode choice, the drive start, and
// the continue step after a result. It also computes the result figures.
#pragma once
#include "platform/Assets.h"
#include "platform/Platform.h"
#include "platform/ui/Label.h"

#include <vector>

class NewGameManager;
class TrafficViolationCharges;
class GoodDamageCharges;
class TotalTImeBonus;
class JobMoneyBonus;
class DistanceBonus;
class TotalRevenueBonus;
class TImerScript;

class NewUIManager : public Component {
public:
    static inline Ref<NewUIManager> instance;

    Ref<NewGameManager> _gmInstance;
    Ref<SceneObject> _lvlSelectPropmt; // children 4 to 8 are the five job buttons
    Ref<SceneObject> _currTruck;
    Ref<SceneObject> _loadingPannel;
    Ref<TrafficViolationCharges> _trafficInstance;
    Ref<GoodDamageCharges> _goodsDamage;
    Ref<TotalTImeBonus> _tymBonusInstance;
    Ref<::JobMoneyBonus> _jbInstance; // qualified: the figure operation below shares the name
    Ref<DistanceBonus> _distInstance;
    Ref<SceneObject> _conCompltPannel;
    std::vector<Picture> _swipeInages; // wheel button off, on; buttons button off, on
    Ref<SceneObject> _steeringButtons, _buttonsCOntrols;
    Ref<SceneObject> _homscrTruck;
    Ref<SceneObject> _currentMissionTriggerPoint;
    Ref<SceneObject> _levelCompletePannelFinishScreen;
    Ref<TotalRevenueBonus> _totRvInstance;
    Ref<TImerScript> _tymResetInstance;

    // Designer fields no operation reads.
    std::vector<Ref<SceneObject>> _garageAttributesPannel;
    Ref<Label> _totalTimeBonus, _totalDistancePoints, _jobMoney, _goodDamagedCharges, _trafficViolations,
        _totalRevenue, _truckText, _truckNameText;
    Picture _buySprite, _selectSprite;
    Ref<SceneObject> _priceTag, _cashText, _homeScreenPannel, _garagePannelUIObject;
    int currentSelectdTruck = 0;
    Ref<SceneObject> _truckInstantiatePosition;

    void LevelSelectScreenPrompt();
    void StartEngine();
    void EnableStartButtons();
    void DisableStartButtons();
    void EnableLoadingPannel();
    void DisableLoadingPannel();
    void PausePannel();
    void ContinuePauseButton();
    void DisableSteeringCOntrols();
    void EnableSteeringControls();
    void SteeringOrButtons();
    void SteeringSelect();
    void ButtonControl();
    void ContinueLevelCOmplete();
    void Drive();
    TimedRoutine continueRoutine();
    TimedRoutine driveRoutine();

    // The result figures of the active job.
    float CalculateTimeBonus();
    float trafficViolationPenalty();
    float GoodsDamageCharges();
    float JobMoneyBonus();
    float TDistanceBonus();

    static void describe(ComponentType<NewUIManager>& t);

protected:
    void onCreate() override;
    void onStart() override;
};
