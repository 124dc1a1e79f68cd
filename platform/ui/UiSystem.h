// The UI's part of the frame, run at the GUI step: pointer presses become taps on buttons and drags
// of sliders, then the immediate-mode pass runs with this system's ImmediateGui as the current one.
//
// A tap is a press and a release over the same button: the button takes the press, and reacts on
// the release if the pointer is still over it and it still accepts clicks, so sliding off cancels.
// Elements pass the pointer up: a press on a button's label or icon goes to the button. A button
// that is not interactable swallows the press without reacting.
#pragma once
#include "platform/Ref.h"
#include "platform/Runtime.h"
#include "platform/ui/ImmediateGui.h"

#include <memory>

class UiElement;

class UiSystem : public RuntimeSystem {
public:
    explicit UiSystem(std::unique_ptr<ImmediateGui> gui);
    ~UiSystem() override;

    ImmediateGui& gui() { return *gui_; }
    // The window swaps the headless GUI for its own; not during a GUI pass.
    void setGui(std::unique_ptr<ImmediateGui> gui);
    // The ButtonView or SliderView holding the current press, for drawing it pressed.
    const Component* pressed() const { return pressed_.get(); }

    void guiBegin() override;
    void guiEnd() override;
    void sceneUnloading() override;

    // The button or slider at or above the hit object that would take a press there, if any.
    static UiElement* pointerHandlerAt(const SceneObject& hit);

private:
    void handlePointer();

    std::unique_ptr<ImmediateGui> gui_;
    Ref<Component> pressed_; // the ButtonView or SliderView holding the current press
};

// Adds a UiSystem with a HeadlessGui unless the runtime has a UiSystem already.
UiSystem& ensureUiSystem(Runtime& runtime);
