/*
 * Closes a finished job and pays for it. JobDoneTrigger stops the countdown, copies what the pay
 * depends on into arrival_ and starts levelFinishRoutine, which unlocks the next job, books
 * experience, runs the counters and ends in credit. If the object is destroyed or a new arrival
 * comes first, finishBooks does the remaining bookkeeping at once from that copy. Both paths share
 * experienceDone_, goodsFigure_ and credited_, so a step done by one is not done again by the
 * other.
 */
#include "jobs/NewDropPoint.h"

#include "core/PlayManager.h"
#include "core/StoredKeys.h"
#include "garage/GoldMath.h"
#include "jobs/GoodsFigure.h"
#include "jobs/NewGameManager.h"
#include "jobs/NewUIManager.h"
#include "jobs/ResultCounters.h"
#include "jobs/TImerScript.h"

#include <algorithm>
#include <array>
#include <cmath>

REGISTER_COMPONENT(NewDropPoint);

namespace {

struct LevelRow {
    int from; // inclusive; a row ends where the next begins
    int level;
};
// Rows must stay in ascending order, because levelFor keeps the last row whose start is reached.
// With 1799 points that is {1200, 4}, with 1800 it is {1800, 5}.
constexpr std::array<LevelRow, 15> kLevels{{{100, 1},
                                            {300, 2},
                                            {700, 3},
                                            {1200, 4},
                                            {1800, 5},
                                            {2500, 6},
                                            {3300, 7},
                                            {4200, 8},
                                            {5200, 9},
                                            {6300, 10},
                                            {7500, 11},
                                            {8800, 12},
                                            {10200, 13},
                                            {11700, 14},
                                            {13300, 15}}};
constexpr int kLevelTableEnd = 15000; // there is no level 16

} // namespace

void NewDropPoint::describe(ComponentType<NewDropPoint>& t) {
    t.staticField("instance", &NewDropPoint::instance)
        .field("_uimng", &NewDropPoint::_uimng)
        .field("_gmngInst", &NewDropPoint::_gmngInst)
        .field("_tmInst", &NewDropPoint::_tmInst)
        .field("_toytymBonus", &NewDropPoint::_toytymBonus)
        .field("_dstb", &NewDropPoint::_dstb)
        .field("_jbInst", &NewDropPoint::_jbInst)
        .field("_toRb", &NewDropPoint::_toRb)
        .field("_gdch", &NewDropPoint::_gdch)
        .field("_traffcVic", &NewDropPoint::_traffcVic)
        .field("_totalrvnInst", &NewDropPoint::_totalrvnInst)
        .field("_experInts", &NewDropPoint::_experInts)
        .field("_levelText", &NewDropPoint::_levelText)
        .field("_exPointsTextRty", &NewDropPoint::_exPointsTextRty)
        .field("_timetakentextminutes", &NewDropPoint::_timetakentextminutes)
        .field("_distancetakentext", &NewDropPoint::_distancetakentext)
        .field("_xpthisMission", &NewDropPoint::_xpthisMission)
        .field("timeBonus", &NewDropPoint::timeBonus)
        .field("trafficPenalty", &NewDropPoint::trafficPenalty)
        .field("goodsDamagePenalty", &NewDropPoint::goodsDamagePenalty)
        .field("jbMnbonus", &NewDropPoint::jbMnbonus)
        .field("dstBonus", &NewDropPoint::dstBonus)
        .op("JobDoneTrigger", &NewDropPoint::JobDoneTrigger)
        .op("EarnedXpPoints", &NewDropPoint::EarnedXpPoints)
        .op("ReducedXpPoints", &NewDropPoint::ReducedXpPoints)
        .op("UnlockNextMission", &NewDropPoint::UnlockNextMission)
        .op("XpPointsAndLevelUp", &NewDropPoint::XpPointsAndLevelUp);
}

void NewDropPoint::onCreate() {
    instance = self<NewDropPoint>();
}

// ---- the job's end ----

