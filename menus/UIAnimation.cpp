/*
 * Moves the player between pages by playing each page's tween list and switching the panels that
 * PlayManager holds. The scene name picks the variant: in PlayOne, the driving scene, opening or
 * closing settings also touches the time scale, the minimap and the pause panel. Several
 * transitions begin with DoReset, which hides panels and restarts tweens, so whatever a page needs
 * visible has to be switched on after it. screenNum records the page opened last: 0 home, 1 store,
 * 2 settings, 3 city map, 4 job, 5 job complete. The Back key enters through onLateFrame and ends
 * in the same shared steps.
 */
#include "menus/UIAnimation.h"
#include "platform/input/Actions.h"

#include "core/PlayManager.h"
#include "core/StoredKeys.h"
#include "services/AdEmpty.h"

#include <string>

REGISTER_COMPONENT(UIAnimation);

using namespace pagetweens;

void UIAnimation::describe(ComponentType<UIAnimation>& t) {
    t.staticField("instance", &UIAnimation::instance)
        .field("AdmoveRemove", &UIAnimation::AdmoveRemove)
        .field("FadePanel", &UIAnimation::FadePanel)
        .field("FadePanelReverce", &UIAnimation::FadePanelReverce)
        .field("Store", &UIAnimation::Store)
        .field("HomePage", &UIAnimation::HomePage)
        .field("InfoPanel", &UIAnimation::InfoPanel)
        .field("SettingsPage", &UIAnimation::SettingsPage)
        .field("FadeSettingPanel", &UIAnimation::FadeSettingPanel)
        .field("CityMap", &UIAnimation::CityMap)
        .field("JobPage", &UIAnimation::JobPage)
        .field("JobCompletePage", &UIAnimation::JobCompletePage)
        .field("ExitMenu", &UIAnimation::ExitMenu)
        .field("screenNum", &UIAnimation::screenNum)
        .field("ExitActive", &UIAnimation::ExitActive)
        .field("BgImg1", &UIAnimation::BgImg1)
        .field("BgImg2", &UIAnimation::BgImg2)
        .field("BgImg3", &UIAnimation::BgImg3)
        .field("rang", &UIAnimation::rang)
        .op("HomeToPage", &UIAnimation::HomeToPage)
        .op("PageToHome", &UIAnimation::PageToHome)
        .op("GarageToSettings", &UIAnimation::GarageToSettings)
        .op("SettingsToGarage", &UIAnimation::SettingsToGarage)
        .op("GarageToStore", &UIAnimation::GarageToStore)
        .op("StoreToGarage", &UIAnimation::StoreToGarage)
        .op("GarageToCityMap", &UIAnimation::GarageToCityMap)
        .op("CityMapToGarage", &UIAnimation::CityMapToGarage)
        .op("MapToGarage", &UIAnimation::MapToGarage)
        .op("GameToJobPage", &UIAnimation::GameToJobPage)
        .op("JobPageToGame", &UIAnimation::JobPageToGame)
        .op("CompleteJob", &UIAnimation::CompleteJob)
        .op("CompleteToGame", &UIAnimation::CompleteToGame)
        .op("ExitOnButton", &UIAnimation::ExitOnButton)
        .op("Exit", &UIAnimation::Exit)
        .op("InfoActive", &UIAnimation::InfoActive)
        .op("miniMapActive", &UIAnimation::miniMapActive)
        .op("OnCompletePause", &UIAnimation::OnCompletePause)
        .op("DoReset", &UIAnimation::DoReset);
}

// ---------------------------------------------------------------- helpers

bool UIAnimation::inScene(std::string_view name) {
    return SceneLoader::activeSceneName() == name;
}

// The three scenes whose home page plays in at start; in other scenes onStart plays only the fade.
bool UIAnimation::inNamedScene() {
    return inScene("PlayOne") || inScene("garage") || inScene("Home");
}

// Precondition: a PlayManager exists. The handle is dereferenced unchecked, so a transition that
// calls this cannot be used in a scene without one.
PlayManager& UIAnimation::manager() {
    return *PlayManager::instance;
}

