/*
 * Passes advert requests to the phone's host by method name and carries reward offers over the gap
 * between asking for a video and hearing how it ended. An offer stores its action in the live
 * wrapper's onReward before requestReward goes out, and ReceiveRewardFromAndroid later takes that
 * action and sets the time scale back to 1. In between, acceptOffer holds the game at scale 0
 * after a Yes button. Instance, platform and the test mode are static and shared by all wrappers,
 * while dialogs and pending actions belong to one object, which is why offers and reports both go
 * through live().
 */
#include "services/AdEmpty.h"

#include "platform/host/AndroidBridge.h"
#include "platform/ui/ButtonView.h"

REGISTER_COMPONENT(AdEmpty);

namespace {
// Every host call: the host may be missing or fail, and the game goes on without a word about it.
bool callHost(std::string_view method, std::optional<std::string> argument = std::nullopt) {
    try {
        // An empty string still counts as an argument; just a missing one selects the call without
        // a parameter.
        if (argument)
            AndroidBridge::call(method, std::move(*argument));
        else
            AndroidBridge::call(method);
        // True means that the bridge did not throw, not that an advert appeared.
        return true;
    } catch (...) {
        return false;
    }
}

// The log line first, then the call.
bool logAndCall(std::string_view line, std::string_view method) {
    // Two texts, because the host's name can differ from the logged one, as with MoreExciting and
    // DestroyNativeAd.
    Log::write(line);
    return callHost(method);
}

// Says that real adverts are not called; ADShowNative and ADShowChaPing log it instead of calling
// the host.
constexpr std::string_view kTestModeLine = "正式广告不被调用!";
} // namespace

std::string_view platformNameText(platformName p) {
    switch (p) {
    case platformName::VIVO:
        return "VIVO";
    case platformName::MI:
        return "MI";
    case platformName::OPPO:
        return "OPPO";
    }
    // Reached just for a number outside the enum, such as a cast 7.
    return "VIVO";
}

// ShowRewardPanel is overloaded, so the cast picks the version that takes text alone; the one with
// an action is for C++ callers. The _Static calls are not registered, only their member twins.
void AdEmpty::describe(ComponentType<AdEmpty>& t) {
    t.field("loopDialog", &AdEmpty::loopDialog)
        .field("rewardDialog", &AdEmpty::rewardDialog)
        .field("delayShowTime", &AdEmpty::delayShowTime)
        .field("loopShowTime", &AdEmpty::loopShowTime)
        .staticField("Instance", &AdEmpty::Instance)
        .staticField("isCallTestAD", &AdEmpty::isCallTestAD)
        .op("ADShowKaiPing", &AdEmpty::ADShowKaiPing)
        .op("ADShowBanner", &AdEmpty::ADShowBanner)
        .op("ADShowReward", &AdEmpty::ADShowReward)
        .op("ADShowNative", &AdEmpty::ADShowNative)
        .op("ADShowNative_IntervalTime", &AdEmpty::ADShowNative_IntervalTime)
        .op("ADShowNative_IntervalNumber", &AdEmpty::ADShowNative_IntervalNumber)
        .op("ADShowChaPing", &AdEmpty::ADShowChaPing)
        .op("ADShowQuit", &AdEmpty::ADShowQuit)
        .op("ADShowMoreExciting", &AdEmpty::ADShowMoreExciting)
        .op("ADShowMobileType", &AdEmpty::ADShowMobileType)
        .op("YinSiZhengCe", &AdEmpty::YinSiZhengCe)
        .op("Btn_DisableShowBanner", &AdEmpty::Btn_DisableShowBanner)
        .op("Btn_EnableShowBanner", &AdEmpty::Btn_EnableShowBanner)
        .op("Btn_CloseNativeAd", &AdEmpty::Btn_CloseNativeAd)
        .op("SignoutOnlyAccount", &AdEmpty::SignoutOnlyAccount)
        .op("ShowAdTestNative", &AdEmpty::ShowAdTestNative)
        .op("ShowRewardPanel", static_cast<void (AdEmpty::*)(const std::string&)>(&AdEmpty::ShowRewardPanel))
        .op("ShowLoopDialog", &AdEmpty::ShowLoopDialog).host()
        .op("Btn_Yes", &AdEmpty::Btn_Yes)
        .op("Btn_No", &AdEmpty::Btn_No)
        .op("Btn_YesLoop", &AdEmpty::Btn_YesLoop)
        .op("Btn_NoLoop", &AdEmpty::Btn_NoLoop)
        .op("ReceiveRewardFromAndroid", &AdEmpty::ReceiveRewardFromAndroid).host()
        .op("ChangePlatform", &AdEmpty::ChangePlatform).host()
        .op("InitTestAD", &AdEmpty::InitTestAD)
        // The store platform by its number: 0 VIVO, 1 MI, 2 OPPO.
        .op("CurrentPlateform", &AdEmpty::currentPlateformNumber);
}

