// The completion manager of one job, on the root of the drop-point marker. When its trigger
// reports the arrival it closes the job, fills the completion texts and runs the level-finish
// routine: next job unlocked, experience and level, the result counters one after another, and
// the total credited to the wallet. A job's pay is credited exactly once, even if the marker goes
// (continue pressed, scene changed) before the routine is through.
#pragma once
#include "jobs/Missions.h"
#include "platform/Platform.h"
#include "platform/ui/Label.h"

#include <optional>
#include <string>

class NewUIManager;
class NewGameManager;
class TImerScript;
class TotalTImeBonus;
class DistanceBonus;
class JobMoneyBonus;
class TotalRevenueBonus;
class GoodDamageCharges;
class TrafficViolationCharges;
class ExperiencePts;

class NewDropPoint : public Component {
public:
    static inline Ref<NewDropPoint> instance;

    Ref<NewUIManager> _uimng;
    Ref<NewGameManager> _gmngInst;
    Ref<TImerScript> _tmInst;
    Ref<TotalTImeBonus> _toytymBonus;
    Ref<DistanceBonus> _dstb;
    Ref<JobMoneyBonus> _jbInst;
    Ref<TotalRevenueBonus> _toRb;
    Ref<GoodDamageCharges> _gdch;
    Ref<TrafficViolationCharges> _traffcVic;
    Ref<TotalRevenueBonus> _totalrvnInst;
    Ref<ExperiencePts> _experInts;
    Ref<Label> _levelText;
    Ref<Label> _exPointsTextRty;
    Ref<Label> _timetakentextminutes;
    Ref<Label> _distancetakentext;
    int _xpthisMission = 0;
    float timeBonus = 0.0f;
    float trafficPenalty = 0.0f;
    float goodsDamagePenalty = 0.0f;
    float jbMnbonus = 0.0f;
    float dstBonus = 0.0f;

    void JobDoneTrigger();
    TimedRoutine levelFinishRoutine();
    void EarnedXpPoints();
    float ReducedXpPoints(float _earnedXP);
    void UnlockNextMission();
    void XpPointsAndLevelUp();

    // The player level for a total of experience points, or none below 100 and from 15000 on.
    static std::optional<int> levelFor(int xpPoints);
    // "59 secs" under a minute, whole minutes from then on ("2 mins").
    static std::string timeTakenText(float seconds);
    // The wallet after crediting a total: the total in whole gold (halves to even), the balance
    // kept within 0 .. INT32_MAX.
    static int creditedBalance(int balance, double total);

    static void describe(ComponentType<NewDropPoint>& t);

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    // What the books need if the scene around has gone: taken on arrival, when nothing can
    // change them any more (the truck is frozen, the countdown stopped).
    struct Arrival {
        Missions job;
        float xpFactor = 1.0f;
        std::optional<float> goodsHealth;
    };

    const Missions* activeJob() const;
    void computeFigures();
    void experienceStep();
    double totalRevenue() const;
    void credit();
    void finishBooks();

    std::optional<Arrival> arrival_;
    bool routineStarted_ = false;
    bool experienceDone_ = false;
    std::optional<float> goodsFigure_; // F, once the routine has taken it from the controller
    bool credited_ = false;
};