void UIAnimation::bringInSettingsFade() {
    showElement(FadeSettingPanel);
    FadeSettingPanel->PlayForward();
}

// Stops game time only in PlayOne, and only when the fade has a completion action. It sets 0
// outright, so backKey calls it last: GarageToSettings ends with a flip that can leave the scale
// at either 0 or 1.
void UIAnimation::holdForSettingsFade() {
    if (FadeSettingPanel->hasCompletionAction && inScene("PlayOne")) {
        GameClock::setTimeScale(0.0f);
        Log::write("unknown read");
    }
}

// Only ever turns steering on. With any stored value other than 1, SteeringGet keeps what it had,
// which is false after CompleteJob.
void UIAnimation::steeringFromControls() {
    if (Settings::store().getInt(stored::ControlsSet) == 1) manager().SteeringGet = true;
}

// ---------------------------------------------------------------- lifecycle

void UIAnimation::onCreate() {
    // Assigned without looking at the old value, so the handle names whichever UIAnimation was
    // created last.
    instance = self<UIAnimation>();
}

void UIAnimation::onStart() {
    FadePanel->PlayForward();
    if (inNamedScene()) HomeToPage();
}

// After all per-frame work, so the page the frame opened is what the key sees. A held key repeats.
void UIAnimation::onLateFrame() {
    if (Actions::held(Action::Back)) backKey();
}

void UIAnimation::backKey() {
    PlayManager& pm = manager();
    // Stops a held key from reopening the exit page: in the garage the first frame switches
    // ExitPanel on and the following frames return here.
    if (pm.ExitPanel->activeInHierarchy()) return;
    if (inScene("PlayOne")) {
        // Settings open only if they are not showing yet, so a held key does not reset and reopen
        // them in each frame. The fade and exit elements below still play either way.
        if (!pm.SettingPanel->activeInHierarchy()) {
            DoReset();
            GarageToSettings();
        }
    } else if (inScene("Home")) {
        // The showroom has no exit page of its own: only the backdrop and the exit elements.
    } else {
        // Without AdmoveRemove the current page is left as it stands behind the exit page.
        if (AdmoveRemove) DoReset();
        if (!pm.ExitPanel->activeInHierarchy()) pm.ExitPanel->setActive(true);
    }
    bringInSettingsFade();
    bringIn(ExitMenu);
    holdForSettingsFade();
}

// ---------------------------------------------------------------- shared steps

void UIAnimation::DoReset() {
    // The panels go first, then the six page lists restart. ExitMenu, InfoPanel and the two fades
    // are not in the reset, so callers handle those themselves.
    manager().PanelSettings(PanelLayout::HideAll);
    restart(HomePage);
    restart(Store);
    restart(SettingsPage);
    restart(CityMap);
    restart(JobPage);
    restart(JobCompletePage);
}

void UIAnimation::miniMapActive(bool Active) {
    // The argument is inverted: true hides the minimap and false shows it.
    manager().MiniMap->setActive(!Active);
}

void UIAnimation::OnCompletePause() {
    // Flips instead of setting: 0 becomes 1, while any other scale, 0.5 as much as 1, becomes 0.
    // Callers that need a definite state, such as SettingsToGarage, set the scale directly.
    GameClock::setTimeScale(GameClock::timeScale() == 0.0f ? 1.0f : 0.0f);
}

// ---------------------------------------------------------------- home page

void UIAnimation::HomeToPage() {
    screenNum = 0;
    // Copied for the reason given for bringIn: a completion action run inside the loop may start a
    // transition that walks this list.
    const TweenList tweens = HomePage;
    for (const Ref<TweenAnimation>& t : tweens) {
        t->Restart();
        if (inNamedScene()) t->PlayForward();
    }
}

