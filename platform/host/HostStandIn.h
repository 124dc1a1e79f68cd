// The desktop's stand-in for the phone's host application. It logs every call the game makes,
// counts them per method for checks, and answers a rewarded advert the way its HostConfig says:
// after the delay in unscaled time it posts the report back into the game as a host message, as
// the host app does. It is a runtime system, so it lives and dies with its Runtime, and while it
// lives it is the bridge's activity.
#pragma once
#include "platform/Runtime.h"
#include "platform/host/HostActivity.h"
#include "platform/host/HostConfig.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class HostStandIn : public RuntimeSystem, public HostActivity {
public:
    // The host methods and reports the stand-in plays out.
    static constexpr std::string_view kRewardedAdvert = "ADShowReward";
    static constexpr std::string_view kRewardReport = "ReceiveRewardFromAndroid";

    explicit HostStandIn(Runtime& runtime, HostConfig config = {});
    ~HostStandIn() override;

    // ---- the host side of the bridge ----
    void call(std::string_view method, const std::optional<std::string>& argument) override;
    std::string getStaticString(std::string_view field) override;

    // ---- configuration (`host answer ...`) ----
    const HostConfig& config() const { return config_; }
    void setConfig(HostConfig config);
    void setAnswer(HostAnswer answer) { config_.answer = answer; }
    // Throws std::invalid_argument for a negative or non-finite delay.
    void setDelay(double seconds);
    // The activity's static strings; "isTestAd" is "false" until set.
    void setStaticString(std::string field, std::string value);

    // ---- what the game asked (`expect host "<method>" <op> <n>`) ----
    int callCount(std::string_view method) const;
    void clearCounts() { counts_.clear(); }
    // Reports waiting for their delay to run out.
    size_t pendingAnswers() const { return pending_.size(); }

    // ---- the player's answer, while askPlayer is set (the window's advert overlay) ----
    // Adverts asked for and not yet answered, oldest first answered first.
    size_t openAdverts() const { return openAdverts_; }
    // Answers the oldest open advert: watched reports "Reward", closed reports "fail", both at the
    // next frame as a configured answer would. False when no advert is open.
    bool answerAdvert(bool watched);

    // ---- a call from the host into the game (`host send ...`), delivered at the next frame ----
    void send(std::string objectName, std::string operation, std::optional<std::string> argument = {});

private:
    struct PendingAnswer {
        double due; // unscaled time
        std::string report;
    };

    // The stand-in's advert screen belongs to the GUI pass, which runs every frame whatever the
    // time scale: due reports go out here and arrive at the start of the next frame.
    void guiBegin() override;

    Runtime& runtime_;
    HostConfig config_;
    std::map<std::string, int, std::less<>> counts_;
    std::map<std::string, std::string, std::less<>> statics_;
    std::vector<PendingAnswer> pending_;
    size_t openAdverts_ = 0;
};

// Adds a stand-in to the runtime and attaches it to the bridge; returns it for configuration.
HostStandIn& installHostStandIn(Runtime& runtime, HostConfig config = {});
