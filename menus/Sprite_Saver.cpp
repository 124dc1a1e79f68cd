#include "menus/Sprite_Saver.h"

REGISTER_COMPONENT(Sprite_Saver);

void Sprite_Saver::describe(ComponentType<Sprite_Saver>& t) {
    t.staticField("_Instance", &Sprite_Saver::_Instance)
        .field("s1", &Sprite_Saver::s1)
        .field("s2", &Sprite_Saver::s2)
        .field("s3", &Sprite_Saver::s3)
        .field("s1Link", &Sprite_Saver::s1Link)
        .field("s2Link", &Sprite_Saver::s2Link)
        .field("s3Link", &Sprite_Saver::s3Link);
}

void Sprite_Saver::onCreate() {
    // The handle reads empty once the holder it named is gone, so only a live holder counts.
    if (_Instance && _Instance.get() != this) {
        Runtime::current().destroyNow(objectRef());
        return;
    }
    object().keepAcrossLoads();
    _Instance = self<Sprite_Saver>();
}

void Sprite_Saver::onStart() {
    object().keepAcrossLoads();
}
