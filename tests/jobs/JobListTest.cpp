// The job list: the controller's rows for the current city and the five job buttons with their
// lock states, taps and the accept button they enable.
#include "JobFlowFixture.h"
#include "jobs/MissionButtonScript.h"
#include "platform/ui/ImageView.h"

namespace {

class JobListTest : public JobFlowTest {
public:
    std::string path(int b) { return "JobList/Button" + std::to_string(b); }
    MissionButtonScript& button(int b) { return component<MissionButtonScript>(path(b)); }
    ButtonView& view(int b) { return component<ButtonView>(path(b)); }
    ImageView& image(int b, const char* child) { return component<ImageView>(path(b) + "/" + child); }
    bool overlay(int b) { return active(path(b) + "/Overlay"); }
    std::string title(int b) { return text(path(b) + "/Title"); }
    std::string price(int b) { return text(path(b) + "/Cost"); }
    std::vector<std::string> details() {
        return {text("Details/Destination"), text("Details/Product"), text("Details/distance"),
                text("Details/timetex")};
    }
    // The buttons' first evaluation comes half a second after they start.
    void evaluated() { run(0.6); }
};

} // namespace

TEST_F(JobListTest, JobStatusFillsTheRowsOfTheCurrentCity) {
    jobs()._currentCityNo = 1;
    pm().JobStatus();
    EXPECT_EQ(pm().CityName, "East");
    EXPECT_EQ(text("UI/JobPanel/City"), "East - 站");
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        const std::string row = "UI/JobPanel/Row" + std::to_string(r) + "/";
        const std::string n = std::to_string(r);
        EXPECT_EQ(text(row + "Company"), "Town1" + n);
        EXPECT_EQ(text(row + "Name"), "City1");
        EXPECT_EQ(text(row + "Type"), "Type1" + n);
        EXPECT_EQ(text(row + "TypeName"), "Town1" + n);
        EXPECT_EQ(text(row + "Dest"), std::to_string(r + 1) + " km");
        EXPECT_EQ(text(row + "Time"), std::to_string(r + 2) + " min");
        EXPECT_EQ(component<ImageView>(row + "Trailer").picture.name, "trailer" + std::to_string(r % 3));
    }
    // The money keeps its fraction; a whole amount has no decimal point.
    EXPECT_EQ(text("UI/JobPanel/Row2/Cost"), "$12.5");
    EXPECT_EQ(text("UI/JobPanel/Row4/Cost"), "$2400");
}

TEST_F(JobListTest, JobStatusSkipsWhatTheCatalogueLacks) {
    jobs()._gmMissionsLevels[3]._missions.resize(2);
    jobs()._currentCityNo = 3;
    pm().JobStatus();
    EXPECT_EQ(text("UI/JobPanel/Row1/Cost"), "$4100");
    EXPECT_EQ(text("UI/JobPanel/Row2/Cost"), "");
    EXPECT_EQ(text("UI/JobPanel/City"), "West - 站");
    jobs()._currentCityNo = 7;
    pm().JobStatus();
    EXPECT_EQ(text("UI/JobPanel/City"), "West - 站");
}

TEST_F(JobListTest, LockStateFollowsThePresenceOfTheKey) {
    // Before the first evaluation every button shows the lock picture and nothing is selectable.
    for (int b = 0; b < 5; ++b) {
        EXPECT_EQ(image(b, "LockImg").picture.name, "lock");
        EXPECT_TRUE(image(b, "LockImg").enabled());
        EXPECT_FALSE(image(b, "SelectImg").enabled());
        EXPECT_FALSE(button(b).clickableTrue);
    }
    store().setInt("100", 0); // presence decides, not the value
    store().setInt("102", 1);
    evaluated();
    for (int b = 0; b < 5; ++b) {
        SCOPED_TRACE(b);
        const bool open = b == 0 || b == 2;
        EXPECT_TRUE(button(b).clickableTrue);
        EXPECT_EQ(overlay(b), !open);
        EXPECT_EQ(view(b).interactable, open);
        EXPECT_EQ(image(b, "LockImg").picture.name, open ? "unlock" : "lock");
        EXPECT_FALSE(image(b, "LockImg").enabled());
        EXPECT_TRUE(image(b, "SelectImg").enabled());
        EXPECT_EQ(title(b), "Title c0j" + std::to_string(b));
        EXPECT_EQ(price(b), std::to_string(1000 + 100 * b));
    }
}

TEST_F(JobListTest, ATapBeforeTheFirstEvaluationDoesNotSelect) {
    jobs()._currentCityNo = 2;
    jobs()._currMissionIndex = 4;
    ASSERT_TRUE(view(1).click());
    EXPECT_EQ(jobs()._currMissionIndex, 4);
    EXPECT_EQ(details(), std::vector<std::string>(4, ""));
    EXPECT_FALSE(acceptButton().interactable);
    EXPECT_EQ(title(1), "Title c2j1");
    EXPECT_EQ(price(1), "3100");
}

TEST_F(JobListTest, TappingAnOpenJobMakesItTheActiveJob) {
    store().setInt("100", 1);
    store().setInt("101", 1);
    store().setInt("103", 1);
    evaluated();
    // The player drove on to city 2 since the list was evaluated.
    jobs()._currentCityNo = 2;
    ASSERT_TRUE(view(1).click());
    EXPECT_EQ(details(), (std::vector<std::string>{"Dest c2j1", "Goods c2j1", "Dist c2j1", "Time c2j1"}));
    EXPECT_EQ(jobs()._currMissionIndex, 1);
    EXPECT_EQ(jobs()._currentCityNo, 2);
    EXPECT_EQ(title(1), "Title c2j1");
    EXPECT_EQ(price(1), "3100");
    EXPECT_TRUE(acceptButton().interactable);

    ASSERT_TRUE(view(3).click());
    EXPECT_EQ(jobs()._currMissionIndex, 3);
    EXPECT_EQ(details()[0], "Dest c2j3");
    EXPECT_TRUE(acceptButton().interactable);

    // A locked job cannot be tapped.
    EXPECT_FALSE(view(4).click());
    EXPECT_EQ(jobs()._currMissionIndex, 3);
    EXPECT_EQ(details()[0], "Dest c2j3");
}

// The job list prompt writes the new city's unlock numbers into the buttons and re-evaluates them
// when the truck stops at another city's board: titles, prices and lock states must all be that
// city's, not those of the city the buttons showed before.
TEST_F(JobListTest, ReEvaluationShowsTheCurrentCitysJobs) {
    evaluated();
    ASSERT_EQ(title(0), "Title c0j0");
    jobs()._currentCityNo = 3;
    store().setInt("131", 1);
    for (int b = 0; b < 5; ++b) {
        button(b).missionkey = static_cast<float>(jobs().job(3, b)->_keyIndex);
        button(b).LockUnlockMission();
    }
    for (int b = 0; b < 5; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(button(b)._currentCity, 3);
        EXPECT_EQ(title(b), "Title c3j" + std::to_string(b));
        EXPECT_EQ(price(b), std::to_string(4000 + 100 * b));
        EXPECT_EQ(view(b).interactable, b == 1);
    }
}