void NewDropPoint::JobDoneTrigger() {
    // A second arrival on the same manager closes the books of the first before starting over.
    finishBooks();
    // The old routine has to stop before the flags are cleared. If it resumed afterwards, it would
    // find credited_ false again and pay a second time.
    stopAllRoutines();
    routineStarted_ = experienceDone_ = credited_ = false;
    goodsFigure_.reset();

    PlayManager* controller = PlayManager::instance.get();
    if (controller) {
        controller->MissionUiTrigger();
        // Acceptance stores the route slot here as 6 * city + index, so job 2 of city 1 is slot 8.
        // The range check covers a number that has no route object.
        const int n = controller->MissionNum;
        if (n >= 0 && static_cast<size_t>(n) < controller->Mission.size())
            if (SceneObject* route = controller->Mission[static_cast<size_t>(n)].get())
                route->setActive(false);
    }
    // First reading, so the figures are filled in as soon as the truck arrives. The routine reads
    // them again after its first wait, and the later values are the ones paid.
    computeFigures();
    if (_tmInst) {
        _tmInst->startCounter = false;
        if (_timetakentextminutes) _timetakentextminutes->text = timeTakenText(_tmInst->_thetimetaken);
    }
    if (_distancetakentext) _distancetakentext->text = "90 km";

    const Missions* job = activeJob();
    if (controller && job) {
        if (controller->MissionRoadText)
            controller->MissionRoadText->text = job->CityName + " - " + job->CouriorCity;
        if (controller->TravelPassangerText) controller->TravelPassangerText->text = job->CouriorType;
    }

    // Built in a local and assigned to arrival_ afterwards, because without a job manager the job
    // pointer refers into the old arrival_ itself.
    Arrival arrival;
    if (job) arrival.job = *job;
    if (controller) {
        arrival.xpFactor = controller->xp;
        // Without a slider goodsHealth stays empty, and finishBooks then takes a goods figure of 0
        // and counts no careful delivery.
        if (controller->GoodsDamageSlider) arrival.goodsHealth = controller->GoodsDamageSlider->value();
    }
    arrival_ = arrival;
    // From here on a payment is owed: finishBooks does nothing while this flag is false.
    routineStarted_ = true;
    startRoutine(levelFinishRoutine());
}

// 2.88 s of game time in all; the total is credited at its very end.
TimedRoutine NewDropPoint::levelFinishRoutine() {
    UnlockNextMission();
    if (_uimng) _uimng->DisableStartButtons();
    co_await seconds(0.25);

    computeFigures();
    // Comes before the two labels are written, so they show the experience and level with this job
    // included.
    experienceStep();
    SettingsStore& store = Settings::store();
    if (_exPointsTextRty) _exPointsTextRty->text = NumberText::of(store.getInt(stored::XpPoints));
    if (_levelText) _levelText->text = "Level " + NumberText::of(store.getInt(stored::CurLvl));
    co_await seconds(0.05);

    if (_toytymBonus) _toytymBonus->countTo(timeBonus);
    co_await seconds(0.32);
    if (_dstb) _dstb->countTo(dstBonus);
    co_await seconds(0.32);
    co_await seconds(1.15);
    if (_jbInst) _jbInst->countTo(jbMnbonus);
    co_await seconds(0.32);

    if (PlayManager* controller = PlayManager::instance.get()) {
        // GetDamageFine has to run before GoodsDamage is copied, since the field holds the
        // previous job's figure until then. Once goodsFigure_ has a value, finishBooks uses it as
        // it is.
        controller->GetDamageFine();
        goodsFigure_ = controller->GoodsDamage;
    } else {
        goodsFigure_ = 0.0f;
    }
    if (_gdch) _gdch->countTo(*goodsFigure_);
    co_await seconds(0.32);
    if (_traffcVic) _traffcVic->countTo(trafficPenalty);
    co_await seconds(0.15);

    // There is no wait between showing the total and crediting it, so both are worked out from the
    // same figures.
    if (_totalrvnInst) _totalrvnInst->countTo(static_cast<float>(totalRevenue()));
    credit();
}

void NewDropPoint::computeFigures() {
    // Without the UI manager the figures keep the values they had. goodsDamagePenalty is no part
    // of totalRevenue, which takes the goods share from goodsFigure_.
    if (!_uimng) return;
    timeBonus = _uimng->CalculateTimeBonus();
    trafficPenalty = _uimng->trafficViolationPenalty();
    goodsDamagePenalty = _uimng->GoodsDamageCharges();
    jbMnbonus = _uimng->JobMoneyBonus();
    dstBonus = 200.0f;
}

// ---- experience and level ----

const Missions* NewDropPoint::activeJob() const {
    if (_gmngInst) return _gmngInst->activeJob();
    return arrival_ ? &arrival_->job : nullptr;
}

// Gives the part of the experience that is taken away. The live factor comes first, then the one
// copied on arrival; with neither the factor is 1 and the job earns nothing.
float NewDropPoint::ReducedXpPoints(float _earnedXP) {
    if (const PlayManager* controller = PlayManager::instance.get()) return controller->xp * _earnedXP;
    return (arrival_ ? arrival_->xpFactor : 1.0f) * _earnedXP;
}

