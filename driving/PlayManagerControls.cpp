// The central controller: gear, lights, indicators, handbrake, horn and steering modes.
#include "core/PlayManager.h"

void PlayManager::GearChange() {}

void PlayManager::HeadLightON() {}

void PlayManager::TurnLeft() {}

void PlayManager::TurnRight() {}

void PlayManager::TurnBothOn() {}

TimedRoutine PlayManager::IndecatorOn() {
    co_return;
}

void PlayManager::HandBreackButton() {}

void PlayManager::HornPlay() {}

void PlayManager::CheckControls() {}

void PlayManager::CheckCamView() {}

void PlayManager::StartCameraUI() {}
