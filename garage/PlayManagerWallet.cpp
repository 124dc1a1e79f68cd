// The central controller: the gold wallet.
#include "core/PlayManager.h"

void PlayManager::GetGold() {}

void PlayManager::SetGold() {}

void PlayManager::GetMoreGold(int /*money*/) {}

void PlayManager::AddGold() {}

void PlayManager::PromptToStore() {}
