// The desktop host stand-in's advert, in the window: while the stand-in has an advert open for the
// player to answer, a full-screen cover with "watched" and "closed", which report back into the game
// as a watched or a failed advert would. Nothing of the game takes a click while it is up.
#pragma once
#include <imgui.h>

class HostStandIn;
class UiFonts;

class AdvertOverlay {
public:
    // Where the overlay puts its parts on a display of this size (window points).
    struct Layout {
        float unit = 1.0f; // the reference 1280 x 720 layout's scale
        ImVec2 panelMin, panelMax;
        ImVec2 watchedMin, watchedMax;
        ImVec2 closedMin, closedMax;
    };
    static Layout layout(ImVec2 display);

    // Inside a Dear ImGui frame; draws nothing while no advert is open.
    static void draw(HostStandIn& host, UiFonts& fonts);
};
