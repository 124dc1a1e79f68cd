// The start show: when it runs, its timeline over the start city's viewpoints, what it leaves
// shown, and the hand-over to the player at its end.
#include "CamFixture.h"

#include "platform/camera/VehicleSwitcher.h"

#include <vector>

namespace {

class StartShowTest : public CamTest {
protected:
    VehicleSwitcher& switcher() { return *obj("CameraRig").get<VehicleSwitcher>(); }
    // Runs the show to the step where the count leaves 1 and says when that was.
    double showLength() {
        while (pm().CameraCount == 1 && sinceStart() < 60.0)
            frame();
        return sinceStart();
    }
};

} // namespace

TEST_F(StartShowTest, TheStoredPreviewDecidesWhetherTheShowRuns) {
    struct Case {
        const char* name;
        bool previewOn;
        std::optional<int> stored;
        bool show;
        std::optional<int> storedAfter;
        int showPreview;
    };
    const Case cases[] = {
        {"first drive", true, std::nullopt, true, 0, 0},
        {"entered from the menus", true, 1, true, 1, 1},
        {"retry or showroom", true, 0, false, 0, 0},
        {"show switched off, nothing stored", false, std::nullopt, false, std::nullopt, 1},
        {"show switched off, entered from the menus", false, 1, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().deleteAll();
        build(c.stored);
        cam().PreviewOn = c.previewOn;
        start();
        EXPECT_EQ(pm().CameraCount, c.show ? 1 : 0);
        EXPECT_EQ(store().hasKey("Preview") ? std::optional<int>(store().getInt("Preview")) : std::nullopt,
                  c.storedAfter);
        EXPECT_EQ(pm().ShowPreview, c.showPreview);
        EXPECT_EQ(chase().enabled(), !c.show);
        EXPECT_EQ(switcher().enabled(), !c.show);
    }
}

TEST_F(StartShowTest, LastsHalfASecondPlusThreeAndAHalfPerViewpoint) {
    struct Case {
        int city;
        double seconds; // 0.5 + 3.5 × (n − 1) + 3.5
    };
    for (Case c : {Case{2, 4.0}, Case{0, 11.0}, Case{1, 11.0}, Case{3, 7.5}, Case{7, 4.0}}) {
        SCOPED_TRACE("city " + std::to_string(c.city));
        store().deleteAll();
        store().setInt("SpawnPoint", c.city);
        load(1);
        EXPECT_EQ(pm().CameraCount, 1);
        EXPECT_DOUBLE_EQ(showLength(), c.seconds);
    }
}

TEST_F(StartShowTest, RunsWithEveryPanelHiddenAndHandsOverInTheFirstMarkerView) {
    store().setInt("SpawnPoint", 1);
    load(1);
    // It opens on the first list's first viewpoint, whatever the city, with the lens off the rig.
    EXPECT_TRUE(near(lens().position(), obj("Previews/A0").position()));
    EXPECT_EQ(lens().parent().get(), nullptr);
    EXPECT_FALSE(chase().enabled());
    EXPECT_FALSE(cam().orbitScript->enabled());
    EXPECT_TRUE(obj("UI/Fade").activeSelf());
    EXPECT_FALSE(obj("UI/PlayPanel").activeSelf());
    EXPECT_EQ(chase().distance, 18.0f); // the truck's follow settings
    EXPECT_EQ(chase().height, 6.0f);

    // The first cut comes after the opening, the hold and the fade pair.
    runToTime(3.75);
    EXPECT_TRUE(near(lens().position(), obj("Previews/A0").position()));
    EXPECT_FALSE(obj("Previews/A0").activeSelf()); // the first list is put away between cuts
    EXPECT_TRUE(obj("UI/FadeBack").activeSelf());
    runToTime(4.0);
    EXPECT_TRUE(near(lens().position(), obj("Previews/B1").position()));
    EXPECT_FALSE(obj("UI/PlayPanel").activeSelf());
    EXPECT_FALSE(switcher().enabled());
    EXPECT_EQ(pm().CameraCount, 1);

    runToTime(11.0);
    EXPECT_EQ(cam().cameraChangeCount, 3); // cockpit: 2 is passed over
    EXPECT_EQ(pm().CameraCount, 0);
    EXPECT_FLOAT_EQ(camera().fieldOfView, 60.0f);
    EXPECT_EQ(lens().parent().get(), &truck());
    EXPECT_TRUE(obj("UI/PlayPanel").activeSelf());
    EXPECT_TRUE(switcher().enabled());
    EXPECT_TRUE(cam().enabled());
    EXPECT_EQ(pm().playerIns.get(), &truck());
}

TEST_F(StartShowTest, OnlyTheFirstCitysViewpointsArePutAwayBetweenCuts) {
    struct Case {
        int city;
        std::vector<const char*> active, inactive;
    };
    const Case cases[] = {
        {0, {"Previews/A2"}, {"Previews/A0", "Previews/A1"}},
        {1, {"Previews/B1", "Previews/B2"}, {"Previews/A0", "Previews/A1", "Previews/A2", "Previews/B0"}},
        {2, {}, {"Previews/C0"}}, // one viewpoint: no cut, and the first list is never touched
        {3, {"Previews/D1"}, {"Previews/A0", "Previews/D0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("city " + std::to_string(c.city));
        store().deleteAll();
        store().setInt("SpawnPoint", c.city);
        load(1);
        runToTime(15.0);
        ASSERT_NE(pm().CameraCount, 1);
        for (const char* path : c.active)
            EXPECT_TRUE(obj(path).activeSelf()) << path;
        for (const char* path : c.inactive)
            EXPECT_FALSE(obj(path).activeSelf()) << path;
        if (c.city == 2) {
            EXPECT_TRUE(obj("Previews/A0").activeSelf());
        }
    }
}

TEST_F(StartShowTest, AMissingTargetIsLoggedAndTheTruckFoundByItsTag) {
    build(1);
    chase().target = {};
    start();
    EXPECT_TRUE(Log::contains("Target None"));
    EXPECT_EQ(cam().target.get(), &truck());
    EXPECT_EQ(chase().target.get(), &truck());
    EXPECT_EQ(pm().playerIns.get(), &truck());
    runToTime(11.0); // no city stored reads as the first
    EXPECT_EQ(cam().cameraChangeCount, 3);
}
