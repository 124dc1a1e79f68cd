#include "menus/RandomSelect.h"

REGISTER_COMPONENT(RandomSelect);

void RandomSelect::describe(ComponentType<RandomSelect>& t) {
    t.field("ExitAdImage", &RandomSelect::ExitAdImage).field("ExitAd", &RandomSelect::ExitAd);
}

void RandomSelect::onEnable() {
    // With no pictures there is nothing to draw from; the image keeps what it shows.
    if (ExitAdImage.empty()) return;
    // Index 0 to count - 2; the range is empty for a single picture, which then is the one drawn.
    const int count = static_cast<int>(ExitAdImage.size());
    ExitAd->picture = ExitAdImage[static_cast<size_t>(Random::range(0, count - 1))];
}
