/*
 * Holds one process-wide store pointer without owning it; whoever installs a store must keep it
 * alive while installed.
 */
#include "platform/Settings.h"

#include <stdexcept>

namespace {
SettingsStore* g_store = nullptr;
}

SettingsStore& Settings::store() {
    if (!g_store) throw std::logic_error("no settings store is installed");
    return *g_store;
}
bool Settings::installed() {
    return g_store != nullptr;
}
void Settings::install(SettingsStore* store) {
    g_store = store;
}
