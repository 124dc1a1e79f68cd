// The central controller: what the passenger and camera components find on it.
#include "core/PlayManager.h"

// The passenger seats and boarding panel, and the camera lists the views switch between.
void PlayManager::describePassengers(ComponentType<PlayManager>& t) {
    t.field("PassangerNum", &PlayManager::PassangerNum)
        .field("PassangerBoardPanel", &PlayManager::PassangerBoardPanel)
        .field("T1", &PlayManager::T1)
        .field("T2", &PlayManager::T2)
        .field("T3", &PlayManager::T3)
        .field("T4", &PlayManager::T4);
}
