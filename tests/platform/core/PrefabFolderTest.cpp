// Prefabs kept in folders under prefabs/ ("world/Post"), and names that would reach outside it.
#include "RuntimeFixture.h"

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {
// Builds a fresh asset root whose one scene puts the prefab named by placed under Yard, as an
// object called Gate. The directory bears the running test's name, so the two tests here do not
// wipe each other's files.
fs::path writeRoot(const std::string& placed) {
    fs::path dir = fs::temp_directory_path() / "haulage-prefab-folders" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs" / "world");
    fs::create_directories(dir / "pictures");
    std::ofstream(dir / "prefabs" / "world" / "Post.json") << R"({"name": "Post", "children": [{"name": "Top"}]})";
    // Going through dump() quotes and escapes the name, so a backslash in it reaches the runtime
    // as a character of the name and does not make the scene invalid JSON.
    std::ofstream(dir / "scenes" / "one.json") << R"({"objects": [{"name": "Yard", "children": [{"prefab": )" +
                                                      nlohmann::json(placed).dump() + R"(, "name": "Gate"}]}]})";
    std::ofstream(dir / "scenes" / "scenes.json") << R"({"scenes": [{"name": "one", "file": "one.json"}]})";
    return dir;
}
} // namespace

TEST(PrefabFolders, PrefabInAFolderIsPlacedByItsPath) {
    Runtime rt(RuntimeOptions{writeRoot("world/Post")});
    rt.loadNow(0);
    // Gate, the name given where it is placed, replaces the prefab root's own name Post; the child
    // Top keeps its own.
    EXPECT_TRUE(rt.findPath("Yard/Gate/Top"));
}

TEST(PrefabFolders, NameThatLeavesThePrefabFolderIsRefused) {
    // Not all of these climb out: an empty segment, a dot segment, a backslash and a trailing
    // slash are refused too, even next to a prefab that exists.
    for (const char* name : {"../scenes/one", "world/../../x", "/etc/hostname", "world//Post", "world/./Post",
                             "world\\Post", "world/"}) {
        Runtime rt(RuntimeOptions{writeRoot(name)});
        std::string message;
        try {
            rt.loadNow(0);
        } catch (const DataError& e) {
            message = e.what();
        }
        // If nothing is thrown, message stays empty and this fails as well.
        EXPECT_NE(message.find("bad prefab name"), std::string::npos) << name << ": " << message;
    }
}
