// An entry on the minimap: an icon that stands for its object (a pickup point, a drop-point marker,
// the player's truck). It joins every minimap while its object is active. Show and Hide take effect
// at once and keep it in the map's list; Remove takes it off the map for good, at once: the component
// is removed and handles to it read as empty.
//
// Scene fields: icon (picture), color (white), size (pixels, 24), shown (true).
#pragma once
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

#include <glm/vec4.hpp>

class MapItem : public Component {
public:
    Picture icon;
    glm::vec4 color{1.0f};
    float size = 24.0f;
    bool shown = true;

    void Show() { shown = true; }
    void Hide() { shown = false; }
    void Remove();

    static void describe(ComponentType<MapItem>& t);

protected:
    void onEnable() override;
    void onDisable() override;
};
