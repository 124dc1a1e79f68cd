#include "platform/ui/ButtonView.h"

#include "platform/Runtime.h"

REGISTER_COMPONENT(ButtonView);

void ButtonView::describe(ComponentType<ButtonView>& t) {
    t.field("interactable", &ButtonView::interactable).field("onClick", &ButtonView::onClick);
    describeElement(t);
    t.op("Click", &ButtonView::click).op("SetInteractable", &ButtonView::setInteractable);
}

ButtonView::ListenerId ButtonView::addListener(Listener fn) {
    ListenerId id = nextListener_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void ButtonView::removeListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void ButtonView::removeAllListeners() {
    listeners_.clear();
}

bool ButtonView::click() {
    if (!acceptsClicks()) return false;
    if (tapHeard_) tapHeard_();
    invokeListeners();
    return true;
}

void ButtonView::invokeListeners() {
    // Copies: a listener may change the listeners or hide this very button (a page that closes
    // itself), and the rest of this tap's listeners still run. Removing the button takes the
    // listeners added in code with it; the scene's bindings call other components and all run.
    auto bindings = onClick;
    auto listeners = listeners_;
    Ref<ButtonView> self = this->self<ButtonView>();
    for (const OperationBinding& b : bindings)
        b.invoke();
    for (auto& [id, fn] : listeners) {
        ButtonView* still = self.get();
        if (!still) return;
        Runtime::current().guarded(*still, "onClick", [&] { fn(); });
    }
}