void UIAnimation::PageToHome() {
    // Has to come before the elements are shown, since it hides panels and restarts the tweens
    // played backwards below. screenNum is not changed here.
    DoReset();
    const TweenList tweens = HomePage;
    for (const Ref<TweenAnimation>& t : tweens) {
        showElement(t);
        t->PlayBackward();
    }
    showElement(FadePanel);
    FadePanel->PlayBackward();
    // The flag is tested right after the play call, so a fade with a completion action is hidden
    // within this same call.
    if (FadePanel->hasCompletionAction) hideElement(FadePanel);
}

// ---------------------------------------------------------------- settings

void UIAnimation::GarageToSettings() {
    PlayManager& pm = manager();
    const bool driving = inScene("PlayOne");
    DoReset();
    pm.PauseGame = true;

    const TweenList home = HomePage;
    for (const Ref<TweenAnimation>& t : home) {
        // Hidden as well as played backwards, unlike takeOut, which leaves the elements active.
        hideElement(t);
        t->PlayBackward();
    }
    bringInSettingsFade();

    // If the settings panel is still active after the reset, the pause panel and the minimap are
    // not touched here.
    if (!pm.SettingPanel->activeInHierarchy()) {
        pm.SettingPanel->setActive(true);
        if (driving) {
            pm.PausePanel->setActive(true);
            miniMapActive(true);
        }
    }

    const TweenList settings = SettingsPage;
    for (const Ref<TweenAnimation>& t : settings) {
        t->PlayForward();
        showElement(t);
        if (driving && t->hasCompletionAction) {
            Log::write("Done Pause");
            GameClock::setTimeScale(0.0f);
            pm.MiniMap->setActive(false);
        }
    }

    if (driving) pm.SettingBack->setActive(false);
    screenNum = 2;
    OnCompletePause();
}

void UIAnimation::SettingsToGarage() {
    PlayManager& pm = manager();
    const bool driving = inScene("PlayOne");
    pm.PauseGame = false;
    // Set to 1 outright, so the game runs again whether or not it was stopped when settings
    // closed.
    GameClock::setTimeScale(1.0f);

    takeOut(SettingsPage);
    FadeSettingPanel->PlayBackward();
    // While driving, the fade goes and the minimap returns unconditionally. The pause panel goes
    // only if the fade has a completion action, tested below.
    if (driving) {
        hideElement(FadeSettingPanel);
        miniMapActive(false);
    }
    if (FadeSettingPanel->hasCompletionAction) {
        hideElement(FadeSettingPanel);
        if (driving) pm.PausePanel->setActive(false);
    }

    bringIn(HomePage);
    screenNum = 0;
}

// ---------------------------------------------------------------- store

void UIAnimation::GarageToStore() {
    PlayManager& pm = manager();
    const bool menu = inScene("garage") || inScene("Home");
    DoReset();
    pm.PanelSettings(PanelLayout::HideAll);

    if (menu) takeOut(HomePage);
    bringInSettingsFade();

    const TweenList store = Store;
    for (const Ref<TweenAnimation>& t : store) {
        // In PlayOne the store elements are shown but not played; only the garage and Home scenes
        // play them in.
        showElement(t);
        if (menu) t->PlayForward();
    }
    screenNum = 1;
}

void UIAnimation::StoreToGarage() {
    PlayManager& pm = manager();
    DoReset();
    // Clears the panels before the scene's own layout is applied further down; the other way
    // round, that layout would be hidden again.
    pm.PanelSettings(PanelLayout::HideAll);

    if (inNamedScene()) playForward(Store);

    FadeSettingPanel->PlayBackward();
    if (FadeSettingPanel->hasCompletionAction) hideElement(FadeSettingPanel);

    // The page each scene returns to from its store; an unknown scene keeps the reset.
    if (inScene("garage"))
        pm.PanelSettings(PanelLayout::MenuHome);
    else if (inScene("Home"))
        pm.PanelSettings(PanelLayout::Showroom);
    else if (inScene("PlayOne"))
        pm.PanelSettings(PanelLayout::Driving);

    bringIn(HomePage);
    screenNum = 0;
}

// ---------------------------------------------------------------- city map

