// A picture on the UI, tinted by a colour. Disabling the component hides the picture (the game
// shows states such as a lit headlight button that way) and lets clicks through; the object's
// children still draw.
//
// Scene fields: picture (none), color (white), raycastTarget (true).
#pragma once
#include "platform/Assets.h"
#include "platform/ui/UiElement.h"

#include <glm/vec4.hpp>

class ImageView : public UiElement {
public:
    Picture picture;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};

    static void describe(ComponentType<ImageView>& t);
};
