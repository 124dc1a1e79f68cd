// A component for the script driver's tests: fields of every kind a script reaches into, operations
// of every argument kind, and callbacks that show what frames, keys and GUI presses did.
#pragma once
#include "platform/Platform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SliderView.h"

#include <string>
#include <vector>

struct ProbeJob {
    std::string title;
    int cash = 0;
    std::vector<int> stages;
    static void describe(RecordType<ProbeJob>& t);
};

class ScriptProbe : public Component {
public:
    static inline int created = 0;

    int count = 0;
    int frames = 0;
    int held = 0;
    float speed = 0.0f;
    std::string title;
    bool flag = false;
    bool showGui = false;
    Ref<Label> label;
    Ref<SceneObject> panel;
    Ref<SliderView> gauge;
    Ref<Component> any;
    std::vector<ProbeJob> jobs;
    std::vector<Ref<SceneObject>> rows;

    void add(int n) { count += n; }
    void setSpeed(float s) { speed = s; }
    void rename(std::string s);
    void show(Ref<SceneObject> o) { o->setActive(true); }
    void useLabel(Ref<Label> l) { label = l; }
    int total() const { return count; }
    float half() const { return speed / 2.0f; }
    std::string greeting() const { return "hello " + title; }
    void shout() const { Log::write("probe: " + title); }
    int broken() const { return label->fontSize; }
    void reward(std::string amount) const { Log::write("reward " + amount); }
    void loadScene(int index) const { SceneLoader::loadScene(index); }

    static void describe(ComponentType<ScriptProbe>& t);

protected:
    void onCreate() override { ++created; }
    void onStart() override { Log::write("probe started"); }
    void onFrame() override;
    void onGui() override;
};