void UIAnimation::GarageToCityMap() {
    manager().CityMapPanel->setActive(true);
    takeOut(HomePage);
    showElement(FadePanel);
    FadePanel->PlayForward();
    if (FadePanel->hasCompletionAction) hideElement(FadePanel);
    bringIn(CityMap);
    screenNum = 3;
}

// Shared by both ways out of the map. CityMapPanel is switched off only when FadePanel has a
// completion action; otherwise it stays active after the tweens are started backwards.
void UIAnimation::leaveCityMap() {
    takeOut(CityMap);
    showElement(FadePanel);
    FadePanel->PlayForward();
    if (FadePanel->hasCompletionAction) {
        hideElement(FadePanel);
        manager().CityMapPanel->setActive(false);
    }
}

void UIAnimation::CityMapToGarage() {
    leaveCityMap();
    bringIn(HomePage);
    screenNum = 0;
}

// Back to the store rather than the home page, so screenNum keeps the page the exit page returns to.
void UIAnimation::MapToGarage() {
    leaveCityMap();
    playForward(Store);
}

// ---------------------------------------------------------------- job pages

void UIAnimation::GameToJobPage() {
    PlayManager& pm = manager();
    takeOut(HomePage);
    pm.JobPanel->setActive(true);
    playForward(JobPage);
    // Only the first tween decides, and the emptiness test guards front(). An empty list leaves
    // the job panel on.
    if (!JobPage.empty() && JobPage.front()->hasCompletionAction) pm.JobPanel->setActive(false);
    screenNum = 4;
}

void UIAnimation::JobPageToGame() {
    PlayManager& pm = manager();
    // Gives steering back only if the stored control setting is 1.
    steeringFromControls();
    takeOut(JobPage);
    pm.JobPanel->setActive(false);
    pm.PlayPanel->setActive(true);
    pm.MinMapObj->setActive(true);
    // Plays without activating elements, whereas CompleteToGame uses bringIn, which also shows
    // inactive ones.
    playForward(HomePage);
    screenNum = 0;
}

void UIAnimation::CompleteJob() {
    PlayManager& pm = manager();
    // Steering stays off until CompleteToGame or JobPageToGame finds the stored control setting at
    // 1.
    pm.SteeringGet = false;
    pm.CompletePanel->setActive(true);
    playForward(JobCompletePage);
    takeOut(HomePage);
    screenNum = 5;
}

void UIAnimation::CompleteToGame() {
    PlayManager& pm = manager();
    steeringFromControls();
    pm.CompletePanel->setActive(false);
    takeOut(JobCompletePage);
    pm.PlayPanel->setActive(true);
    pm.MinMapObj->setActive(true);
    bringIn(HomePage);
    screenNum = 0;
}

// ---------------------------------------------------------------- exit and info

void UIAnimation::ExitOnButton() {
    PlayManager& pm = manager();
    // The upper bound is excluded, so the draw is 1, 2 or 3 and exactly one background is shown: a
    // 2 turns BgImg2 on and the other two off.
    rang = Random::range(1, 4);
    Log::write("rang" + std::to_string(rang));
    BgImg1->setActive(rang == 1);
    BgImg2->setActive(rang == 2);
    BgImg3->setActive(rang == 3);

    DoReset();
    // Follows DoReset because that applies the HideAll layout. Unlike backKey, this route does not
    // play ExitMenu or depend on AdmoveRemove.
    if (!pm.ExitPanel->activeInHierarchy()) pm.ExitPanel->setActive(true);
    bringInSettingsFade();
    holdForSettingsFade();
}

void UIAnimation::Exit() {
    // Logs the Chinese word for quitting and leaves the rest to the ad service's quit call; no
    // panel or time scale changes here.
    Log::write("退出");
    AdEmpty::ADShowQuit_Static();
}

void UIAnimation::InfoActive() {
    // Plays the tween only: an inactive info panel is not switched on, and screenNum keeps its
    // page.
    InfoPanel->PlayForward();
}
