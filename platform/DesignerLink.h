// The one rule for a designer link that the scene left empty where the game goes on without it:
// the link reads as absent, and the first time each field of each component is found empty one
// log line names the component, its object and the field. A path that runs every frame therefore
// says it once instead of filling the log, and no optional link is skipped without a word.
//
// Links the game cannot do without are used directly instead: an empty one ends the callback with
// the runtime's missing-reference line.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

#include <string>

namespace designer {

// Logs "<Type> on '<object path>': field '<name>' is empty; skipped" once per field and component.
// `link` must be the owner's field itself (or an entry of a list field), not a copy of it.
void reportUnlinked(const Component& owner, const void* link);

// The link's target, or null (reported once) when the designer left it empty.
template <class T> T* linked(const Component& owner, const Ref<T>& link) {
    T* target = link.get();
    if (!target) reportUnlinked(owner, &link);
    return target;
}

// Shows or hides a linked object; an empty link is skipped.
inline void setActive(const Component& owner, const Ref<SceneObject>& link, bool on) {
    if (SceneObject* o = linked(owner, link)) o->setActive(on);
}

} // namespace designer
