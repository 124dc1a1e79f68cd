// The script commands of the desktop host stand-in: `host answer Reward|fail|none [after <s>]`
// sets how it reports rewarded adverts, `expect host "<method>" <op> <n>` checks how often the
// game called a host method.
#pragma once
#include "app/script/ScriptHost.h"

class HostStandIn;

class ScriptHostStandIn : public ScriptHostHooks {
public:
    explicit ScriptHostStandIn(HostStandIn& host) : host_(host) {}
    void checkAnswer(const std::vector<ScriptToken>& words) const override;
    void checkExpect(const std::vector<ScriptToken>& words) const override;
    void answer(const std::vector<ScriptToken>& words) override;
    std::optional<std::string> expect(const std::vector<ScriptToken>& words) override;

private:
    HostStandIn& host_;
};
