/*
 * A component that gives script tests something to read, set, call and press. The describe
 * functions publish its members under the names scripts use, and the frame and GUI callbacks
 * change those members, so a script can feed input and then check the counters.
 */
#include "tests/app/script/ScriptProbe.h"

#include "platform/ui/ImmediateGui.h"

REGISTER_COMPONENT(ScriptProbe);

void ProbeJob::describe(RecordType<ProbeJob>& t) {
    // The parser lists a record's fields in this order, and a test expects exactly "title, cash,
    // stages".
    t.field("title", &ProbeJob::title).field("cash", &ProbeJob::cash).field("stages", &ProbeJob::stages);
}

void ScriptProbe::describe(ComponentType<ScriptProbe>& t) {
    // Script names need not match the C++ ones: Add maps to add. An expected parser message lists
    // created and count first, so those two must stay in front. Only Reward is followed by host().
    t.staticField("created", &ScriptProbe::created)
        .field("count", &ScriptProbe::count)
        .field("frames", &ScriptProbe::frames)
        .field("held", &ScriptProbe::held)
        .field("speed", &ScriptProbe::speed)
        .field("title", &ScriptProbe::title)
        .field("flag", &ScriptProbe::flag)
        .field("showGui", &ScriptProbe::showGui)
        .field("label", &ScriptProbe::label)
        .field("panel", &ScriptProbe::panel)
        .field("gauge", &ScriptProbe::gauge)
        .field("any", &ScriptProbe::any)
        .field("jobs", &ScriptProbe::jobs)
        .field("rows", &ScriptProbe::rows)
        .op("Add", &ScriptProbe::add)
        .op("SetSpeed", &ScriptProbe::setSpeed)
        .op("Rename", &ScriptProbe::rename)
        .op("Show", &ScriptProbe::show)
        .op("UseLabel", &ScriptProbe::useLabel)
        .op("Total", &ScriptProbe::total)
        .op("Half", &ScriptProbe::half)
        .op("Greeting", &ScriptProbe::greeting)
        .op("Shout", &ScriptProbe::shout)
        .op("Broken", &ScriptProbe::broken)
        .op("Reward", &ScriptProbe::reward).host()
        .op("LoadScene", &ScriptProbe::loadScene);
}

// The title changes even when no label is attached.
void ScriptProbe::rename(std::string s) {
    title = s;
    if (label) label->text = s;
}

void ScriptProbe::onFrame() {
    ++frames;
    // Separate counters for keyDown and key let a script tell the two queries apart.
    if (Input::keyDown("space")) ++count;
    if (Input::key("w")) ++held;
}

void ScriptProbe::onGui() {
    if (!showGui) return;
    ImmediateGui& gui = ImmediateGui::current();
    gui.label({10, 10, 200, 30}, title);
    // On a 1280 by 720 screen this places the button at x 705, y 620. Pressing it raises the same
    // count as the space key.
    if (gui.button({static_cast<float>(gui.screenWidth() / 2 + 65),
                    static_cast<float>(gui.screenHeight() - 100), 120, 50},
                   "Next"))
        ++count;
}
