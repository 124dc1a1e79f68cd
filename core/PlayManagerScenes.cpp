// The central controller: scene changes, pause, loading dots, exit and quit.
#include "core/PlayManager.h"

#include "core/StoredKeys.h"
#include "menus/UIAnimation.h"
#include "platform/Application.h"
#include "platform/camera/Camera.h"
#include "platform/tween/TweenAnimation.h"

namespace {

// Build indices of the scene list.
constexpr int kMenuScene = 0;
constexpr int kDrivingScene = 1;
constexpr int kShowroomScene = 2;

} // namespace

void PlayManager::SceneTwo() {
    SettingsStore& store = Settings::store();
    store.setInt(stored::ThisScene, kDrivingScene);
    ActiveScene = store.getInt(stored::ThisScene);
    LoadingScreen->setActive(true);
    startRoutine(LoadingImage());
    // A retry from the driving scene keeps whatever the last entry chose for the preview.
    if (inScene("Home") || inScene("garage")) {
        instance->ShowPreview = 1;
        store.setInt(stored::Preview, 1);
    }
    SceneLoader::loadScene(kDrivingScene);
}

void PlayManager::Retry() {
    SceneTwo();
}

void PlayManager::SceneThree() {
    Log::write("游戏开始");
    SettingsStore& store = Settings::store();
    store.setInt(stored::ThisScene, kShowroomScene);
    ActiveScene = store.getInt(stored::ThisScene);
    if (inScene("PlayOne")) MissionActive = false;
    LoadingScreen->setActive(true);
    startRoutine(LoadingImage());
    instance->ShowPreview = inScene("Home") || inScene("garage") ? 1 : 0;
    store.setInt(stored::Preview, instance->ShowPreview);
    SceneLoader::loadScene(kShowroomScene);
}

void PlayManager::PauseRetry() {
    SceneThree();
}

void PlayManager::HomeCall() {
    // Leaving from the pause page must not start the menu frozen.
    GameClock::setTimeScale(1.0f);
    PauseGame = false;
    SettingsStore& store = Settings::store();
    store.setInt(stored::ThisScene, kMenuScene);
    ActiveScene = store.getInt(stored::ThisScene);
    if (UIAnimation* pages = UIAnimation::instance.get(); pages && pages->FadePanel)
        pages->FadePanel->PlayBackward();
    LoadingScreen->setActive(true);
    startRoutine(LoadingImage());
    SceneLoader::loadSceneAsync(kMenuScene);
}

void PlayManager::Levelcomp_HomeCall() {
    HomeCall();
}

void PlayManager::GameContinue() {
    GameClock::setTimeScale(1.0f);
    PauseGame = false;
}

void PlayManager::ExitToGame() {
    ExitPanel->setActive(false);
    if (UIAnimation* pages = UIAnimation::instance.get()) {
        pages->DoReset();
        // Bring back the page that was showing when the exit page opened.
        switch (pages->screenNum) {
        case 0:
        case 2:
            pages->StoreToGarage();
            break;
        case 1:
            pages->GarageToStore();
            break;
        case 3:
            pages->GarageToCityMap();
            break;
        case 4:
            pages->GameToJobPage();
            break;
        case 5:
            pages->CompleteJob();
            break;
        default:
            break;
        }
        if (Ref<TweenAnimation> fade = pages->FadeSettingPanel) {
            fade->object().setActive(false);
            fade->PlayBackward();
        }
    }
    if (inScene("PlayOne") && Settings::store().getInt(stored::ControlsSet) == 1) SteeringGet = true;
    GameClock::setTimeScale(1.0f);
    PauseGame = false;
}

void PlayManager::QuitGame() {
    Application::quit();
    Log::write("退出");
}

void PlayManager::SceneOne() {
    if (Camera* camera = Camera::main()) camera->clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
}

// The three dots fill up one by one, then the routine hands over to a fresh one of itself. It runs
// until the scene it belongs to is gone.
TimedRoutine PlayManager::LoadingImage() {
    auto dots = [this](bool first, bool second, bool third) {
        LoadingScreen->child(0)->setActive(first);
        LoadingScreen->child(1)->setActive(second);
        LoadingScreen->child(2)->setActive(third);
    };
    dots(false, false, false);
    co_await seconds(1.0);
    dots(true, false, false);
    co_await seconds(1.0);
    dots(true, true, false);
    co_await seconds(2.0);
    dots(true, true, true);
    co_await seconds(1.0);
    startRoutine(LoadingImage());
}

// The scene changes the menus' and pause panel's buttons call.
void PlayManager::describeScenes(ComponentType<PlayManager>& t) {
    t.op("SceneTwo", &PlayManager::SceneTwo)
        .op("Retry", &PlayManager::Retry)
        .op("SceneThree", &PlayManager::SceneThree)
        .op("PauseRetry", &PlayManager::PauseRetry)
        .op("HomeCall", &PlayManager::HomeCall)
        .op("Levelcomp_HomeCall", &PlayManager::Levelcomp_HomeCall)
        .op("GameContinue", &PlayManager::GameContinue)
        .op("ExitToGame", &PlayManager::ExitToGame)
        .op("QuitGame", &PlayManager::QuitGame)
        .op("SceneOne", &PlayManager::SceneOne);
}
