#include "platform/host/HostConfig.h"

std::optional<HostAnswer> parseHostAnswer(std::string_view text) {
    if (text == "Reward") return HostAnswer::Reward;
    if (text == "fail") return HostAnswer::Fail;
    if (text == "none") return HostAnswer::None;
    return std::nullopt;
}

std::string_view hostAnswerText(HostAnswer answer) {
    switch (answer) {
    case HostAnswer::Reward:
        return "Reward";
    case HostAnswer::Fail:
        return "fail";
    case HostAnswer::None:
        return "none";
    }
    return "none";
}
