// The advertising wrapper. Every advert is shown by the phone's host app; this component names the
// host's methods through the AndroidBridge, runs the reward and loop offers (its two dialogs are
// children of its own object) and takes the host's report on a rewarded video. The first wrapper
// created lives for the whole process; the ones later scenes bring along remove themselves.
#pragma once
#include "platform/Platform.h"
#include "platform/ui/Label.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The store the game is published on; the host picks it. It gates native adverts and the elements
// that only one store shows.
enum class platformName : int { VIVO = 0, MI = 1, OPPO = 2 };

std::string_view platformNameText(platformName p);

class AdEmpty : public Component {
public:
    // Where the dialogs sit under the wrapper's object.
    static constexpr std::string_view kRewardDialogPath = "CustomCanvas/Panel/RewardDialog";
    static constexpr std::string_view kLoopDialogPath = "CustomCanvas/Panel/LoopDialog";

    static inline Ref<AdEmpty> Instance;
    // VIVO until a wrapper is created; creation sets MI, the host may change it.
    static inline platformName platform = platformName::VIVO;
    // The host's test-advert mode, read once at creation.
    static inline bool isCallTestAD = false;

    // Found on first use; the lookup wires the dialog's buttons when it finds the dialog, so a
    // dialog set in the scene brings its own button bindings.
    Ref<SceneObject> loopDialog, rewardDialog;
    // The pending reward action; empty when nothing is pending.
    std::function<void()> onReward;
    float delayShowTime = 300.0f;
    float loopShowTime = 30.0f;

    // ---- host calls for callers that hold no wrapper ----
    static void ADShowKaiPing_Static();
    static void ADShowBanner_Static();
    static void ADShowNative_Static();
    static void ADShowNative_IntervalTime_Static();
    static void ADShowNative_IntervalNumber_Static();
    static void ADShowChaPing_Static();
    static void ADShowQuit_Static();
    static void ADShowMoreExciting_Static();
    static void ADShowMobileType_Static();
    static void YinSiZhengCe_Static();

    // ---- the same on the wrapper ----
    void ADShowKaiPing();
    void ADShowBanner();
    void ADShowNative_IntervalTime();
    void ADShowNative_IntervalNumber();
    void ADShowQuit();
    void ADShowMoreExciting();
    void ADShowMobileType();
    void YinSiZhengCe();

    // ---- adverts with conditions of their own ----
    void ADShowReward(std::string award);
    // Native advert: never in test mode; otherwise on MI, or anywhere when apply is set.
    void ADShowNative(bool apply);
    // The interstitial the game asks for: a native advert on every store, never in test mode.
    void ADShowChaPing();
    void ShowAdTestNative();
    void Btn_DisableShowBanner();
    void Btn_EnableShowBanner();
    void Btn_CloseNativeAd();
    void SignoutOnlyAccount();

    // ---- offers ----
    // With no text the video is asked for at once; otherwise the dialog asks the player first.
    void ShowRewardPanel(const std::string& dialog, std::function<void()> action);
    // An offer that grants nothing: shows the dialog and asks for the video at once.
    void ShowRewardPanel(const std::string& dialog);
    void ShowLoopDialog();
    void Btn_Yes();
    void Btn_No();
    void Btn_YesLoop();
    void Btn_NoLoop();

    // ---- from the host ----
    // Runs the pending action once when the report is exactly "Reward"; resumes the game always.
    void ReceiveRewardFromAndroid(std::optional<std::string> rewardIndex);
    // "1" is MI, "2" is VIVO, anything else (nothing included) OPPO.
    void ChangePlatform(std::optional<std::string> index);
    void InitTestAD();

    static platformName CurrentPlateform() { return platform; }
    Ref<SceneObject> LoopDialog();
    Ref<SceneObject> RewardDialog();
    Ref<Label> DialogText();

    static void describe(ComponentType<AdEmpty>& t);

protected:
    void onCreate() override;
    void onStart() override;

private:
    // The wrapper whose pending action counts: the live one, or this one before any is live.
    AdEmpty& live();
    // Asks for the rewarded video; false when the host could not be reached.
    bool requestReward(const std::string& award);
    // A Yes button: pause, hide the dialog, ask for the video. A request that never reached the
    // host brings no report to end the pause, so the pause is undone at once.
    void acceptOffer(Ref<SceneObject> dialog);
    Ref<SceneObject> lookUpDialog(Ref<SceneObject>& cached, std::string_view path, void (AdEmpty::*yes)(),
                                  void (AdEmpty::*no)());
    int currentPlateformNumber() const { return static_cast<int>(platform); }
};
