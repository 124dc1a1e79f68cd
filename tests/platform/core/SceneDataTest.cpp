// Malformed scene and prefab files: each gives one message naming where the fault is, and the
// scene does not load.
#include "RuntimeFixture.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace {
// One malformed input and the pieces its message must contain. The name labels failures and is
// also the directory the case is written to, so it must be unique and fit for a path.
struct BadCase {
    const char* name;
    const char* scene;
    std::vector<std::pair<const char*, const char*>> prefabs; // name -> JSON
    std::vector<const char*> mustMention;
};

// The scene that is already running when the bad one is asked for; its object Ok is looked up
// afterwards to show that it survived.
const char* kGood = R"({"objects": [{"name": "Ok", "components": [{"type": "Recorder"}]}]})";

// Order matters for one entry: the program test takes the case at index 1, so the unknown
// component type must stay second. A fault in the scene is reported under bad.json, one inside a
// prefab under that prefab's file, as with Broken.json. Nested objects are named by path, as in
// A/B, and list elements by an index from zero, so the second payment is [1].
std::vector<BadCase> badCases() {
    return {
        {"bad JSON", R"({"objects": [ {"name": "A", )", {}, {"bad.json", "not valid JSON"}},
        {"unknown component type",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         {},
         {"bad.json", "object 'A/B'", "component 'Nope'", "unknown component type"}},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"cuont": 1}}]}]})",
         {},
         {"bad.json", "object 'A'", "component 'Holder'", "field 'cuont'", "unknown field"}},
        {"wrong value type",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"count": "three"}}]}]})",
         {},
         {"bad.json", "object 'A'", "component 'Holder'", "field 'count'", "expected an integer"}},
        {"fraction for an integer",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"count": 2.5}}]}]})",
         {},
         {"field 'count'", "expected an integer"}},
        {"path that does not exist",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"target": "A/Missing"}}]}]})",
         {},
         {"bad.json", "object 'A'", "component 'Holder'", "field 'target'", "no 'Missing' under 'A'"}},
        {"ambiguous path",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"target": "Twin"}}]},
                         {"name": "Twin"}, {"name": "Twin"}]})",
         {},
         {"field 'target'", "ambiguous", "2 objects named 'Twin'"}},
        {"component missing at the path",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"recorder": "A"}}]}]})",
         {},
         {"field 'recorder'", "no Recorder on 'A'"}},
        {"missing prefab",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"spawn": "Ghost"}}]}]})",
         {},
         {"bad.json", "object 'A'", "field 'spawn'", "missing prefab 'Ghost'"}},
        {"missing placed prefab",
         R"({"objects": [{"name": "A", "prefab": "Ghost"}]})",
         {},
         {"missing prefab 'Ghost'"}},
        {"list where a scalar is expected",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"text": ["a", "b"]}}]}]})",
         {},
         {"field 'text'", "expected a string", "found a list"}},
        {"scalar where a list is expected",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"targets": "A"}}]}]})",
         {},
         {"field 'targets'", "expected a list"}},
        {"bad element of a list of records",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"payments": [{"amount": 1}, {"amout": 2}]}}]}]})",
         {},
         {"field 'payments'", "[1]", "unknown field 'amout'"}},
        {"cycle of prefabs",
         R"({"objects": [{"name": "A", "prefab": "Loop1"}]})",
         {{"Loop1", R"({"name": "L1", "children": [{"name": "In", "prefab": "Loop2"}]})"},
          {"Loop2", R"({"name": "L2", "children": [{"name": "In", "prefab": "Loop1"}]})"}},
         {"Loop1", "contains itself", "Loop1 -> Loop2 -> Loop1"}},
        {"bad field inside a prefab",
         R"({"objects": [{"name": "A", "prefab": "Broken"}]})",
         {{"Broken", R"({"name": "B", "components": [{"type": "Holder", "fields": {"flag": 1}}]})"}},
         {"Broken.json", "object 'B'", "component 'Holder'", "field 'flag'", "expected true or false"}},
        {"override of a component the prefab lacks",
         R"({"objects": [{"name": "A", "prefab": "Button", "overrides": {"Caption:Recorder": {"label": "x"}}}]})",
         {},
         {"bad.json", "override 'Caption:Recorder'", "no component 'Recorder'"}},
        {"binding to an operation that does not exist",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}, {"type": "Holder", "fields": {"onClick": [{"target": "A:Recorder", "op": "Pong"}]}}]}]})",
         {},
         {"field 'onClick'", "no operation 'Pong'"}},
        {"binding with a wrong argument",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}, {"type": "Holder", "fields": {"onClick": [{"target": "A", "op": "PingWith", "arg": "x"}]}}]}]})",
         {},
         {"field 'onClick'", "expected an integer argument"}},
        {"unknown picture",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"picture": "bus"}}]}]})",
         {},
         {"field 'picture'", "no picture named 'bus'"}},
        {"unknown object key",
         R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})",
         {},
         {"object 'A'", "unknown key 'postion'"}},
        {"bad vector",
         R"({"objects": [{"name": "A", "position": [0, 0]}]})",
         {},
         {"object 'A'", "'position'"}},
    };
}

