// Where a UI element sits inside its parent's rect. Anchors are fractions of the parent rect
// (0,0 its top-left, 1,1 its bottom-right); the element's pivot sits at anchoredPosition from the
// anchors' reference point and sizeDelta is added to the size the anchors span. Scale (about the
// pivot) and alpha apply to the element and everything below it, which is what tweens move.
//
// Scene fields: anchorMin, anchorMax, pivot (default 0.5,0.5 each), anchoredPosition (0,0),
// sizeDelta (100,100), scale (1,1), alpha (1). An object under a canvas without a UiRect takes
// its parent's rect whole.
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/ui/UiBox.h"

class UiRect : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 scale{1.0f, 1.0f};
    float alpha = 1.0f;

    // The unscaled rect inside a parent rect, in the parent's units.
    UiBox layoutIn(const UiBox& parent) const;
    // The pivot's position inside a parent rect: the point scale works about.
    glm::vec2 pivotIn(const UiBox& parent) const;

    // The same placement as edge offsets: min is the top-left corner's offset from the anchor box's
    // top-left, max the bottom-right corner's offset from its bottom-right.
    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void setOffsets(glm::vec2 min, glm::vec2 max);

    static void describe(ComponentType<UiRect>& t);
};
