/*
 * Runs short scripts, held here as text, against the fixture scenes and checks how each run ends.
 * Every text goes through ScriptFixture::run, which parses and runs it and hands back an outcome
 * with a status, a line and a report. Scripts in the passing table judge themselves through their
 * own expect commands, so the C++ side looks only at the final status; for the stopping table it
 * compares status, line, message and exit code. The single tests at the end look at what an
 * outcome does not hold: the settings store, the echoed text and the calls a host object received.
 * No probe exists until a script loads its scene, so scripts that need one begin with "load
 * probe".
 */
#include "tests/app/script/ScriptTestSupport.h"
#include "tests/support/CaseName.h"

#include "app/script/ScriptHost.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

// The numbers in these scripts build on each other, so a command added in the middle shifts the
// later ones. In the frame loop case the load itself runs one frame, "frames 10" makes 11, and
// "seconds 0.5" adds 30 at 60 frames a second, giving 41. With timeScale 0 the frames still run: 2
// more and then 6 for "seconds 0.1" end at 49.
struct PassingCase {
    // Doubles as the test's name once everything but letters and digits is dropped, so two entries
    // must differ in more than spaces or punctuation.
    const char* what;
    // Expected values follow from the fixture scene as well as the commands. The first probe
    // starts with count 2 and the Add button passes 10, so two clicks and one direct call give 12,
    // 22 and 32; the click made while interactable is false leaves 32. "probe started" is logged
    // twice by one load because the scene holds two probes.
    const char* script;
};

