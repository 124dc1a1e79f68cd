// The central controller's registration: every designer field and every operation the scenes,
// the host and scripts may call by name.
#include "core/PlayManager.h"

REGISTER_COMPONENT(PlayManager);

// Each subsystem file registers the fields and operations its own code uses.
void PlayManager::describe(ComponentType<PlayManager>& t) {
    describeStartUp(t);
    describeScenes(t);
    describeWallet(t);
    describeTrucks(t);
    describeTrailers(t);
    describeJobs(t);
    describeResult(t);
    describeControls(t);
    describeReadouts(t);
    describePassengers(t);
    describeProfile(t);
}
