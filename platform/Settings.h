// Where the game's components find the settings store of this run. The program opens the store
// once at start-up and installs it here; tests install their own.
#pragma once

class SettingsStore;

namespace Settings {
// The installed store; throws std::logic_error if none is installed.
SettingsStore& store();
bool installed();
void install(SettingsStore* store);
} // namespace Settings
