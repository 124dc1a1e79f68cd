// A runtime with the UI system for the UI element tests, scenes written inline as JSON, and a
// recorder component that buttons and sliders can be bound to.
#pragma once
#include "platform/Platform.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/RuntimeFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// Notes what it was asked to note, in order, for tests that check who was called when.
class UiNotes : public Component {
public:
    static inline std::vector<std::string> notes;
    void note(std::string s) { notes.push_back(std::move(s)); }
    void hideSelf() {
        notes.push_back("hide");
        object().setActive(false);
    }
    static void describe(ComponentType<UiNotes>& t) {
        t.op("Note", &UiNotes::note).op("HideSelf", &UiNotes::hideSelf);
    }
};

class UiFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        UiNotes::notes.clear();
        Screen::reset();
        ui_ = &ensureUiSystem(boot(fixtureData("script")));
    }

    // A canvas at the reference size (one layout unit per pixel at the default screen).
    SceneObject& canvas(const std::string& name, int sortOrder = 0) {
        SceneObject& o = *rt_->createObject(name);
        o.add<Canvas>().sortOrder = sortOrder;
        return o;
    }
    // An element centred on the point (layout units from the parent's centre) with a size.
    SceneObject& element(SceneObject& parent, const std::string& name, glm::vec2 offset, glm::vec2 size) {
        SceneObject& o = *rt_->createObject(name, parent.self());
        UiRect& r = o.add<UiRect>();
        r.anchoredPosition = offset;
        r.sizeDelta = size;
        return o;
    }
    void tap(glm::vec2 at) {
        Input::clickAt(at.x, at.y);
        frames(2);
    }

    UiSystem* ui_ = nullptr;
};
