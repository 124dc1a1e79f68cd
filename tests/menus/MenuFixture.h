// A runtime on the menu fixture: one small scene of pages (an element with a fade tween per page,
// the central controller's panels as empty objects) listed under the game's three scene names and
// one other, so the same pages can be tried in every scene. The controller is disabled in the
// fixture: it publishes itself and its layouts work, but its own start-up stays out of the way.
#pragma once
#include "core/PlayManager.h"
#include "menus/Sprite_Saver.h"
#include "menus/UIAnimation.h"
#include "platform/Platform.h"
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace menutest {

// Build indices of the fixture's scene list.
constexpr int Garage = 0, PlayOne = 1, Home = 2, Lobby = 3;

inline const char* sceneName(int index) {
    static const char* names[] = {"garage", "PlayOne", "Home", "Lobby"};
    return names[index];
}

class MenuFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        boot(fixtureData("menus"));
    }
    // Loads a scene and lets its start and the opening tweens run out.
    void load(int index) { loadAndStart(index, 60); }
    UIAnimation& ui() { return *UIAnimation::instance; }
    PlayManager& pm() { return *PlayManager::instance; }

    // "in" (shown, at the end of its tween), "out" (shown, at the start), "moving", or "hidden"
    // (not active in the scene).
    static std::string tweenState(const Ref<TweenAnimation>& t) {
        if (!t->object().activeInHierarchy()) return "hidden";
        if (t->progress() >= 1.0f) return "in";
        if (t->progress() <= 0.0f) return "out";
        return "moving";
    }

    // The state of a page of UIAnimation (by its field name: every element must agree, else their
    // states are listed) or of a PlayManager field: "on"/"off" for a panel or a flag.
    std::string state(const std::string& name) {
        if (const TweenList* page = pageList(name)) {
            std::string first, all;
            bool agree = true;
            for (const Ref<TweenAnimation>& t : *page) {
                const std::string s = tweenState(t);
                if (first.empty()) first = s;
                agree = agree && s == first;
                all += (all.empty() ? "" : ",") + s;
            }
            return agree ? first : all;
        }
        if (const Ref<TweenAnimation>* single = pageTween(name)) return tweenState(*single);
        const FieldInfo* f = componentTypeOf<PlayManager>()->field(name);
        if (!f) throw std::runtime_error("no page or controller field " + name);
        Value v = f->type->get(f->address(&pm()));
        if (v.is<bool>()) return v.toBool() ? "on" : "off";
        Ref<SceneObject> o = v.toObject();
        if (!o) return "missing";
        return o->activeInHierarchy() ? "on" : "off";
    }

    // Checks "Name=state Name=state ..." and reports every mismatch.
    void expectStates(const std::string& expected) {
        std::istringstream in(expected);
        std::string item;
        while (in >> item) {
            const auto eq = item.find('=');
            ASSERT_NE(eq, std::string::npos) << item;
            const std::string name = item.substr(0, eq);
            EXPECT_EQ(state(name), item.substr(eq + 1)) << name;
        }
    }

    // A callback or operation that ended on an error leaves a line "<Type> on '<path>' in ...".
    static void expectNoCallbackErrors() {
        for (const std::string& line : Log::lines())
            EXPECT_EQ(line.find(" on '"), std::string::npos) << line;
    }

    const TweenList* pageList(const std::string& name) {
        UIAnimation& u = ui();
        if (name == "HomePage") return &u.HomePage;
        if (name == "Store") return &u.Store;
        if (name == "SettingsPage") return &u.SettingsPage;
        if (name == "CityMap") return &u.CityMap;
        if (name == "JobPage") return &u.JobPage;
        if (name == "JobCompletePage") return &u.JobCompletePage;
        if (name == "ExitMenu") return &u.ExitMenu;
        return nullptr;
    }
    const Ref<TweenAnimation>* pageTween(const std::string& name) {
        UIAnimation& u = ui();
        if (name == "FadePanel") return &u.FadePanel;
        if (name == "FadeSettingPanel") return &u.FadeSettingPanel;
        if (name == "InfoPanel") return &u.InfoPanel;
        return nullptr;
    }

    // Gives the pages' tweens a completion action (the flag the transitions test), as a scene can.
    void setCompletionActions(bool on) {
        UIAnimation& u = ui();
        u.FadePanel->hasCompletionAction = on;
        u.FadeSettingPanel->hasCompletionAction = on;
        u.SettingsPage.front()->hasCompletionAction = on;
        u.JobPage.front()->hasCompletionAction = on;
    }

};

} // namespace menutest
