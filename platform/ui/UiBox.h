// An axis-aligned rectangle of the UI: min is the top-left corner, max the bottom-right, y grows
// downwards as it does on the screen and for the pointer.
#pragma once
#include <glm/vec2.hpp>

struct UiBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    // Half-open, so two boxes that share an edge never both take a click on it.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    bool operator==(const UiBox&) const = default;
};
