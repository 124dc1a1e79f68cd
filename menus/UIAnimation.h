// The menu page transitions of every scene: pages come in by playing their tweens forwards and go
// out by playing them backwards, the matching PlayManager panels switch with them, and screenNum
// remembers the page showing so closing the exit page can bring it back. Also the Back key, the
// exit page with its random background and the pause the settings page causes while driving.
//
// Scene fields: AdmoveRemove (true), FadePanel, FadePanelReverce, InfoPanel, FadeSettingPanel
// (tweens), HomePage, Store, SettingsPage, CityMap, JobPage, JobCompletePage, ExitMenu (tween
// lists), screenNum (0), ExitActive (false), BgImg1..3 (the exit backgrounds), rang (0).
// The tweens and elements are scene data and must be present; an empty list does nothing.
#pragma once
#include "menus/PageTweens.h"
#include "platform/Platform.h"

#include <string_view>

class PlayManager;

class UIAnimation : public Component {
public:
    static inline Ref<UIAnimation> instance;

    bool AdmoveRemove = true;
    Ref<TweenAnimation> FadePanel;
    Ref<TweenAnimation> FadePanelReverce; // the camera start show's second fade
    TweenList Store;
    TweenList HomePage;
    Ref<TweenAnimation> InfoPanel;
    TweenList SettingsPage;
    Ref<TweenAnimation> FadeSettingPanel; // the backdrop of the settings, store and exit pages
    TweenList CityMap;
    TweenList JobPage;
    TweenList JobCompletePage;
    TweenList ExitMenu;
    // 0 home, 1 store, 2 settings, 3 city map, 4 job offer, 5 job result.
    int screenNum = 0;
    bool ExitActive = false;
    Ref<SceneObject> BgImg1, BgImg2, BgImg3;
    int rang = 0; // the exit background last drawn, 1 to 3

    void HomeToPage();
    void PageToHome();
    void GarageToSettings();
    void SettingsToGarage();
    void GarageToStore();
    void StoreToGarage();
    void GarageToCityMap();
    void CityMapToGarage();
    void MapToGarage();
    void GameToJobPage();
    void JobPageToGame();
    void CompleteJob();
    void CompleteToGame();
    void ExitOnButton();
    void Exit();
    void InfoActive();
    // The minimap shows exactly when Active is false.
    void miniMapActive(bool Active);
    // Time scale 0 becomes 1, any other becomes 0.
    void OnCompletePause();
    void DoReset();

    static void describe(ComponentType<UIAnimation>& t);

protected:
    void onCreate() override;
    void onStart() override;
    void onLateFrame() override;

private:
    static bool inScene(std::string_view name);
    static bool inNamedScene(); // "PlayOne", "garage" or "Home"
    static PlayManager& manager();
    void backKey();
    void bringInSettingsFade();
    // The city map's way out, shared by the return to the home page and to the store.
    void leaveCityMap();
    // While driving, a backdrop with a completion action holds the game still behind it.
    void holdForSettingsFade();
    void steeringFromControls();
};
