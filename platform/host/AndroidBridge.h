// The game's way to the host application: call a host method by name with an optional argument and
// read a host string. The calls go to the activity installed here; with none installed every call
// raises HostError, as a missing host does on a phone. Game thread only.
#pragma once
#include "platform/host/HostActivity.h"
#include "platform/host/HostError.h"

#include <string>
#include <string_view>

class AndroidBridge {
public:
    // Not owned; null uninstalls. The activity uninstalls itself before it goes.
    static void install(HostActivity* activity);
    static bool installed();
    // The activity calls go to; throws HostError when none is installed.
    static HostActivity& currentActivity();

    static void call(std::string_view method);
    static void call(std::string_view method, std::string argument);
    static std::string getStaticString(std::string_view field);
};
