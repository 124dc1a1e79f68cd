// Holds the three cross-promotion pictures and their links for the whole run. Every scene carries
// one so any scene can be started first: the first created survives scene loads, and each later
// one removes itself at once, leaving the first one's pictures and links as they were.
//
// Scene fields: s1, s2, s3 (pictures, none), s1Link, s2Link, s3Link (text, empty).
#pragma once
#include "platform/Platform.h"

#include <string>

class Sprite_Saver : public Component {
public:
    static inline Ref<Sprite_Saver> _Instance;

    Picture s1, s2, s3;
    std::string s1Link, s2Link, s3Link;

    static void describe(ComponentType<Sprite_Saver>& t);

protected:
    void onCreate() override;
    void onStart() override;
};
