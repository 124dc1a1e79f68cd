// The central controller: the goods-damage figure of a result.
#include "core/PlayManager.h"
#include "jobs/GoodsFigure.h"
#include "jobs/NewGameManager.h"

// With no active job in the catalogue there is no delivery to judge, so nothing changes.
void PlayManager::GetDamageFine() {
    const NewGameManager* manager = NewGameManager::instance.get();
    const Missions* job = manager ? manager->activeJob() : nullptr;
    if (!job || !GoodsDamageSlider) return;
    GoodsDamage = goodsfigure::figure(job->_cashPoints, GoodsDamageSlider->value());
    if (GoodsDamage == 0.0f) goodsfigure::countCarefulDelivery(Settings::store());
}

// The result sheet's labels and figures.
void PlayManager::describeResult(ComponentType<PlayManager>& t) {
    t.field("MissionRoadText", &PlayManager::MissionRoadText)
        .field("TravelPassangerText", &PlayManager::TravelPassangerText)
        .field("xp", &PlayManager::xp)
        .field("GoodsDamage", &PlayManager::GoodsDamage)
        .op("GetDamageFine", &PlayManager::GetDamageFine);
}
