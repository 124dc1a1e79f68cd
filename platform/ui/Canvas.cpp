/*
 * Works out one scale from the screen size and the reference size, and derives the layout size by
 * dividing the screen by it. Both are computed afresh on each call, so a resize needs no
 * notification.
 */
#include "platform/ui/Canvas.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(Canvas);

void Canvas::describe(ComponentType<Canvas>& t) {
    t.field("referenceWidth", &Canvas::referenceWidth)
        .field("referenceHeight", &Canvas::referenceHeight)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortOrder", &Canvas::sortOrder);
}

void Canvas::onCreate() {
    // Written as a negated comparison so that NaN is caught too.
    if (!(referenceWidth > 0.0f) || !(referenceHeight > 0.0f))
        Log::error("Canvas on '" + object().path() + "': the reference size must be positive (it is " +
                   std::to_string(referenceWidth) + " x " + std::to_string(referenceHeight) +
                   "); the canvas draws unscaled");
}

float Canvas::scaleFactor() const {
    // Reported in onCreate; unscaled keeps the elements on screen meanwhile.
    if (!(referenceWidth > 0.0f) || !(referenceHeight > 0.0f)) return 1.0f;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logW = std::log2(static_cast<float>(Screen::width()) / referenceWidth);
    float logH = std::log2(static_cast<float>(Screen::height()) / referenceHeight);
    // On a 2560 x 720 screen with a 1280 x 720 reference the logs are 1 and 0; a match of 0.5
    // gives 2^0.5, about 1.41, and a layout of about 1810 x 509.
    return std::exp2(logW + (logH - logW) * match);
}

UiBox Canvas::layoutRect() const {
    float s = scaleFactor();
    return {{0.0f, 0.0f},
            {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s}};
}
