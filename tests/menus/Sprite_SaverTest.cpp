// The promotion-picture holder: whichever scene starts first, its holder is the one that lives on,
// keeps what was put into it, and the holders later scenes bring along remove themselves.
#include "tests/menus/MenuFixture.h"

#include "platform/SceneLibrary.h"

using namespace menutest;

// The parameter is the build index of the scene that is loaded first and so supplies the surviving
// holder.
class FirstHolder : public MenuFixture, public ::testing::WithParamInterface<int> {};

TEST_P(FirstHolder, SurvivesEveryLoadAndLaterOnesRemoveThemselves) {
    const int first = GetParam();
    load(first);
    ASSERT_TRUE(Sprite_Saver::_Instance);
    // The reference is kept to compare identity after each load. It turns false once its target is
    // destroyed, so it also shows whether the first holder is still alive.
    const Ref<Sprite_Saver> holder = Sprite_Saver::_Instance;
    EXPECT_TRUE(holder->object().survivesLoads());
    // As the exit page fills it.
    holder->s2 = Picture{"promo"};
    holder->s2Link = "https://example.invalid/two";

    // The round ends in the starting scene, whose own copy of the holder then arrives as a
    // latecomer.
    for (int next : {Garage, PlayOne, Home, Lobby, first}) {
        SCOPED_TRACE(std::string("then ") + sceneName(next));
        SceneLoader::loadScene(next);
        // Two frames let the requested load happen and the newcomer remove itself before the
        // holders are counted.
        frames(2);
        ASSERT_EQ(SceneLoader::activeSceneName(), sceneName(next));
        EXPECT_TRUE(holder);
        EXPECT_EQ(Sprite_Saver::_Instance, holder);
        EXPECT_EQ(rt_->findAll<Sprite_Saver>(true).size(), 1u);
        // The s1 values are never written in this test, so they come from the fixture's scene,
        // while s2 holds what was put in above. Both must outlast the loads.
        EXPECT_EQ(holder->s1, Picture{"promo"});
        EXPECT_EQ(holder->s1Link, "https://example.invalid/one");
        EXPECT_EQ(holder->s2, Picture{"promo"});
        EXPECT_EQ(holder->s2Link, "https://example.invalid/two");
    }
}
INSTANTIATE_TEST_SUITE_P(PictureHolder, FirstHolder, ::testing::Values(Garage, PlayOne, Home, Lobby),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string("starting_in_") + sceneName(info.param);
                         });

TEST_F(MenuFixture, HolderThatWasRemovedIsReplacedByTheNextScenesOne) {
    load(Garage);
    const Ref<Sprite_Saver> gone = Sprite_Saver::_Instance;
    ASSERT_TRUE(gone);
    // After this _Instance refers to a destroyed holder, which must not stop the next scene's
    // holder from taking its place.
    rt_->destroyNow(gone->objectRef());
    ASSERT_FALSE(gone);

    SceneLoader::loadScene(PlayOne);
    frames(2);
    ASSERT_TRUE(Sprite_Saver::_Instance);
    EXPECT_TRUE(Sprite_Saver::_Instance->object().survivesLoads());
    // A further load checks that the replacement is kept like a first holder and that Home's own
    // one goes.
    SceneLoader::loadScene(Home);
    frames(2);
    EXPECT_EQ(rt_->findAll<Sprite_Saver>(true).size(), 1u);
}

TEST_F(MenuFixture, GamePictureHolderPrefabCarriesAHolderThatSurvivesLoads) {
    // The prefab is read from the game's own data directory, not from the menu fixture the runtime
    // was booted on.
    SceneLibrary game(std::filesystem::path(HAULAGE_SOURCE_DIR) / "data");
    Ref<SceneObject> placed = rt_->instantiate(game.prefab("PictureHolder"));
    ASSERT_TRUE(placed);
    ASSERT_NE(placed->get<Sprite_Saver>(), nullptr);
    // No frame runs after instantiate, so the holder must claim _Instance and mark its object to
    // survive loads while it is being created.
    EXPECT_EQ(Sprite_Saver::_Instance.get(), placed->get<Sprite_Saver>());
    EXPECT_TRUE(placed->survivesLoads());
}