// Each test writes under its own root: CTest runs tests of this file in parallel.
fs::path writeCase(const BadCase& c, const char* root = "haulage-bad-data") {
    // Removing the directory first keeps prefabs of an earlier run from satisfying a case that
    // needs them to be missing.
    fs::path dir = fs::temp_directory_path() / root / c.name;
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs");
    fs::create_directories(dir / "pictures");
    // An empty file will do, as these tests use a picture's name and not its pixels.
    std::ofstream(dir / "pictures" / "truck.png") << "";
    // The override case places Button, so it must exist for the fault to be the missing component
    // and not a missing prefab.
    fs::copy_file(fs::path(HAULAGE_FIXTURES) / "core" / "prefabs" / "Button.json",
                  dir / "prefabs" / "Button.json");
    std::ofstream(dir / "scenes" / "bad.json") << c.scene;
    std::ofstream(dir / "scenes" / "good.json") << kGood;
    // The order fixes the indices used by the test: 0 is the good scene, 1 the bad one.
    std::ofstream(dir / "scenes" / "scenes.json")
        << R"({"scenes": [{"name": "good", "file": "good.json"}, {"name": "bad", "file": "bad.json"}]})";
    // The cases about Ghost list no prefabs, so no file of that name is written.
    for (auto& [name, json] : c.prefabs)
        std::ofstream(dir / "prefabs" / (std::string(name) + ".json")) << json;
    return dir;
}
} // namespace

// Each case gets its own runtime. The good scene is loaded and run first, then the bad one is
// requested, and the error must leave the good one active and able to run another frame.
TEST(SceneData, MalformedFilesFailWithOneMessageNamingTheFault) {
    for (const BadCase& c : badCases()) {
        fs::path dir = writeCase(c);
        // This and the good load stand outside the try, so a malformed file that nobody has asked
        // for yet must not stop either of them.
        Runtime rt(RuntimeOptions{dir});
        rt.loadNow(0);
        rt.frame(1.0 / 60);
        std::string message;
        try {
            // The request and the frame after it share the try, so the error is caught whichever
            // of the two throws it.
            rt.requestLoad(1, false);
            rt.frame(1.0 / 60);
        } catch (const DataError& e) {
            message = e.what();
        }
        // Stops the whole test, so later cases are not run; the checks below only record a failure
        // and go on.
        ASSERT_FALSE(message.empty()) << c.name << ": loaded without complaint";
        for (const char* part : c.mustMention)
            EXPECT_NE(message.find(part), std::string::npos) << c.name << ": " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << c.name; // one line
        // The old scene is still there and running.
        EXPECT_EQ(rt.activeSceneName(), "good") << c.name;
        EXPECT_TRUE(rt.findByName("Ok")) << c.name;
        // Outside the try: an error left over from the failed load would end the test here.
        rt.frame(1.0 / 60);
    }
}

