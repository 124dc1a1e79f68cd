// Test components for the runtime: a recorder that writes down every callback it receives, and a
// few with references, lists and records for the data tests.
#pragma once
#include "platform/Platform.h"

#include <string>
#include <vector>

struct CallLog {
    static std::vector<std::string>& lines() {
        static std::vector<std::string> l;
        return l;
    }
    static void add(const std::string& s) { lines().push_back(s); }
    static void clear() { lines().clear(); }
    // Lines for one recorder, without the prefix.
    static std::vector<std::string> of(const std::string& who);
};

class Recorder : public Component {
public:
    std::string label;
    Ref<SceneObject> other;
    std::function<void(Recorder&, const std::string&)> hook; // runs after each record, for scripted mischief
    static inline bool recordPhysics =
        false; // steps outnumber everything else; off unless a test counts them

    void Ping() { rec("Ping"); }
    void PingWith(int n) { rec("PingWith " + std::to_string(n)); }
    int Answer() const { return 42; }

    static void describe(ComponentType<Recorder>& t) {
        t.field("label", &Recorder::label)
            .field("other", &Recorder::other)
            .op("Ping", &Recorder::Ping).host()
            .op("PingWith", &Recorder::PingWith).host()
            .op("Answer", &Recorder::Answer);
    }

    void rec(const std::string& what) {
        CallLog::add((label.empty() ? object().name() : label) + ":" + what);
        if (hook) hook(*this, what);
    }

protected:
    void onCreate() override { rec("onCreate"); }
    void onEnable() override { rec("onEnable"); }
    void onDisable() override { rec("onDisable"); }
    void onStart() override { rec("onStart"); }
    void onPhysicsStep() override {
        if (recordPhysics) rec("onPhysicsStep");
    }
    void onTriggerEnter(SceneObject& o) override { rec("onTriggerEnter " + o.name()); }
    void onFrame() override { rec("onFrame"); }
    void onLateFrame() override { rec("onLateFrame"); }
    void onGui() override { rec("onGui"); }
    void onDestroy() override { rec("onDestroy"); }
};

// Runs before everything else in each pass.
class EarlyRecorder : public Recorder {
public:
    static void describe(ComponentType<EarlyRecorder>& t) { t.order(-100).field("label", &Recorder::label); }
};

struct Payment {
    int amount = 0;
    std::string note;
    Ref<SceneObject> payee;
    static void describe(RecordType<Payment>& t) {
        t.field("amount", &Payment::amount).field("note", &Payment::note).field("payee", &Payment::payee);
    }
};

class Holder : public Component {
public:
    int count = 0;
    float ratio = 0;
    bool flag = false;
    std::string text;
    glm::vec3 offset{0.0f};
    Ref<SceneObject> target;
    Ref<Recorder> recorder;
    std::vector<Ref<SceneObject>> targets;
    std::vector<Payment> payments;
    Prefab spawn;
    Picture picture;
    std::vector<OperationBinding> onClick;
    static inline int shared = 0;

    void Touch() {
        // Dereferences the field: an empty one must end the callback, not the program.
        target->setName(target->name() + "!");
    }
    static void describe(ComponentType<Holder>& t) {
        t.field("count", &Holder::count)
            .field("ratio", &Holder::ratio)
            .field("flag", &Holder::flag)
            .field("text", &Holder::text)
            .field("offset", &Holder::offset)
            .field("target", &Holder::target)
            .field("recorder", &Holder::recorder)
            .field("targets", &Holder::targets)
            .field("payments", &Holder::payments)
            .field("spawn", &Holder::spawn)
            .field("picture", &Holder::picture)
            .field("onClick", &Holder::onClick)
            .staticField("shared", &Holder::shared)
            .op("Touch", &Holder::Touch);
    }
};
