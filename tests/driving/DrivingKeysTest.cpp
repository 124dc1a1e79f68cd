// In the real driving scene the keys do what the panel's buttons do, and only while the panel
// shows them.
#include "menus/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "tests/core/CoreFixture.h"

namespace {

using coretest::CoreFixture;
using enum coretest::Scene;

TEST_F(CoreFixture, TheDrivingKeysPressThePanelsButtons) {
    load(PlayOne);
    runFor(3.0);
    pm().PanelSettings(1); // the driving panel, as after the start show
    frames(1);
    ASSERT_TRUE(pm().PlayPanel->activeInHierarchy());
    const bool forward = pm().GFI->activeSelf();
    Input::press("r");
    frames(2);
    EXPECT_NE(pm().GFI->activeSelf(), forward) << "the gear key changes gear";

    Input::press("q");
    frames(2);
    EXPECT_TRUE(pm().turnLeftOn) << "the indicator key switches the indicator";

    AudioSource* horn = pm().playerIns->getInChildren<AudioSource>();
    ASSERT_TRUE(horn);
    Input::press("h");
    frames(2);
    EXPECT_TRUE(pm().playerIns->get<SoundManager>()->Horn->isPlaying());

    // With the panel hidden (the job page is up) the same key does nothing.
    pm().PlayPanel->setActive(false);
    Input::press("r");
    frames(2);
    EXPECT_NE(pm().GFI->activeSelf(), forward) << "a hidden panel's button cannot be pressed by its key";
}

} // namespace
