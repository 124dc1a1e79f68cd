// The central controller: scene changes, pause, loading dots, exit and quit.
#include "core/PlayManager.h"

void PlayManager::SceneTwo() {}

void PlayManager::Retry() {}

void PlayManager::SceneThree() {}

void PlayManager::PauseRetry() {}

void PlayManager::HomeCall() {}

void PlayManager::Levelcomp_HomeCall() {}

void PlayManager::GameContinue() {}

void PlayManager::ExitToGame() {}

void PlayManager::QuitGame() {}

void PlayManager::SceneOne() {}

TimedRoutine PlayManager::LoadingImage() {
    co_return;
}
