#include "platform/minimap/MapItem.h"

#include "platform/Runtime.h"
#include "platform/minimap/Minimap.h"

REGISTER_COMPONENT(MapItem);

void MapItem::describe(ComponentType<MapItem>& t) {
    t.field("icon", &MapItem::icon)
        .field("color", &MapItem::color)
        .field("size", &MapItem::size)
        .field("shown", &MapItem::shown)
        .op("Show", &MapItem::Show)
        .op("Hide", &MapItem::Hide)
        .op("Remove", &MapItem::Remove);
}

void MapItem::onEnable() {
    for (Minimap* m : Runtime::current().findAll<Minimap>())
        m->add(*this);
}

void MapItem::onDisable() {
    // Every map, inactive ones too: a map switched off keeps no stale entry for when it comes back.
    for (Minimap* m : Runtime::current().findAll<Minimap>(true))
        m->remove(*this);
}

void MapItem::Remove() {
    shown = false;
    // Removal disables first, which takes the item off every map, then empties every handle to it.
    Runtime::current().destroyComponent(*this);
}
