// Where the data directory comes from, and the lock that keeps a second game off it.
#include "platform/store/DataDirectory.h"
#include "tests/platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

using storetest::TempDir;
namespace fs = std::filesystem;

namespace {

// Sets the variables for one case and puts the previous values back afterwards.
class Environment {
public:
    // A null value removes the variable, while an empty string sets it to empty. List each name
    // once: the destructor restores in the order of saving, so a repeated name would end with the
    // value set here first.
    explicit Environment(std::initializer_list<std::pair<const char*, const char*>> vars) {
        for (auto [name, value] : vars) {
            const char* old = std::getenv(name);
            // The old value is copied because setenv and unsetenv may invalidate the pointer that
            // getenv returned.
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    // An empty optional means the variable was not set, which must be restored differently from
    // one set to an empty string.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// For the three variables a null pointer means unset. The option likewise tells absent from
// present but empty.
struct ResolveCase {
    const char* name;
    std::optional<fs::path> option;
    const char* haulageDataDir;
    const char* xdgDataHome;
    const char* home;
    fs::path want;
};

// The first four rows give the order of precedence, each taking away the source that won before.
// The option and the game's variable are used as they stand, while the XDG and HOME paths get the
// haulage directory appended.
const ResolveCase resolveCases[] = {
    {"the option wins", fs::path("/opt/d"), "/env", "/xdg", "/home/u", "/opt/d"},
    {"then the game's variable", std::nullopt, "/env", "/xdg", "/home/u", "/env"},
    {"then XDG_DATA_HOME", std::nullopt, nullptr, "/xdg", "/home/u", "/xdg/haulage"},
    {"then HOME", std::nullopt, nullptr, nullptr, "/home/u", "/home/u/.local/share/haulage"},
    {"an empty option counts as none", fs::path(), "/env", "/xdg", "/home/u", "/env"},
    {"an empty variable counts as unset", std::nullopt, "", "", "/home/u", "/home/u/.local/share/haulage"},
    {"a relative XDG_DATA_HOME is ignored", std::nullopt, nullptr, "rel/xdg", "/home/u",
     "/home/u/.local/share/haulage"},
    {"a relative game variable is taken as given", std::nullopt, "rel/env", "/xdg", "/home/u", "rel/env"},
};

TEST(StoreDataDirectory, ComesFromTheOptionTheEnvironmentOrHome) {
    for (const auto& c : resolveCases) {
        SCOPED_TRACE(c.name);
        // All three variables are set or removed for each case, so the environment of whoever runs
        // the tests cannot change the result. The object ends with the loop's turn, before the
        // next case begins.
        Environment env{
            {"HAULAGE_DATA_DIR", c.haulageDataDir}, {"XDG_DATA_HOME", c.xdgDataHome}, {"HOME", c.home}};
        EXPECT_EQ(resolveDataDirectory(c.option), c.want);
    }
}

TEST(StoreDataDirectoryLock, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempDir dir;
    // The directory does not exist yet, since acquire is expected to create it.
    const fs::path data = dir / "not-yet-there";
    std::string error;
    auto first = DataDirectoryLock::acquire(data, error);
    ASSERT_TRUE(first) << error;
    EXPECT_TRUE(fs::is_directory(data));

    // flock belongs to the open file, so a second open in the same process conflicts as another game would.
    EXPECT_FALSE(DataDirectoryLock::acquire(data, error));
    EXPECT_NE(error.find("another Haulage"), std::string::npos) << error;
    EXPECT_NE(error.find(data.string()), std::string::npos) << error;
    // The error names the holder's process, which here is the test itself.
    EXPECT_NE(error.find(std::to_string(getpid())), std::string::npos) << error;

    first.reset();
    error.clear();
    EXPECT_TRUE(DataDirectoryLock::acquire(data, error)) << error;
}

TEST(StoreDataDirectoryLock, AnotherProcessHoldsItUntilItDies) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto lock = DataDirectoryLock::acquire(dir.path(), error);
        char ok = lock ? 1 : 0;
        // The byte tells the parent that the attempt to lock is over. The child leaves only
        // through _exit or a signal, so it never runs the destructor of its copy of dir, which
        // belongs to the parent.
        if (write(ready[1], &ok, 1) != 1) _exit(1);
        for (;;)
            pause();
    }
    // With the parent's write end closed, read returns 0 if the child dies without writing;
    // otherwise it would wait forever.
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    ASSERT_EQ(ok, 1);

    std::string error;
    EXPECT_FALSE(DataDirectoryLock::acquire(dir.path(), error));
    EXPECT_NE(error.find("another Haulage (process " + std::to_string(child) + ")"), std::string::npos)
        << error;

    // A game that crashes must not leave the directory locked.
    kill(child, SIGKILL);
    // Waits until the child is really gone. The kernel has then closed its files, which releases
    // the flock.
    waitpid(child, nullptr, 0);
    error.clear();
    EXPECT_TRUE(DataDirectoryLock::acquire(dir.path(), error)) << error;
}

TEST(StoreDataDirectoryLock, ADirectoryThatCannotBeMadeIsNamed) {
    TempDir dir;
    // A plain file already has this name, so no directory can be made there.
    storetest::writeBytes(dir / "file", "x");
    std::string error;
    EXPECT_FALSE(DataDirectoryLock::acquire(dir / "file", error));
    EXPECT_NE(error.find((dir / "file").string()), std::string::npos) << error;
}

} // namespace
