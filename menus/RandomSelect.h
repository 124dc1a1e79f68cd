// The exit page's advert picture, drawn afresh each time the picture is shown: any of the list but
// the last, which the page keeps for itself.
//
// Scene fields: ExitAdImage (pictures), ExitAd (the image that shows the one drawn).
#pragma once
#include "platform/Platform.h"
#include "platform/ui/ImageView.h"

#include <vector>

class RandomSelect : public Component {
public:
    std::vector<Picture> ExitAdImage;
    Ref<ImageView> ExitAd;

    static void describe(ComponentType<RandomSelect>& t);

protected:
    void onEnable() override;
};
