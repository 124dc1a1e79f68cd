// A scene element that only the OPPO store shows: on any other store platform it hides itself on
// its first frame and stays hidden.
#pragma once
#include "platform/Platform.h"

class plat : public Component {
public:
    // Its own object, taken at start.
    Ref<SceneObject> element;

    static void describe(ComponentType<plat>& t);

protected:
    void onStart() override;
    void onFrame() override;
};
