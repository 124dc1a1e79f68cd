/*
 * Keeps one shared list of painters, which it does not own, and offers each placement to them in
 * the order they were added; add ignores null and repeats.
 */
#include "platform/render/ui/ElementPainter.h"

#include <algorithm>

std::vector<ElementPainter*>& ElementPainter::painters() {
    static std::vector<ElementPainter*> all;
    return all;
}

void ElementPainter::add(ElementPainter* painter) {
    if (painter && std::find(painters().begin(), painters().end(), painter) == painters().end())
        painters().push_back(painter);
}

void ElementPainter::remove(ElementPainter* painter) {
    std::erase(painters(), painter);
}

void ElementPainter::paintAll(ImDrawList& list, const UiPlacement& at) {
    for (ElementPainter* p : painters())
        p->paint(list, at);
}