// ---------------------------------------------------------------- life

void AdEmpty::onCreate() {
    Log::write("awake()...");
    // An empty Instance, or one that is already this object, goes on to the setup below.
    if (Instance && Instance.get() != this) {
        Log::write("销毁自身");
        // At once, so the copy's dialogs never start and no host message can find it.
        Runtime::current().destroyNow(objectRef());
        // Going on would make the removed copy the Instance and let InitTestAD put the platform
        // back to MI, losing a choice the host had made.
        return;
    }
    Log::write("赋值自身instance");
    Instance = self<AdEmpty>();
    // A scene load would otherwise take the wrapper away, together with its dialogs and pending
    // reward.
    object().keepAcrossLoads();
    InitTestAD();
    Log::write(platformNameText(platform));
}

void AdEmpty::onStart() {
    // The console goes quiet for the rest of the run; the log capture keeps every line.
    Log::setConsoleOutput(false);
}

void AdEmpty::InitTestAD() {
    // Outside the try, so MI is set even without a host. Calling InitTestAD again also overrides
    // an earlier ChangePlatform.
    platform = platformName::MI;
    try {
        // Only the exact text "true" turns test mode on; "True" or "1" turns it off.
        isCallTestAD = AndroidBridge::getStaticString("isTestAd") == "true";
    } catch (...) {
        // No host, no field: the mode stays as it was.
    }
}

// Storing an action and taking it both go through here, so an offer made on one wrapper and a
// report delivered to another meet in the same onReward.
AdEmpty& AdEmpty::live() {
    if (AdEmpty* w = Instance.get()) return *w;
    return *this;
}

// ---------------------------------------------------------------- host calls

void AdEmpty::ADShowKaiPing_Static() {
    // The result is dropped here and in the calls below, so their callers cannot tell whether the
    // host was reached.
    logAndCall("ADShowKaiPing", "ADShowKaiPing");
}
void AdEmpty::ADShowBanner_Static() {
    logAndCall("ADShowBanner", "ADShowBanner");
}
void AdEmpty::ADShowNative_Static() {
    // No condition is checked at this level: test mode and store are up to the member functions
    // that call it.
    logAndCall("ADShowNative", "ADShowNative");
}
void AdEmpty::ADShowNative_IntervalTime_Static() {
    logAndCall("ADShowNative_IntervalTime", "ADShowNative_IntervalTime");
}
void AdEmpty::ADShowNative_IntervalNumber_Static() {
    logAndCall("ADShowNative_IntervalNumber", "ADShowNative_IntervalNumber");
}
void AdEmpty::ADShowChaPing_Static() {
    // Names the host's own ADShowChaPing and ignores test mode, whereas the member ADShowChaPing
    // asks for a native advert.
    logAndCall("ADShowChaPing", "ADShowChaPing");
}
void AdEmpty::ADShowQuit_Static() {
    callHost("ADShowQuit");
}
void AdEmpty::ADShowMoreExciting_Static() {
    logAndCall("ADShowMoreExciting", "MoreExciting");
}
void AdEmpty::ADShowMobileType_Static() {
    logAndCall("ADShowMobileType", "ADShowMobileType");
}
void AdEmpty::YinSiZhengCe_Static() {
    logAndCall("YinSiZhengCe", "YinSiZhengCe");
}

