// The central controller: speed, distance and fuel readouts and speeding fines.
#include "core/PlayManager.h"

#include "core/StoredKeys.h"
#include "jobs/NewGameManager.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <string_view>

namespace {

// Scene units to the readout: 250 units make a kilometre; closer than that, a unit counts a
// quarter metre. Both work on whole units only.
constexpr float kUnitsPerKm = 250.0f;
constexpr float kMetresPerUnit = 0.25f;

// Above this speed (km/h) a running job is fined, once per spell of speeding.
constexpr float kFineSpeed = 100.0f;
constexpr int kFine = 100;

// A readout drops its fraction with halves to the even neighbour.
std::string rounded(double v) {
    return NumberText::of(NumberText::roundHalfEven(v));
}

} // namespace

void PlayManager::GetDistance() {
    if (MissionActive) {
        // Without a job record or a truck there is nothing to measure; the readout keeps its text.
        const Missions* job = NewGameManager::instance ? NewGameManager::instance->activeJob() : nullptr;
        if (job && playerIns) {
            const float d = glm::distance(playerIns->position(), job->_dropPoint);
            const float whole = std::trunc(d);
            if (d >= kUnitsPerKm) {
                NewDistace = whole / kUnitsPerKm;
                DistaceText->setText(rounded(NewDistace) + " km");
            } else {
                NewDistace = whole * kMetresPerUnit;
                DistaceText->setText(rounded(NewDistace) + " m");
            }
        }
    }
    SpeedText->setText(rounded(speed) + " Km/h");
}

// The gauge counts the job's seconds up to its allowance; the slider keeps the value in range.
void PlayManager::GetFuel() {
    if (!MissionActive) return;
    if (FuelSlider->value() <= FuelSlider->maxValue())
        FuelSlider->setValue(FuelSlider->value() + GameClock::deltaTime());
    else
        FuelSlider->setValue(FuelSlider->maxValue());
}

void PlayManager::GetSpeedFine() {
    if (!MissionActive) return;
    if (speed > kFineSpeed) {
        // The panel up means this spell is handled. Something else may have hidden it (any layout
        // change does); the flag still set shows it again without a second charge.
        if (FinePanel->activeSelf()) return;
        if (!SpeedLimitFifty && !SpeedLimitEighty) {
            CurruntFine = static_cast<float>(kFine);
            Gold = Gold < kFine ? 0 : Gold - kFine;
            Settings::store().setInt(stored::MyMoney, Gold);
        }
        SpeedLimitFifty = true;
        SpeedLimitEighty = false;
        FinePanel->setActive(true);
        SpeedFineText->setText("Regular speed limit = " + NumberText::of(InCityLimit) +
                               " KMPH\nTotal Fine = " + NumberText::of(CurruntFine) + " $");
    } else {
        SpeedLimitFifty = false;
        SpeedLimitEighty = false;
        FinePanel->setActive(false);
        // Runs every frame without a job: the text is built only when it is not already showing.
        static constexpr std::string_view kNoMission = "No Mission Active Now";
        if (SpeedFineText->text != kNoMission) SpeedFineText->setText(std::string(kNoMission));
    }
}

// The speed, distance and fine readouts and the speed limits they judge by.
void PlayManager::describeReadouts(ComponentType<PlayManager>& t) {
    t.field("DistaceText", &PlayManager::DistaceText)
        .field("SpeedText", &PlayManager::SpeedText)
        .field("NewDistace", &PlayManager::NewDistace)
        .field("SpeedFineText", &PlayManager::SpeedFineText)
        .field("InCityLimit", &PlayManager::InCityLimit)
        .field("OutCityLimit", &PlayManager::OutCityLimit)
        .field("CurruntFine", &PlayManager::CurruntFine)
        .field("SpeedLimitFifty", &PlayManager::SpeedLimitFifty)
        .field("SpeedLimitEighty", &PlayManager::SpeedLimitEighty)
        .op("GetDistance", &PlayManager::GetDistance)
        .op("GetFuel", &PlayManager::GetFuel)
        .op("GetSpeedFine", &PlayManager::GetSpeedFine);
}
