// The central controller: start-up, panel layouts, per-frame work, tutorial, respawn and reset.
#include "core/PlayManager.h"

void PlayManager::PanelSettings(int /*Num*/) {}

void PlayManager::TutorialSetting(int /*num*/) {}

void PlayManager::SpawnOnStart() {}

void PlayManager::RetryTransform() {}

void PlayManager::PlayerUpdate() {}

void PlayManager::GetMapTartget() {}

void PlayManager::ResetSaveData() {}

void PlayManager::onCreate() { instance = self<PlayManager>(); }

void PlayManager::onStart() {}

void PlayManager::onFrame() {}

void PlayManager::onLateFrame() {}

bool PlayManager::inScene(std::string_view name) const { return SceneLoader::activeSceneName() == name; }
