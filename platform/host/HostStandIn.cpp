#include "platform/host/HostStandIn.h"

#include "platform/GameClock.h"
#include "platform/Log.h"
#include "platform/host/AndroidBridge.h"
#include "platform/host/HostError.h"

#include <cmath>
#include <stdexcept>

namespace {
// Unscaled time is a sum of frame times; a report due exactly on a frame must not slip a frame.
constexpr double kTimeSlack = 1e-6;
} // namespace

HostStandIn::HostStandIn(Runtime& runtime, HostConfig config) : runtime_(runtime) {
    setConfig(std::move(config));
    statics_["isTestAd"] = "false";
}

HostStandIn::~HostStandIn() {
    if (AndroidBridge::installed() && &AndroidBridge::currentActivity() == this)
        AndroidBridge::install(nullptr);
}

namespace {
void checkDelay(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0)
        throw std::invalid_argument("the host's answer delay must be zero or more seconds");
}
} // namespace

void HostStandIn::setConfig(HostConfig config) {
    // Checked first: a refused configuration leaves the one in force untouched.
    checkDelay(config.delaySeconds);
    config_ = std::move(config);
}

void HostStandIn::setDelay(double seconds) {
    checkDelay(seconds);
    config_.delaySeconds = seconds;
}

void HostStandIn::setStaticString(std::string field, std::string value) {
    statics_[std::move(field)] = std::move(value);
}

void HostStandIn::call(std::string_view method, const std::optional<std::string>& argument) {
    Log::write("host: " + std::string(method) + (argument ? "(\"" + *argument + "\")" : "()"));
    auto it = counts_.find(method);
    if (it == counts_.end()) it = counts_.emplace(std::string(method), 0).first;
    ++it->second;

    if (method != kRewardedAdvert) return;
    if (config_.askPlayer) {
        ++openAdverts_;
        return;
    }
    if (config_.answer == HostAnswer::None) return;
    std::string report = config_.answer == HostAnswer::Reward ? "Reward" : "fail";
    pending_.push_back({GameClock::unscaledTime() + config_.delaySeconds, std::move(report)});
}

std::string HostStandIn::getStaticString(std::string_view field) {
    auto it = statics_.find(field);
    if (it == statics_.end()) throw HostError("the host has no static string '" + std::string(field) + "'");
    return it->second;
}

bool HostStandIn::answerAdvert(bool watched) {
    if (openAdverts_ == 0) return false;
    --openAdverts_;
    Log::write(std::string("host: the player ") + (watched ? "watched" : "closed") + " the advert");
    pending_.push_back({GameClock::unscaledTime(), watched ? "Reward" : "fail"});
    return true;
}

int HostStandIn::callCount(std::string_view method) const {
    auto it = counts_.find(method);
    return it == counts_.end() ? 0 : it->second;
}

void HostStandIn::send(std::string objectName, std::string operation, std::optional<std::string> argument) {
    runtime_.postHostMessage(std::move(objectName), std::move(operation), std::move(argument));
}

void HostStandIn::guiBegin() {
    const double now = GameClock::unscaledTime();
    // Reports go out in the order the adverts were asked for; a later one never overtakes.
    while (!pending_.empty() && pending_.front().due <= now + kTimeSlack) {
        PendingAnswer answer = std::move(pending_.front());
        pending_.erase(pending_.begin());
        Log::write("host: " + config_.gameObject + "." + std::string(kRewardReport) + "(\"" + answer.report +
                   "\")");
        send(config_.gameObject, std::string(kRewardReport), answer.report);
    }
}

HostStandIn& installHostStandIn(Runtime& runtime, HostConfig config) {
    if (HostStandIn* existing = runtime.system<HostStandIn>()) {
        existing->setConfig(std::move(config));
        AndroidBridge::install(existing);
        return *existing;
    }
    auto owned = std::make_unique<HostStandIn>(runtime, std::move(config));
    HostStandIn& standIn = *owned;
    runtime.addSystem(std::move(owned));
    AndroidBridge::install(&standIn);
    return standIn;
}
