#include "platform/audio/ClickSound.h"

#include "platform/ui/ButtonView.h"

REGISTER_COMPONENT(ClickSound);

// The latest enabled one plays; a scene change may enable the new scene's before the old one's
// goes, so going only lets go of the hook if it still holds it.
void ClickSound::onEnable() {
    active_ = self<ClickSound>();
    ButtonView::onAnyTap([] {
        if (ClickSound* c = active_.get(); c && c->click) c->click->Play();
    });
}

void ClickSound::onDisable() {
    if (active_.get() != this) return;
    active_ = {};
    ButtonView::onAnyTap({});
}
