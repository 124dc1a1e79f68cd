/*
 * Registers the result page's counter types and supplies what sets some apart from ResultCounter.
 * The base onFrame moves each running figure and writes its label; the overrides here change only
 * the text, the step or the start-up.
 */
#include "jobs/ResultCounters.h"

#include "core/StoredKeys.h"
#include "services/AdEmpty.h"

#include <cmath>

REGISTER_COMPONENT(TotalTImeBonus);
REGISTER_COMPONENT(DistanceBonus);
REGISTER_COMPONENT(JobMoneyBonus);
REGISTER_COMPONENT(GoodDamageCharges);
REGISTER_COMPONENT(TrafficViolationCharges);
REGISTER_COMPONENT(TotalRevenueBonus);
REGISTER_COMPONENT(ExperiencePts);

void TotalTImeBonus::describe(ComponentType<TotalTImeBonus>& t) {
    describeFields(t);
}

void DistanceBonus::describe(ComponentType<DistanceBonus>& t) {
    describeFields(t);
}

void DistanceBonus::onStart() {
    // The base start finds the label; skipping it would leave onFrame nothing to write to.
    ResultCounter::onStart();
    Log::write("$");
}

void JobMoneyBonus::describe(ComponentType<JobMoneyBonus>& t) {
    describeFields(t);
}

void GoodDamageCharges::describe(ComponentType<GoodDamageCharges>& t) {
    describeFields(t);
}

std::string GoodDamageCharges::shown() const {
    // Only the text drops the sign; _rewards stays negative.
    return "$" + NumberText::of(std::fabs(_rewards));
}

void TrafficViolationCharges::describe(ComponentType<TrafficViolationCharges>& t) {
    describeFields(t);
}

void TotalRevenueBonus::describe(ComponentType<TotalRevenueBonus>& t) {
    describeFields(t);
}

void TotalRevenueBonus::onStart() {
    ResultCounter::onStart();
    Log::write("任务胜利/失败");
    Log::write("$");
    if (AdEmpty::Instance) AdEmpty::Instance->ADShowChaPing();
}

// Scaled frame time: the count stands still while the game is frozen.
float TotalRevenueBonus::stepTowards(float rewards, float /*target*/) const {
    // A 0.0167 s frame adds floor(150.3) = 150. Towards 200 the figure goes 150, 300, then onFrame
    // settles it at 200.
    return rewards + static_cast<float>(std::floor(static_cast<double>(GameClock::deltaTime()) * kPerSecond));
}

void ExperiencePts::describe(ComponentType<ExperiencePts>& t) {
    describeFields(t);
}

void ExperiencePts::onCreate() {
    SettingsStore& store = Settings::store();
    // Written only when absent, so a stored level survives.
    if (!store.hasKey(stored::CurLvl)) store.setInt(stored::CurLvl, 0);
    _thistext = getRef<Label>();
}
