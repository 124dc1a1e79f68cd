// Scene loading by build index or name, synchronously or asynchronously; either way the switch
// happens at the start of the next frame, so the operation that asked runs to its end first.
#pragma once
#include "platform/Runtime.h"
#include "platform/SceneLibrary.h"

#include <string>

class SceneLoader {
public:
    static void loadScene(int buildIndex) { Runtime::current().requestLoad(buildIndex, false); }
    static void loadScene(std::string_view name) { loadScene(indexOf(name)); }
    static void loadSceneAsync(int buildIndex) { Runtime::current().requestLoad(buildIndex, true); }
    static bool loading() { return Runtime::current().loadPending(); }
    // 0 to 1 while an asynchronous load is under way.
    static float progress() { return Runtime::current().asyncProgress(); }
    static std::string activeSceneName() { return Runtime::current().activeSceneName(); }
    static int activeSceneIndex() { return Runtime::current().activeSceneIndex(); }
    static int sceneCount() { return static_cast<int>(Runtime::current().library().sceneList().size()); }

private:
    static int indexOf(std::string_view name);
};
