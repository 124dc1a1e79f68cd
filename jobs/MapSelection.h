// The city map: in the menus it remembers which of the four map points the player chose; in
// every scene where it starts it tells the central controller which city the drive starts in.
#pragma once
#include "platform/Platform.h"
#include "platform/ui/ImageView.h"

#include <vector>

class MapSelection : public Component {
public:
    Picture Selected;
    Picture UnSelected;
    std::vector<Ref<ImageView>> MapPoint; // the four points, index 0 to 3
    int MapSelected = 2;

    // The map point's button action.
    void SelectPoint(int Num);

    // The city a map point stands for, or -1 for a value that names no point. The points are laid
    // out on the page by where the cities lie, not by city number.
    static int cityOfPoint(int point);

    static void describe(ComponentType<MapSelection>& t);

protected:
    void onStart() override;

private:
    ImageView* pointImage(int point) const;
    void show(int point, const Picture& look);
    void showAll(const Picture& look);
};
