// The result page's counters, one type per figure so the scene and the job screens find each by
// its kind: time bonus, distance bonus, job money, goods damage, traffic charge, the total that
// counts up, and the experience display.
#pragma once
#include "jobs/ResultCounter.h"

class TotalTImeBonus : public ResultCounter {
public:
    static void describe(ComponentType<TotalTImeBonus>& t);
};

class DistanceBonus : public ResultCounter {
public:
    static void describe(ComponentType<DistanceBonus>& t);

protected:
    void onStart() override;
};

class JobMoneyBonus : public ResultCounter {
public:
    static void describe(ComponentType<JobMoneyBonus>& t);
};

// The goods figure is negative when damage lowers the pay; the line sits among the charges and
// shows its size only.
class GoodDamageCharges : public ResultCounter {
public:
    static void describe(ComponentType<GoodDamageCharges>& t);

protected:
    std::string shown() const override;
};

class TrafficViolationCharges : public ResultCounter {
public:
    static void describe(ComponentType<TrafficViolationCharges>& t);
};

// The total climbs in whole steps of game time so the player sees the pay add up.
class TotalRevenueBonus : public ResultCounter {
public:
    static constexpr double kPerSecond = 9000.0;

    static void describe(ComponentType<TotalRevenueBonus>& t);

protected:
    void onStart() override;
    float stepTowards(float rewards, float target) const override;
};

// Holds the experience figure's label; the completion writes the experience and level texts itself.
class ExperiencePts : public ResultCounter {
public:
    static void describe(ComponentType<ExperiencePts>& t);

protected:
    void onCreate() override;
    void onStart() override {}
    void onFrame() override {}
};
