// The root of a UI tree: lays its children out at a reference resolution and maps that layout to
// the screen, scaling with the screen size. matchWidthOrHeight blends between following the
// screen's width (0) and its height (1), on a log scale, so a wider or taller phone keeps the
// layout's proportions. Canvases draw in sortOrder, higher on top; ties keep scene order.
// A canvas below another canvas lays out as an ordinary child and draws with its root canvas.
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/ui/UiBox.h"

class Canvas : public Component {
public:
    float referenceWidth = 1280.0f;
    float referenceHeight = 720.0f;
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;

    // Screen pixels per layout unit at the current screen size.
    float scaleFactor() const;
    // The canvas's own rect in layout units: the whole screen.
    UiBox layoutRect() const;

    static void describe(ComponentType<Canvas>& t);

protected:
    void onCreate() override;
};