TEST(SceneData, ProgramExitsNonZeroWithTheMessage) {
    // The vector needs a name because c refers into it; an element of a temporary would be gone by
    // the next line.
    const auto cases = badCases();
    const BadCase& c = cases[1]; // unknown component type: the program has no test components
    fs::path dir = writeCase(c, "haulage-bad-data-program");
    fs::path out = dir / "out.txt";
    fs::path data = dir / "save";
    // The case name is part of the path and contains spaces, so the shell must see each path as
    // one word.
    auto q = [](const fs::path& p) { return "'" + p.string() + "'"; };
    // Both output streams go to one file, so the test does not depend on which of them carries the
    // message.
    std::string cmd = std::string(HAULAGE_BINARY) + " --headless --frames 1 --assets " + q(dir) +
                      " --data-dir " + q(data) + " --scene " + q(dir / "scenes" / "bad.json") + " > " +
                      q(out) + " 2>&1";
    int status = std::system(cmd.c_str());
    // system returns a wait status and not the exit code; WEXITSTATUS has a meaning only once
    // WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The exit code alone proves little, since a program that could not be started gives a
    // non-zero one too. The text shows that it got as far as reading the scene.
    EXPECT_NE(text.find("object 'A/B', component 'Nope': unknown component type"), std::string::npos) << text;
}

TEST(SceneData, ValuesOfEveryKindLoad) {
    fs::path dir = fs::temp_directory_path() / "haulage-good-data";
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "pictures");
    // The copy creates the prefabs directory itself, which is why it is not made above. The scene
    // needs Button and Marker from it.
    fs::copy(fs::path(HAULAGE_FIXTURES) / "core" / "prefabs", dir / "prefabs");
    std::ofstream(dir / "pictures" / "truck.png") << "";
    std::ofstream(dir / "scenes" / "scenes.json") << R"({"scenes": [{"name": "s", "file": "s.json"}]})";
    // The first binding names just the object A, and the Recorder on it is found although A also
    // has a Holder, which lacks PingWith. The second names the component type after a colon. The
    // override reaches the Holder on the prefab's child Caption.
    std::ofstream(dir / "scenes" / "s.json") << R"({"objects": [
      {"name": "A", "components": [{"type": "Recorder"}, {"type": "Holder", "fields": {
         "count": -7, "ratio": 0.25, "flag": true, "text": "héllo", "offset": [1, 2.5, -3], "picture": "truck",
         "spawn": "Marker", "target": null,
         "onClick": [{"target": "A", "op": "PingWith", "arg": 4}, {"target": "Panel/Btn:Holder", "op": "Touch"}]}}]},
      {"name": "Panel", "children": [{"name": "Btn", "prefab": "Button", "overrides": {"Caption:Holder": {"text": "Go"}}}]}
    ]})";
    Runtime rt(RuntimeOptions{dir});
    rt.loadNow(0);
    // Fields can be read without running a frame, as loadNow finishes the load before it returns.
    Holder& h = *rt.findPath("A")->get<Holder>();
    EXPECT_EQ(h.count, -7);
    EXPECT_FLOAT_EQ(h.ratio, 0.25f);
    EXPECT_TRUE(h.flag);
    EXPECT_EQ(h.text, "héllo");
    EXPECT_EQ(h.offset, glm::vec3(1, 2.5f, -3));
    EXPECT_EQ(h.picture.name, "truck");
    EXPECT_EQ(h.spawn.name(), "Marker");
    // A null in the data is accepted for a reference and leaves it empty.
    EXPECT_FALSE(h.target);
    ASSERT_EQ(h.onClick.size(), 2u);
    EXPECT_EQ(rt.findPath("Panel/Btn/Caption")->get<Holder>()->text, "Go");
    // The override is limited to Caption: the Holder on the button itself keeps the text from the
    // prefab.
    EXPECT_EQ(rt.findPath("Panel/Btn")->get<Holder>()->text, "press");
    CallLog::clear();
    EXPECT_TRUE(h.onClick[0].invoke());
    // The recorder has no label, so its object's name is the prefix, and 4 is the argument stored
    // in the binding.
    EXPECT_EQ(CallLog::lines().back(), "A:PingWith 4");
}