void AdEmpty::ADShowKaiPing() {
    ADShowKaiPing_Static();
}
void AdEmpty::ADShowBanner() {
    ADShowBanner_Static();
}
void AdEmpty::ADShowNative_IntervalTime() {
    ADShowNative_IntervalTime_Static();
}
void AdEmpty::ADShowNative_IntervalNumber() {
    ADShowNative_IntervalNumber_Static();
}
void AdEmpty::ADShowQuit() {
    ADShowQuit_Static();
}
void AdEmpty::ADShowMoreExciting() {
    ADShowMoreExciting_Static();
}
void AdEmpty::ADShowMobileType() {
    ADShowMobileType_Static();
}
void AdEmpty::YinSiZhengCe() {
    YinSiZhengCe_Static();
}

void AdEmpty::Btn_DisableShowBanner() {
    logAndCall("DisableShowBanner", "DisableShowBanner");
}
void AdEmpty::Btn_EnableShowBanner() {
    logAndCall("EnableShowBanner", "EnableShowBanner");
}
void AdEmpty::Btn_CloseNativeAd() {
    logAndCall("CloseNativeAd", "DestroyNativeAd");
}
void AdEmpty::SignoutOnlyAccount() {
    callHost("SignOutOnlyAccount");
}

bool AdEmpty::requestReward(const std::string& award) {
    // The text goes to the host as it is, but ReceiveRewardFromAndroid pays only for a report of
    // exactly "Reward".
    Log::write("ADShowReward:" + award);
    return callHost("ADShowReward", award);
}

void AdEmpty::ADShowReward(std::string award) {
    requestReward(award);
}

void AdEmpty::ADShowNative(bool apply) {
    if (isCallTestAD) {
        Log::write(kTestModeLine);
        return;
    }
    // On OPPO with apply false just the log line is written; ShowLoopDialog passes true and so
    // reaches the host there too.
    if (platform == platformName::MI || apply)
        ADShowNative_Static();
    else
        Log::write("非小米平台，原生已禁用");
}

void AdEmpty::ADShowChaPing() {
    if (isCallTestAD) {
        Log::write(kTestModeLine);
        return;
    }
    // Not ADShowNative(false), which would send nothing on VIVO and OPPO.
    ADShowNative_Static();
}

void AdEmpty::ShowAdTestNative() {
    // The reverse of the gate in ADShowNative: the host is asked in test mode only.
    if (isCallTestAD) ADShowNative_Static();
}

// ---------------------------------------------------------------- dialogs

Ref<SceneObject> AdEmpty::lookUpDialog(Ref<SceneObject>& cached, std::string_view path,
                                       void (AdEmpty::*yes)(), void (AdEmpty::*no)()) {
    // A miss is not remembered: the next use looks again.
    if (cached) return cached;
    // cached refers to the loopDialog or rewardDialog field, so this fills the field itself. The
    // path starts at the wrapper's own object.
    cached = object().find(path);
    if (!cached) return cached;
    // Wired here and only here, so each button calls its handler once per tap. The listeners hold a
    // handle: a button that outlives its wrapper calls nothing.
    Ref<AdEmpty> me = self<AdEmpty>();
    // wire may capture by reference because it runs only inside this call; the listener outlives
    // the call, so it copies the handle and the handler.
    auto wire = [&](std::string_view button, void (AdEmpty::*handler)()) {
        // A missing button, or one without a ButtonView, is skipped and the dialog is still
        // returned.
        Ref<SceneObject> b = cached->findChild(button);
        if (ButtonView* view = b ? b->get<ButtonView>() : nullptr)
            view->addListener([me, handler] {
                if (AdEmpty* w = me.get()) (w->*handler)();
            });
    };
    wire("Button_No", no);
    wire("Button_Yes", yes);
    return cached;
}

Ref<SceneObject> AdEmpty::RewardDialog() {
    return lookUpDialog(rewardDialog, kRewardDialogPath, &AdEmpty::Btn_Yes, &AdEmpty::Btn_No);
}

Ref<SceneObject> AdEmpty::LoopDialog() {
    return lookUpDialog(loopDialog, kLoopDialogPath, &AdEmpty::Btn_YesLoop, &AdEmpty::Btn_NoLoop);
}

Ref<Label> AdEmpty::DialogText() {
    // May be the first lookup, which also wires the buttons. A missing dialog or text object gives
    // an empty handle, which callers test.
    Ref<SceneObject> dialog = RewardDialog();
    Ref<SceneObject> text = dialog ? dialog->findChild("Text_Dialog") : Ref<SceneObject>();
    return text ? text->getRef<Label>() : Ref<Label>();
}

