// The base of the UI components that can be drawn and can take the pointer: labels, images,
// sliders and buttons. An element with raycastTarget set takes clicks over its rect and so keeps
// them from whatever is drawn under it.
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

class UiElement : public Component {
public:
    bool raycastTarget = true;

    // True when the element takes the pointer now: raycast on, enabled, its object active.
    bool blocksPointer() const { return raycastTarget && isActiveAndEnabled(); }

protected:
    template <class T> static void describeElement(ComponentType<T>& t) {
        t.field("raycastTarget", static_cast<bool T::*>(&UiElement::raycastTarget));
    }
};