// A reduction factor above 1 would take experience away; a job never costs experience.
void NewDropPoint::EarnedXpPoints() {
    const Missions* job = activeJob();
    if (!job) return;
    const float e = job->_expPoints;
    // The fraction is dropped: 75 points at a factor of 0.5 leave 37.5, which books 37.
    const float earned = std::trunc(e - ReducedXpPoints(e));
    // 2147483520 is the largest float below 2^31, so the cast to int cannot overflow. A negative
    // or NaN result fails the comparison and books 0.
    _xpthisMission = earned > 0.0f ? static_cast<int>(std::min(earned, 2147483520.0f)) : 0;
    SettingsStore& store = Settings::store();
    store.setInt(stored::XpPoints, goldmath::add(store.getInt(stored::XpPoints), _xpthisMission));
}

std::optional<int> NewDropPoint::levelFor(int xpPoints) {
    if (xpPoints < kLevels.front().from || xpPoints >= kLevelTableEnd) return std::nullopt;
    int level = 0;
    for (const LevelRow& row : kLevels)
        if (xpPoints >= row.from) level = row.level;
    return level;
}

void NewDropPoint::XpPointsAndLevelUp() {
    SettingsStore& store = Settings::store();
    // A total outside the table gives no level, and the stored level then stays as it was.
    if (std::optional<int> level = levelFor(store.getInt(stored::XpPoints)))
        store.setInt(stored::CurLvl, *level);
}

void NewDropPoint::experienceStep() {
    EarnedXpPoints();
    XpPointsAndLevelUp();
    // Tells finishBooks that the points are already booked; adding them twice would raise the
    // stored total twice.
    experienceDone_ = true;
}

void NewDropPoint::UnlockNextMission() {
    if (!_gmngInst) return;
    const NewGameManager& manager = *_gmngInst;
    // Positions 0 to 3 open the job after them, so position 4, the last of a city's five buttons,
    // opens nothing.
    if (manager._currMissionIndex > 3) return;
    if (const Missions* next = manager.job(manager._currentCityNo, manager._currMissionIndex + 1))
        Settings::store().setInt(stored::jobUnlock(next->_keyIndex), stored::kJobUnlockValue);
}

// ---- the pay ----

std::string NewDropPoint::timeTakenText(float seconds) {
    if (seconds < 60.0f) return NumberText::fixed0(seconds) + " secs";
    // Cut to whole minutes before formatting, so 119 seconds read "1 mins" and are not rounded up
    // to 2.
    return NumberText::fixed0(std::trunc(seconds / 60.0f)) + " mins";
}

int NewDropPoint::creditedBalance(int balance, double total) {
    // A loss can empty the wallet but not take it below zero: a balance of 100 and a total of -250
    // give 0.
    return std::max(0, goldmath::add(balance, NumberText::roundToInt(total)));
}

// The goods figure F enters with its sign: damage lowers the pay, goods kept above the loaded
// condition never cost anything.
double NewDropPoint::totalRevenue() const {
    // With 120 for time, 200 for distance, 1000 for the job, 250 in fines and a goods figure of
    // -300 the total is 770.
    return double{timeBonus} + double{dstBonus} + double{jbMnbonus} - double{trafficPenalty} +
           double{goodsFigure_.value_or(0.0f)};
}

void NewDropPoint::credit() {
    if (credited_) return;
    // Set before anything is written, so any later call returns at once.
    credited_ = true;
    SettingsStore& store = Settings::store();
    // The stored balance is the base, not the controller's Gold; both then receive the same new
    // value.
    const int balance = creditedBalance(store.getInt(stored::MyMoney), totalRevenue());
    if (PlayManager* controller = PlayManager::instance.get()) controller->Gold = balance;
    store.setInt(stored::MyMoney, balance);
}

// The marker can go while its routine still runs (continue pressed early, the scene left): the
// books are closed here at once, without the counters' show, from what was taken on arrival.
void NewDropPoint::finishBooks() {
    // Leaves when no job has arrived, when the pay is already in, or when there is no settings
    // store left to write to.
    if (!routineStarted_ || credited_ || !Settings::installed()) return;
    if (!experienceDone_) experienceStep();
    if (!goodsFigure_) {
        float figure = 0.0f;
        // Works from the arrival copy alone, as the slider may be gone. Only a known goods
        // condition with a figure of exactly 0 counts as a careful delivery.
        if (arrival_ && arrival_->goodsHealth) {
            figure = goodsfigure::figure(arrival_->job._cashPoints, *arrival_->goodsHealth);
            if (figure == 0.0f) goodsfigure::countCarefulDelivery(Settings::store());
        }
        if (PlayManager* controller = PlayManager::instance.get()) controller->GoodsDamage = figure;
        goodsFigure_ = figure;
    }
    credit();
}

void NewDropPoint::onDestroy() {
    // Harmless at any stage, because finishBooks returns unless a started job is still unpaid.
    finishBooks();
}
