#include "menus/IndicatorSound.h"

REGISTER_COMPONENT(IndicatorSound);

namespace {
bool anyLit(const std::vector<Ref<SceneObject>>& lamps) {
    for (const Ref<SceneObject>& lamp : lamps)
        if (lamp && lamp->activeSelf()) return true;
    return false;
}
} // namespace

// After the frame's routines, so the blink has switched the lamps before they are looked at.
void IndicatorSound::onLateFrame() {
    const LightManager* l = lights ? lights.get() : get<LightManager>();
    if (!l) return;
    const bool lit = anyLit(l->LightLeft) || anyLit(l->LightRight);
    if (lit != wasLit_ && tick) tick->Play();
    wasLit_ = lit;
}