// ---------------------------------------------------------------- offers

void AdEmpty::ShowRewardPanel(const std::string& dialog, std::function<void()> action) {
    if (dialog.empty()) {
        // Stored before the request, so a report that arrives during the host call already finds
        // it. This path does not pause the game.
        live().onReward = std::move(action);
        requestReward("Reward");
        return;
    }
    Ref<SceneObject> panel = RewardDialog();
    // Returns before onReward is touched, so an offer that cannot be shown does not displace an
    // earlier one.
    if (!panel) {
        Log::write("AdEmpty on '" + object().path() + "': no reward dialog at '" +
                   std::string(kRewardDialogPath) + "', the offer is not shown");
        return;
    }
    if (Ref<Label> text = DialogText()) text->setText(dialog);
    panel->setActive(true);
    live().onReward = std::move(action);
}

void AdEmpty::ShowRewardPanel(const std::string& dialog) {
    // A function that does nothing, rather than an empty one, replaces whatever was pending, so
    // the coming report cannot pay for an older offer.
    live().onReward = [] {};
    if (Ref<Label> text = DialogText()) text->setText(dialog);
    if (Ref<SceneObject> panel = RewardDialog()) panel->setActive(true);
    requestReward("Reward");
}

void AdEmpty::acceptOffer(Ref<SceneObject> dialog) {
    // Kept for a failed request: a game running at 0.5 returns to 0.5, not to 1.
    const float before = GameClock::timeScale();
    // Must come before the request. A report that arrived during the call would set the scale to
    // 1, and pausing after it would freeze the game with no further report to end it.
    GameClock::setTimeScale(0.0f);
    if (dialog) dialog->setActive(false);
    if (!requestReward("Reward")) GameClock::setTimeScale(before);
}

void AdEmpty::Btn_Yes() {
    acceptOffer(RewardDialog());
}

void AdEmpty::Btn_No() {
    if (Ref<SceneObject> panel = RewardDialog()) panel->setActive(false);
    ADShowChaPing();
}

void AdEmpty::ShowLoopDialog() {
    // Scene 0 gets neither the advert nor the dialog.
    if (SceneLoader::activeSceneIndex() == 0) return;
    // Asked for before the dialog is looked up, so a missing dialog does not hold it back.
    ADShowNative(true);
    if (Ref<SceneObject> panel = LoopDialog())
        panel->setActive(true);
    else
        Log::write("AdEmpty on '" + object().path() + "': no loop dialog at '" +
                   std::string(kLoopDialogPath) + "'");
}

void AdEmpty::Btn_YesLoop() {
    // The loop offer pays nothing, so an older action is replaced before the video is asked for.
    live().onReward = [] {};
    acceptOffer(LoopDialog());
}

void AdEmpty::Btn_NoLoop() {
    if (Ref<SceneObject> panel = LoopDialog()) panel->setActive(false);
    ADShowChaPing();
}

// ---------------------------------------------------------------- from the host

void AdEmpty::ReceiveRewardFromAndroid(std::optional<std::string> rewardIndex) {
    // The game resumes whatever happens below, a failing reward action included.
    struct Resume {
        // Goes to 1 whatever the scale was before the pause. It runs after the action, so a time
        // scale the action sets is overwritten.
        ~Resume() { GameClock::setTimeScale(1.0f); }
    } resume;
    // "Reward" passes; "Reward_fail", "reward" and no value do not, and then the pending action
    // stays stored.
    const bool watched =
        rewardIndex && rewardIndex->find("fail") == std::string::npos && *rewardIndex == "Reward";
    AdEmpty& w = live();
    if (!watched || !w.onReward) return;
    // Cleared before it runs: a second report cannot pay again, even if this action fails, and an
    // offer the action itself makes is not wiped out afterwards.
    std::function<void()> action = std::move(w.onReward);
    // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly.
    w.onReward = nullptr;
    action();
}

void AdEmpty::ChangePlatform(std::optional<std::string> index) {
    // An optional without a value equals no string, so it falls through to OPPO. These are not the
    // enum's numbers: "2" picks VIVO, whose value is 0, and "0" picks OPPO.
    if (index == "1")
        platform = platformName::MI;
    else if (index == "2")
        platform = platformName::VIVO;
    else
        platform = platformName::OPPO;
}
