// A button of the UI. A tap on it calls its listeners: first the scene's bindings (operations by
// name, each with its fixed argument), then the ones added in code, in the order they were added.
// A button reacts only while it is interactable, enabled and its object active; one that is not
// interactable still covers what is under it, as a greyed-out button does.
//
// Scene fields: interactable (true), onClick (bindings), raycastTarget (true).
// Operations: Click() -> bool (a tap as a player makes it; false when the button could not react),
// SetInteractable(bool).
#pragma once
#include "platform/OperationBinding.h"
#include "platform/ui/UiElement.h"

#include <functional>
#include <vector>

class ButtonView : public UiElement {
public:
    using Listener = std::function<void()>;
    using ListenerId = int;

    bool interactable = true;
    std::vector<OperationBinding> onClick;

    ListenerId addListener(Listener fn);
    void removeListener(ListenerId id);
    void removeAllListeners();

    // Whether a tap would do anything now.
    bool acceptsClicks() const { return interactable && isActiveAndEnabled(); }
    // A tap: calls the listeners if the button accepts clicks; says whether it did.
    bool click();
    // Calls every listener whatever the button's state, as code that fires the event itself does.
    void invokeListeners();
    void setInteractable(bool on) { interactable = on; }

    static void describe(ComponentType<ButtonView>& t);

    // Told of every tap a button reacts to, before its listeners: the click sound. One at a time;
    // an empty function stops it.
    static void onAnyTap(std::function<void()> fn) { tapHeard_ = std::move(fn); }

private:
    static inline std::function<void()> tapHeard_;
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId nextListener_ = 1;
};
