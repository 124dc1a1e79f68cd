// What the three scene files must hold for the controller and the pages to work: the build list,
// the shared parts every scene carries, the lists that are indexed alike, and a binding behind
// every button a player can press.
#include "CoreFixture.h"

#include "garage/TruckConfig.h"
#include "menus/Sprite_Saver.h"
#include "services/AdEmpty.h"

using namespace coretest;
using ::testing::IsEmpty;

namespace {

class EachScene : public CoreFixture, public ::testing::WithParamInterface<Scene> {};

// Buttons whose work is wired in code or belongs to a later part of the game: the held driving
// controls (the vehicle reads the pointer itself), the job rows and their accept button, and the
// advert dialogs (the wrapper attaches its handlers when it first opens them).
bool boundInCode(const std::string& path) {
    for (const char* part :
         {"/Pedals/", "/Steering/", "/JobPanel/List/Row", "/JobPanel/Accept", "CustomCanvas/"})
        if (path.find(part) != std::string::npos) return true;
    return false;
}

} // namespace

TEST_F(CoreFixture, BuildListHoldsTheThreeScenes) {
    const auto& list = rt_->library().sceneList();
    ASSERT_EQ(list.size(), 3u);
    for (Scene s : {Garage, PlayOne, Home})
        EXPECT_EQ(list[static_cast<size_t>(s)].name, sceneName(s));
}

TEST_P(EachScene, StartsCleanAndRunsWithoutFaults) {
    load(GetParam());
    frames(180);
    EXPECT_EQ(SceneLoader::activeSceneName(), sceneName(GetParam()));
    EXPECT_THAT(faultLines(), IsEmpty());
}

TEST_P(EachScene, CarriesOneControllerPagesWrapperAndPictureHolder) {
    load(GetParam());
    EXPECT_EQ(findComponents<PlayManager>(true).size(), 1u);
    EXPECT_EQ(findComponents<UIAnimation>(true).size(), 1u);
    EXPECT_EQ(findComponents<AdEmpty>(true).size(), 1u);
    EXPECT_EQ(findComponents<Sprite_Saver>(true).size(), 1u);
}

TEST_P(EachScene, FillsEveryPanelTheLayoutsRoute) {
    load(GetParam());
    for (const std::string& name : routedPanels())
        EXPECT_NO_THROW(panel(name)) << name;
    for (const char* name : {"QualityPanel", "ExitPanel", "NoCoinPromptPanel", "LoadingScreen"})
        EXPECT_NO_THROW(panel(name)) << name;
    for (const char* name : {"EngineStart_UI", "HandBrake_UI"})
        EXPECT_NE(panel(name).get<ImageView>(), nullptr) << name;
    // The loading screen's first three children are its dots.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(pm().LoadingScreen->child(i)->name(), "Dot" + std::to_string(i));
}

TEST_P(EachScene, TruckListsAreIndexedAlike) {
    load(GetParam());
    size_t n = pm().playerTruck.size();
    EXPECT_GE(n, 4u);
    EXPECT_LE(n, 5u) << "only trucks 0 to 4 have a stored price";
    EXPECT_EQ(pm().TruckName.size(), n);
    EXPECT_EQ(pm().TruckPrice.size(), n);
    EXPECT_EQ(pm().TruckPrice.front(), 0) << "the first truck is the player's from the start";
    for (const Ref<SceneObject>& truck : pm().playerTruck) {
        ASSERT_TRUE(truck);
        EXPECT_EQ(truck->tag(), "Player");
    }
}

// A button nobody wired does nothing when pressed; every binding's target must exist.
TEST_P(EachScene, EveryButtonIsBound) {
    load(GetParam());
    for (ButtonView* button : findComponents<ButtonView>(true)) {
        std::string path = button->object().path();
        if (boundInCode(path)) continue;
        EXPECT_FALSE(button->onClick.empty()) << path;
        for (const OperationBinding& b : button->onClick)
            EXPECT_TRUE(b.target) << path << " -> " << b.operation;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, EachScene, ::testing::Values(Garage, PlayOne, Home),
                         [](const auto& info) { return std::string(sceneName(info.param)); });

TEST_F(CoreFixture, DrivingSceneIsInCargoModeWithACityEach) {
    load(PlayOne);
    EXPECT_FALSE(pm().CoachBusActive);
    EXPECT_EQ(pm().SpawnPoints.size(), 4u);
    EXPECT_EQ(pm().PickPoints.size(), 4u);
    EXPECT_EQ(pm().CurCityName.size(), 4u);
    EXPECT_EQ(pm().CourierCompany.size(), pm().CostText.size());
    EXPECT_EQ(pm().TrailerImage.size(), pm().CostText.size());
    // Only the selected truck is active, so the tag finds it.
    EXPECT_EQ(findWithTag("Player"), pm().playerTruck[static_cast<size_t>(pm().CurrentTruck)]);
}

TEST_F(CoreFixture, ShowroomRatingBarsHaveFiveSegmentsEach) {
    load(Home);
    auto* bars = obj("UI/Ratings").get<TruckConfig>();
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->speed.size(), 5u);
    EXPECT_EQ(bars->pickup.size(), 5u);
    EXPECT_EQ(bars->handling.size(), 5u);
}

// The advertising wrapper and the picture holder of the first scene outlive the others.
TEST_F(CoreFixture, FirstWrapperAndPictureHolderSurviveTheSceneChanges) {
    load(Garage);
    Ref<AdEmpty> wrapper = AdEmpty::Instance;
    ASSERT_TRUE(wrapper);
    for (Scene s : {PlayOne, Home, Garage}) {
        load(s);
        frames(2);
        EXPECT_EQ(AdEmpty::Instance, wrapper) << sceneName(s);
        EXPECT_EQ(findComponents<AdEmpty>(true).size(), 1u) << sceneName(s);
        EXPECT_EQ(findComponents<Sprite_Saver>(true).size(), 1u) << sceneName(s);
    }
}
