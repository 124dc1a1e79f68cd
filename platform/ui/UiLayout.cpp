#include "platform/ui/UiLayout.h"

#include "platform/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

namespace {

// Layout units of one level of the tree to screen pixels: screen = offset + factor * p. Scales
// compose along the tree, so this stays a per-axis scale and a translation.
struct ToScreen {
    glm::vec2 offset{0.0f};
    glm::vec2 factor{1.0f};
    glm::vec2 apply(glm::vec2 p) const { return offset + factor * p; }
    UiBox apply(const UiBox& b) const { return {apply(b.min), apply(b.max)}; }
    // This map after scaling by s about point c (both in this map's units).
    ToScreen scaledAbout(glm::vec2 c, glm::vec2 s) const { return {apply(c - c * s), factor * s}; }
};

// What one object passes on to its children.
struct Frame {
    UiBox rect;        // in layout units of its level
    ToScreen toScreen; // already holds this object's own scale
    float alpha = 1.0f;
};

Frame canvasFrame(const Canvas& canvas) {
    float s = canvas.scaleFactor();
    return {canvas.layoutRect(), ToScreen{{0.0f, 0.0f}, {s, s}}, 1.0f};
}

Frame childFrame(const Frame& parent, const SceneObject& child) {
    const UiRect* r = child.get<UiRect>();
    if (!r) return parent;
    Frame f;
    f.rect = r->layoutIn(parent.rect);
    f.toScreen = parent.toScreen.scaledAbout(r->pivotIn(parent.rect), r->scale);
    f.alpha = parent.alpha * r->alpha;
    return f;
}

// A screen box with min <= max on both axes, whatever the scale's sign.
UiBox normalised(UiBox b) {
    return {glm::min(b.min, b.max), glm::max(b.min, b.max)};
}

void collect(const SceneObject& o, const Frame& f, const Ref<Canvas>& canvas, std::vector<UiPlacement>& out) {
    out.push_back({o.self(), normalised(f.toScreen.apply(f.rect)), f.alpha, canvas});
    for (HandleId id : o.childIds()) {
        SceneObject* c = ObjectTable::lookup(id.index, id.generation);
        if (!c || !c->activeInHierarchy() || c->pendingRemoval()) continue;
        collect(*c, childFrame(f, *c), canvas, out);
    }
}

} // namespace

Canvas* UiLayout::rootCanvasOf(const SceneObject& object) {
    Canvas* root = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent().get())
        if (Canvas* c = o->get<Canvas>()) root = c;
    return root;
}

std::optional<UiBox> UiLayout::screenRect(const SceneObject& object) {
    std::vector<const SceneObject*> chain; // object up to its root canvas's object
    const SceneObject* canvasObject = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent().get()) {
        chain.push_back(o);
        if (o->get<Canvas>()) canvasObject = o;
    }
    if (!canvasObject) return std::nullopt;
    while (chain.back() != canvasObject)
        chain.pop_back();
    chain.pop_back();
    Frame f = canvasFrame(*canvasObject->get<Canvas>());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        f = childFrame(f, **it);
    return normalised(f.toScreen.apply(f.rect));
}

std::vector<UiPlacement> UiLayout::drawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Runtime::current().findAll<Canvas>())
        if (c->isActiveAndEnabled() && !c->object().pendingRemoval() && rootCanvasOf(c->object()) == c)
            roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<UiPlacement> out;
    for (Canvas* c : roots)
        collect(c->object(), canvasFrame(*c), c->self<Canvas>(), out);
    return out;
}

bool UiLayout::blocksPointer(const SceneObject& object) {
    for (auto& c : object.components())
        if (auto* e = dynamic_cast<const UiElement*>(c.get()); e && e->blocksPointer()) return true;
    return false;
}

Ref<SceneObject> UiLayout::hitTest(glm::vec2 p) {
    std::vector<UiPlacement> order = drawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject* o = it->object.get();
        if (o && it->screen.contains(p) && blocksPointer(*o)) return it->object;
    }
    return {};
}
