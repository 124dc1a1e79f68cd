/*
 * Forwards calls by name to one installed activity, held as a plain pointer without ownership.
 * Each forward goes through currentActivity, where a missing host raises HostError.
 */
#include "platform/host/AndroidBridge.h"

namespace {
HostActivity* g_activity = nullptr;
}

void AndroidBridge::install(HostActivity* activity) {
    g_activity = activity;
}

bool AndroidBridge::installed() {
    return g_activity != nullptr;
}

HostActivity& AndroidBridge::currentActivity() {
    if (!g_activity) throw HostError("no host application is attached");
    return *g_activity;
}

void AndroidBridge::call(std::string_view method) {
    // nullopt keeps "no argument" distinct from an empty string.
    currentActivity().call(method, std::nullopt);
}

void AndroidBridge::call(std::string_view method, std::string argument) {
    currentActivity().call(method, std::move(argument));
}

std::string AndroidBridge::getStaticString(std::string_view field) {
    return currentActivity().getStaticString(field);
}