// Each script exercises a group of commands and checks their effect; every one must pass.
const PassingCase kPassing[] = {
    {"a load leaves the scene loaded and started",
     R"(load probe
        expect SceneLoader.activeSceneName == "probe"
        expect SceneLoader.activeSceneIndex == 1
        expect ScriptProbe.frames == 1
        expect log "probe started"
        expect logcount "probe started" == 2
        load 0
        expect SceneLoader.activeSceneName == "ui"
        expect count ScriptProbe == 0)"},
    {"targets and fields reach through references, lists and records",
     R"(load probe
        expect ScriptProbe.title == "Truck"
        expect ScriptProbe[1].title == "Bus"
        expect Second:ScriptProbe.count == 5
        expect ScriptProbe.speed == 0.1
        expect ScriptProbe.jobs.size == 2
        expect ScriptProbe.jobs[1].cash == 250
        expect ScriptProbe.jobs[0].stages[2] == 3
        expect ScriptProbe.jobs[1].stages.size == 0
        expect ScriptProbe.label.text == "Welcome"
        expect ScriptProbe.any.text == "Welcome"
        expect ScriptProbe.gauge.value == 40
        expect ScriptProbe.rows[1]/Text:Label.text == "Second row"
        expect ScriptProbe.panel.activeSelf == false
        expect ScriptProbe.label == Canvas/Title
        expect ScriptProbe.label != Canvas/Panel
        expect ScriptProbe.count < Second:ScriptProbe.count
        expect ScriptProbe.title != ScriptProbe[1].title
        expect Canvas/List/#1/Text:Label.text == "Second row"
        expect Canvas/Title:Label.enabled == true
        expect Second.position == (5, 0, 0)
        expect /Canvas.childCount == 7
        expect Canvas.sortOrder == 0
        expect /Second:ScriptProbe.title == "Bus"
        expect ScriptProbe.created == 2
        expect count ScriptProbe == 2
        expect count ScriptProbe >= 1)"},
    {"a static field reads without an instance",
     R"(expect ScriptProbe.created == 0
        set ScriptProbe.created 7
        expect ScriptProbe.created == 7)"},
    {"frames and seconds advance the frame loop",
     R"(load probe
        frames 10
        expect ScriptProbe.frames == 11
        expect GameClock.frameCount == 11
        seconds 0.5
        expect ScriptProbe.frames == 41
        set GameClock.timeScale 0
        frames 2
        expect GameClock.deltaTime == 0
        expect GameClock.unscaledDeltaTime > 0
        seconds 0.1
        expect ScriptProbe.frames == 49)"},
    {"keys go down in the next frame and holds last until released",
     R"(load probe
        key space
        expect ScriptProbe.count == 2
        frames 1
        expect ScriptProbe.count == 3
        frames 1
        expect ScriptProbe.count == 3
        hold w
        frames 3
        release w
        frames 2
        expect ScriptProbe.held == 3)"},
    {"clicks reach buttons through their labels and respect the interactable flag",
     R"(load probe
        click Canvas/Add
        frames 2
        expect ScriptProbe.count == 12
        click Canvas/Add/Text
        frames 2
        expect ScriptProbe.count == 22
        call Canvas/Add:ButtonView Click
        expect ScriptProbe.count == 32
        set Canvas/Add:ButtonView.interactable false
        expect call Canvas/Add:ButtonView Click == false
        click Canvas/Add
        frames 2
        expect ScriptProbe.count == 32
        click ScriptProbe.rows[0]
        frames 2
        expect label Canvas/List/Row0/Text == "picked"
        expect label Canvas/List/Row1/Text == "Second row")"},
    {"gui presses reach the next pass's button, and not while the GUI is disabled",
     R"(load probe
        gui press "Next"
        frames 1
        expect ScriptProbe.count == 3
        frames 1
        expect ScriptProbe.count == 3
        set ImmediateGui.enabled false
        gui press "Next"
        frames 1
        expect ScriptProbe.count == 3
        expect log "gui press \"Next\": the GUI is disabled, the button did not react")"},
    {"place and activate move and show objects",
     R"(load probe
        place Second 1 2 3 90
        expect Second.position == (1, 2, 3)
        place ScriptProbe.panel -4 0.5 2
        expect Canvas/Panel.position == (-4, 0.5, 2)
        activate Canvas/Panel true
        expect active Canvas/Panel true
        activate Canvas false
        expect active Canvas/Panel false
        expect Canvas/Panel.activeSelf == true)"},
    {"operations take every kind of argument and return values",
     R"(load probe
        call ScriptProbe Add 5
        expect ScriptProbe.count == 7
        call ScriptProbe Rename "Lorry"
        expect label Canvas/Title == "Lorry"
        call ScriptProbe Show Canvas/Panel
        expect active Canvas/Panel true
        call Second:ScriptProbe UseLabel Canvas/List/Row0/Text:Label
        expect Second:ScriptProbe.label.text == "First row"
        expect call ScriptProbe Total == 7
        expect call ScriptProbe Half == 0.05
        expect call ScriptProbe Greeting == "hello Lorry"
        call ScriptProbe SetSpeed ScriptProbe[1].count
        expect ScriptProbe.speed == 5
        expect call ScriptProbe Total > Second:ScriptProbe.count
        call ScriptProbe LoadScene 0
        frames 1
        expect SceneLoader.activeSceneName == "ui")"},
    {"set writes fields, references and component flags",
     R"(load probe
        set ScriptProbe.title "Van\nLine"
        expect ScriptProbe.title == "Van\nLine"
        set ScriptProbe.jobs[0].cash 120
        expect ScriptProbe.jobs[0].cash == 120
        set ScriptProbe.flag true
        expect ScriptProbe.flag == true
        set ScriptProbe.speed ScriptProbe.jobs[1].cash
        expect ScriptProbe.speed == 250
        set ScriptProbe.panel Canvas/Title
        expect ScriptProbe.panel == Canvas/Title
        set ScriptProbe.label none
        expect ScriptProbe.label == none
        set ScriptProbe.label Canvas/List/Row1/Text
        expect ScriptProbe.label.text == "Second row"
        set Canvas/Title:Label.enabled false
        expect Canvas/Title:Label.enabled == false
        set Canvas/Panel:ImageView.picture "lock"
        expect Canvas/Panel:ImageView.picture == "lock"
        set Second.name "Third"
        expect Third:ScriptProbe.title == "Bus")"},
    {"a slider written by a script stays inside its range",
     R"(load probe
        set Canvas/Gauge:SliderView.value 500
        expect Canvas/Gauge:SliderView.value == 150
        set ScriptProbe.gauge.maxValue 20
        expect ScriptProbe.gauge.value == 20
        set ScriptProbe.gauge.minValue 30
        expect ScriptProbe.gauge.maxValue == 30
        expect ScriptProbe.gauge.value == 30)"},
    {"prefs are written, read with their own type and deleted",
     R"(pref set gold int 300
        pref set volume float 0.5
        pref set name string "Ann Lee"
        pref set city string Dover
        expect pref gold == 300
        expect pref gold > 299
        expect pref volume == 0.5
        expect pref name == "Ann Lee"
        expect pref city == "Dover"
        expect haspref gold
        pref delete gold
        expect nopref gold
        pref delete-all
        expect nopref name)"},
    {"the log counts lines since the last load or clear",
     R"(load probe
        call ScriptProbe Shout
        expect logcount "probe: Truck" == 1
        call ScriptProbe Shout
        expect logcount "probe: Truck" == 2
        log clear
        expect logcount "probe: Truck" == 0
        expect logcount "probe started" == 0)"},
    {"the local clock is set and moved on",
     R"(clock set "2024-03-01 12:00:00"
        expect LocalClock.now == "2024-03-01 12:00:00"
        clock advance 90
        expect LocalClock.now == "2024-03-01 12:01:30"
        expect LocalClock.frozen == true)"},
    {"host messages arrive with the next frame",
     R"(load probe
        host send Manager Reward "25"
        expect logcount "reward 25" == 0
        frames 1
        expect log "reward 25")"},
    {"comments and blank lines are skipped",
     R"(# a comment

        load probe   # a trailing comment
        expect ScriptProbe.title == "Truck" # and another)"},
};

// Takes WithParamInterface rather than TestWithParam because ScriptFixture already brings in the
// testing::Test base, and a second copy of it would make the test class ambiguous.
class ScriptPasses : public ScriptFixture, public ::testing::WithParamInterface<PassingCase> {};

// The checks are inside the script, so a wrong value shows up here as a status other than Passed,
// and the printed report gives the line and the actual value. For example, a slider left at 500
// instead of the range's top, 150, would stop its script at the first expect after the set.
TEST_P(ScriptPasses, Runs) {
    ScriptOutcome o = run(GetParam().script);
    EXPECT_EQ(o.status, ScriptOutcome::Status::Passed) << o.report("test.script");
    // Ties a pass to exit code 0. For any other status the code is compared with itself, so the
    // status check above is the one that reports the failure.
    EXPECT_EQ(o.exitCode(), o.status == ScriptOutcome::Status::Passed ? 0 : o.exitCode());
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name and wants each
// name once per suite. "a static field reads without an instance" becomes
// "astaticfieldreadswithoutaninstance".
INSTANTIATE_TEST_SUITE_P(Script, ScriptPasses, ::testing::ValuesIn(kPassing), [](const auto& info) {
    std::string name;
    // The cast matters because std::isalnum is undefined for negative values, which a plain char
    // can hold for non-ASCII text.
    for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

struct StoppingCase {
    const char* script;
    // Failed means the script was sound but a check or action did not come out as asked; Error
    // means a command could not be carried out as written, such as a name that is not in the
    // scene. The test derives the exit code from this.
    ScriptOutcome::Status status;
    int line;
    const char* says; // in the report
};

using S = ScriptOutcome::Status;
// Runs that must stop: where, how and with what message. The line before the fault must have run.
const StoppingCase kStopping[] = {
    // failed checks: the actual value is shown
    {"load probe\nexpect ScriptProbe.count == 3", S::Failed, 2, "actual: 2\n  expected: == 3"},
    {"load probe\nexpect label Canvas/Title == \"Bye\"", S::Failed, 2, "actual: \"Welcome\""},
    {"load probe\nexpect count ScriptProbe == 3", S::Failed, 2, "actual: 2"},
    {"load probe\nexpect active Canvas/Panel true", S::Failed, 2, "actual: not active"},
    {"load probe\nactivate Canvas false\nactivate Canvas/Panel true\nexpect active Canvas/Panel true",
     S::Failed, 4, "'Canvas' above it is inactive"},
    {"load probe\nclick Canvas/Covered", S::Failed, 2,
     "'Canvas/Cover' is on top of 'Canvas/Covered' at (940, 360)"},
    {"load probe\ngui press \"Nope\"\nframes 3", S::Failed, 2,
     "no button \"Nope\" was drawn in the GUI pass (buttons drawn: \"Next\")"},
    {"expect pref missing == 1", S::Failed, 1, "actual: no key 'missing'"},
    {"expect haspref missing", S::Failed, 1, "no key 'missing'"},
    {"pref set gold int 5\nexpect nopref gold", S::Failed, 2, "'gold' holds 5"},
    {"load probe\nexpect log \"never written\"", S::Failed, 2, "not in the log"},
    {"load probe\nset ScriptProbe.label none\nexpect call ScriptProbe Broken == 1", S::Failed, 3,
     "the operation stopped with an error"},
    {"load probe\nexpect logcount \"probe started\" != 2", S::Failed, 2, "actual: 2"},
    // faults of the script that only the running scene can show
    {"pref set ran int 1\nload nowhere", S::Error, 2,
     "no scene named 'nowhere' in the scene list (scenes: 0 ui, 1 probe)"},
    {"load 7", S::Error, 1, "no scene with build index 7"},
    {"expect ScriptProbe.count == 1", S::Error, 1, "no active ScriptProbe in the scene"},
    {"load probe\nexpect ScriptProbe[5].count == 1", S::Error, 2,
     "only 2 active ScriptProbe in the scene, so no [5]"},
    {"load probe\nexpect ScriptProbe.jobs[7].cash == 1", S::Error, 2,
     "'ScriptProbe.jobs' has 2 entries, so no [7]"},
    {"load probe\nclick Canvas/Nope", S::Error, 2, "'Canvas' has no child 'Nope'"},
    {"load probe\nclick Nowhere/Nope", S::Error, 2, "no object 'Nowhere' at the scene root"},
    {"load probe\nclick Canvas/List/#9", S::Error, 2, "has 2 children, so no child #9"},
    {"load probe\nclick Canvas/Panel", S::Error, 2, "not active in the scene"},
    {"load probe\nclick Second", S::Error, 2, "'Second' is not on a canvas"},
    {"load probe\nexpect ScriptProbe.any.nosuch == 1", S::Error, 2,
     "Label on 'Canvas/Title' has no field 'nosuch'"},
    {"load probe\nset ScriptProbe.count \"many\"", S::Error, 2, "cannot set 'ScriptProbe.count'"},
    {"load probe\nexpect ScriptProbe.flag == 1", S::Error, 2, "cannot compare a bool"},
    {"load probe\nset Canvas/Panel:ImageView.picture \"nothing\"", S::Error, 2, "no picture named 'nothing'"},
    {"load probe\nexpect ScriptProbe.jobs == 1", S::Error, 2, "is a list"},
    {"load probe\nset ScriptProbe.label none\nexpect ScriptProbe.label.text == \"\"", S::Error, 3,
     "'ScriptProbe.label' is empty (none)"},
    {"load probe\nexpect label Second == \"x\"", S::Error, 2, "no Label on 'Second'"},
    {"set GameClock.time 3", S::Error, 1, "'GameClock.time' can only be read"},
    {"load probe\nexpect call ScriptProbe Shout == 1", S::Error, 2, "Shout returns nothing to check"},
    {"load probe\ncall ScriptProbe.any Add 1", S::Error, 2, "Label on 'Canvas/Title' has no operation 'Add'"},
    {"load probe\ncall ScriptProbe Add \"lots\"", S::Error, 2, "the argument of Add"},
    {"load probe\ncall ScriptProbe UseLabel Canvas/Gauge:SliderView", S::Error, 2,
     "UseLabel takes a Label, not a SliderView"},
    {"load probe\ngui press \"Next\"", S::Error, 2, "no frame ran after this gui press"},
};

// Kept apart from ScriptPasses because a parameterised suite has a single parameter type, and this
// one needs the expected status, line and message too.
class ScriptStops : public ScriptFixture, public ::testing::WithParamInterface<StoppingCase> {};

// Checks the outcome's fields and the report text separately, since a person reads the report
// while the fields drive the exit code.
TEST_P(ScriptStops, ReportsWhereAndWhy) {
    const StoppingCase& c = GetParam();
    ScriptOutcome o = run(c.script);
    std::string report = o.report("test.script");
    EXPECT_EQ(o.status, c.status) << report;
    EXPECT_EQ(o.line, c.line) << report;
    EXPECT_THAT(report, HasSubstr(c.says));
    EXPECT_THAT(report, HasSubstr("test.script:" + std::to_string(c.line) + ": "));
    // The table holds only Failed and Error entries, so whatever is not Failed must give 4. A
    // Passed entry would need a case of its own here.
    EXPECT_EQ(o.exitCode(), c.status == S::Failed ? 1 : 4);
}

INSTANTIATE_TEST_SUITE_P(Script, ScriptStops, ::testing::ValuesIn(kStopping),
                         [](const ::testing::TestParamInfo<StoppingCase>& info) {
                             // Entries have no description, so the script text supplies the name.
                             // It must come out different for each entry, as GoogleTest refuses
                             // duplicates within a suite.
                             return caseName(info.param.script);
                         });

TEST_F(ScriptFixture, ScriptFaultsBeforeAnythingRuns) {
    // The scene name on line 2 is checked before line 1 writes its key.
    run("pref set ran int 1\nload nowhere");
    EXPECT_FALSE(store().hasKey("ran"));
}

TEST_F(ScriptFixture, AFailedCheckEndsTheRun) {
    ScriptOutcome o = run("expect pref a == 1\npref set after int 1");
    EXPECT_EQ(o.status, S::Failed);
    EXPECT_FALSE(store().hasKey("after"));
}

TEST_F(ScriptFixture, APassReportsOneLine) {
    ScriptOutcome o = run("load probe\nframes 3\nexpect ScriptProbe.frames == 4\n");
    // Checks count as commands too: load, frames and expect make 3, of which 1 is a check. The
    // load's own frame plus the 3 asked for make 4. The newline at the end of the script adds no
    // command.
    EXPECT_EQ(o.report("t.script"), "script t.script: passed (3 commands, 1 checks, 4 frames)");
}

// Covers each form echo can meet here: a number, a string, a list of records with lists inside, a
// reference, a button's listeners and plain text.
TEST_F(ScriptFixture, EchoShowsValuesListsAndRecords) {
    ScriptOutcome o = run(R"(load probe
echo ScriptProbe.speed
echo ScriptProbe.title
echo ScriptProbe.jobs
echo ScriptProbe.label
echo Canvas/Add:ButtonView.onClick
echo "done")");
    // Asserts before comparing the output, so a script that stopped early shows its report instead
    // of a long text difference.
    ASSERT_EQ(o.status, S::Passed) << o.report("t");
    // The whole stream is compared, so order and line ends count. Strings inside values are
    // quoted, an empty list prints as [], a reference prints as its path and type, and a listener
    // as target, operation and argument. The literal "done" prints bare, without a name or quotes.
    EXPECT_EQ(out_.str(), "ScriptProbe.speed = 0.1\n"
                          "ScriptProbe.title = \"Truck\"\n"
                          "ScriptProbe.jobs = [{title: \"Milk\", cash: 100, stages: [1, 2, 3]}, "
                          "{title: \"Coal\", cash: 250, stages: []}]\n"
                          "ScriptProbe.label = Canvas/Title:Label\n"
                          "Canvas/Add:ButtonView.onClick = [Manager:ScriptProbe Add 10]\n"
                          "done\n");
}

// A stand-in that answers and checks with whatever words it is given, to show the hook's use.
class RecordingHost : public ScriptHostHooks {
public:
    // Refuses an empty word list by throwing, and answer() depends on that, since it reads
    // words[0] without looking at the size.
    void checkAnswer(const std::vector<ScriptToken>& words) const override {
        if (words.empty()) throw ScriptError("host answer needs an answer");
    }
    void checkExpect(const std::vector<ScriptToken>&) const override {}
    // Keeps only the first word, so anything after it in the command has no effect on later
    // checks.
    void answer(const std::vector<ScriptToken>& words) override { answers.push_back(words[0].text); }
    // An empty result means the check holds; a string means it failed and describes what was found
    // instead. Only the latest answer counts: after "watched" and then "closed", expecting
    // "watched" fails even though it was given earlier.
    std::optional<std::string> expect(const std::vector<ScriptToken>& words) override {
        if (!answers.empty() && answers.back() == words[0].text) return std::nullopt;
        // The parentheses around the choice are needed: + binds tighter than ?:, so without them
        // the opening words would become part of the condition and be lost from the message.
        return "the last answer was " + (answers.empty() ? std::string("none") : answers.back());
    }
    std::vector<std::string> answers;
};

TEST_F(ScriptFixture, HostCommandsGoThroughTheStandIn) {
    RecordingHost host;
    ScriptOutcome o =
        run("host answer watched\nexpect host watched\nhost answer closed\nexpect host watched", &host);
    EXPECT_EQ(o.status, S::Failed);
    EXPECT_EQ(o.line, 4);
    // The text returned by expect() must arrive in the outcome unchanged.
    EXPECT_EQ(o.actual, "the last answer was closed");
    // The host belongs to the test and outlives the run, so its list can be read afterwards; both
    // answers are there, although the script failed.
    EXPECT_EQ(host.answers, (std::vector<std::string>{"watched", "closed"}));
}

} // namespace
