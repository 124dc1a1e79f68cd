/*
 * Turns anchors, pivot and size into a rectangle in the parent's units, leaving scale and alpha to
 * the layout code.
 */
#include "platform/ui/UiRect.h"

REGISTER_COMPONENT(UiRect);

void UiRect::describe(ComponentType<UiRect>& t) {
    t.field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("anchoredPosition", &UiRect::anchoredPosition)
        .field("sizeDelta", &UiRect::sizeDelta)
        .field("scale", &UiRect::scale)
        .field("alpha", &UiRect::alpha);
}

glm::vec2 UiRect::pivotIn(const UiBox& parent) const {
    glm::vec2 a0 = parent.min + anchorMin * parent.size();
    glm::vec2 a1 = parent.min + anchorMax * parent.size();
    return a0 + (a1 - a0) * pivot + anchoredPosition;
}

UiBox UiRect::layoutIn(const UiBox& parent) const {
    glm::vec2 span = (anchorMax - anchorMin) * parent.size();
    glm::vec2 size = span + sizeDelta;
    // With default fields in a 200 by 100 parent, the pivot lands at (100,50) and min at (50,0).
    glm::vec2 min = pivotIn(parent) - size * pivot;
    return {min, min + size};
}

void UiRect::setOffsets(glm::vec2 min, glm::vec2 max) {
    // Solve offsetMin/offsetMax for the pair that the fields hold.
    sizeDelta = max - min;
    // Uses the sizeDelta stored just above, so the order matters.
    anchoredPosition = min + sizeDelta * pivot;
}
