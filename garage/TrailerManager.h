// Draws one trailer: the truck's own (tagged "Player", the one it pulls) or a city's waiting
// trailer. A trailer type picks one load model, one of two wheel sets and, on the truck's own
// trailer, one of two centre-of-mass anchors.
//
// Scene fields: Trailer (the body shown or hidden as a whole), PlayerLoader (one load model per
// type), wheelsActive1 / wheelsActive2 (wheels of type 0 / of every other type), Com1 / Com2
// (centre-of-mass anchors of type 0 / of the others), CurrentTrailer (type shown, default 0).
#pragma once
#include "platform/Platform.h"

#include <vector>

class TrailerManager : public Component {
public:
    Ref<SceneObject> Trailer;
    std::vector<Ref<SceneObject>> PlayerLoader;
    std::vector<Ref<SceneObject>> wheelsActive1, wheelsActive2;
    Ref<SceneObject> Com1, Com2;
    int CurrentTrailer = 0;

    void GetTrailer(int num);
    void TrailerActive();
    void TrailerOn();
    void TrailerOff();

    static void describe(ComponentType<TrailerManager>& t);

protected:
    void onStart() override;
};
