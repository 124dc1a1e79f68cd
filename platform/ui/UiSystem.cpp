/*
 * Turns the pointer's state into button clicks and slider values, then opens the immediate-mode
 * pass. The pointer is handled before the GUI becomes current, and guiEnd clears it again, so a
 * current GUI also marks an open pass. The pressed control is kept between frames until the
 * release, a new press or a scene unload.
 */
#include "platform/ui/UiSystem.h"

#include "platform/Input.h"
#include "platform/ui/ButtonView.h"
#include "platform/ui/HeadlessGui.h"
#include "platform/ui/SliderView.h"
#include "platform/ui/UiLayout.h"

#include <stdexcept>

UiSystem::UiSystem(std::unique_ptr<ImmediateGui> gui) : gui_(std::move(gui)) {
    if (!gui_) throw std::invalid_argument("UiSystem needs an ImmediateGui");
    // A new run starts with the GUI switched on, whatever an earlier runtime left behind.
    ImmediateGui::setEnabled(true);
}

UiSystem::~UiSystem() {
    // Clears the current GUI only if it is this system's own, so another system's pass is left
    // alone.
    if (ImmediateGui::tryCurrent() == gui_.get()) ImmediateGui::setCurrent(nullptr);
}

void UiSystem::setGui(std::unique_ptr<ImmediateGui> gui) {
    if (!gui) throw std::invalid_argument("UiSystem needs an ImmediateGui");
    // Replacing the GUI here would destroy the object that the current pointer still refers to.
    if (ImmediateGui::tryCurrent() == gui_.get()) throw std::logic_error("the GUI cannot change during its pass");
    gui_ = std::move(gui);
}

UiElement* UiSystem::pointerHandlerAt(const SceneObject& hit) {
    for (const SceneObject* o = &hit; o; o = o->parent().get()) {
        // A disabled control is passed over in favour of one further up, but one that is merely
        // not interactable is still returned and so blocks those above it.
        if (auto* b = o->get<ButtonView>(); b && b->isActiveAndEnabled()) return b;
        if (auto* s = o->get<SliderView>(); s && s->isActiveAndEnabled()) return s;
    }
    return nullptr;
}

void UiSystem::handlePointer() {
    glm::vec2 at = Input::pointerPosition();
    if (Input::pointerDown()) {
        // A press that never saw its release must not survive into this one.
        pressed_.reset();
        if (Ref<SceneObject> hit = UiLayout::hitTest(at))
            if (UiElement* handler = pointerHandlerAt(*hit)) {
                auto* button = dynamic_cast<ButtonView*>(handler);
                auto* slider = dynamic_cast<SliderView*>(handler);
                if ((button && button->interactable) || (slider && slider->interactable))
                    pressed_ = Ref<Component>(handler);
            }
    }
    Component* pressed = pressed_.get();
    if (!pressed) return;
    if (auto* slider = dynamic_cast<SliderView*>(pressed)) {
        // The release frame counts too, so the slider ends where the pointer let go. On a slider
        // from x 100 to 300, a pointer at 150 gives 0.25.
        if (Input::pointerHeld() || Input::pointerDown() || Input::pointerUp())
            if (slider->interactable && slider->isActiveAndEnabled())
                if (auto r = UiLayout::screenRect(slider->object()); r && r->size().x > 0.0f)
                    slider->setNormalizedValue((at.x - r->min.x) / r->size().x);
    }
    if (!Input::pointerUp()) return;
    // Cleared before the click, so code that click() runs finds no press held.
    pressed_.reset();
    auto* button = dynamic_cast<ButtonView*>(pressed);
    if (!button) return;
    Ref<SceneObject> hit = UiLayout::hitTest(at);
    if (hit && pointerHandlerAt(*hit) == button) button->click();
}

void UiSystem::guiBegin() {
    handlePointer();
    ImmediateGui::setCurrent(gui_.get());
    gui_->beginPass();
}

void UiSystem::guiEnd() {
    gui_->endPass();
    ImmediateGui::setCurrent(nullptr);
}

void UiSystem::sceneUnloading() {
    pressed_.reset();
}

UiSystem& ensureUiSystem(Runtime& runtime) {
    if (UiSystem* s = runtime.system<UiSystem>()) return *s;
    auto owned = std::make_unique<UiSystem>(std::make_unique<HeadlessGui>());
    UiSystem& s = *owned;
    runtime.addSystem(std::move(owned));
    return s;
}
