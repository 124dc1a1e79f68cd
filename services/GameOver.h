// On a panel that ends play: each time the panel comes up it asks for an interstitial advert.
#pragma once
#include "platform/Platform.h"

class GameOver : public Component {
protected:
    void onEnable() override;
};
