/*
 * Registers the test components and picks one recorder's lines out of the shared call log.
 */
#include "Recorder.h"

REGISTER_COMPONENT(Recorder);
REGISTER_COMPONENT(EarlyRecorder);
REGISTER_COMPONENT(Holder);

std::vector<std::string> CallLog::of(const std::string& who) {
    std::vector<std::string> out;
    // The colon belongs to the match, so asking for A skips lines of AB.
    for (auto& l : lines())
        if (l.rfind(who + ":", 0) == 0) out.push_back(l.substr(who.size() + 1));
    return out;
}
