// Painters for what the canvas painter does not draw itself (the minimap's picture and icons). Each
// is handed every placement in the UI's draw order and paints the ones it knows, so what it draws
// sits among the pages exactly where its element does: under the panels that come later.
#pragma once
#include "platform/ui/UiLayout.h"

#include <imgui.h>

#include <vector>

class ElementPainter {
public:
    virtual ~ElementPainter() = default;
    // Paints the placement if it carries what this painter draws.
    virtual void paint(ImDrawList& list, const UiPlacement& at) = 0;

    // The painters in use; a painter adds itself while it can draw (its window is open).
    static void add(ElementPainter* painter);
    static void remove(ElementPainter* painter);
    static void paintAll(ImDrawList& list, const UiPlacement& at);

private:
    static std::vector<ElementPainter*>& painters();
};
