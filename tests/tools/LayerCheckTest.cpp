// The layer check on a tiny tree of three layers (base, mid on base, top on both): the real
// checker program, as the build runs it, with each manifest of tests/fixtures/layers/.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct CheckRun {
    int status = -1;
    std::string output;
};

CheckRun runCheck(const std::string& manifest) {
    const std::string root = std::string(HAULAGE_FIXTURES) + "/layers";
    const std::string cmd =
        std::string("'") + HAULAGE_LAYERCHECK + "' '" + root + "/" + manifest + "' '" + root + "' 2>&1";
    CheckRun run;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return run;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        run.output.append(buf, n);
    int st = pclose(p);
    run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return run;
}

struct CheckCase {
    const char* manifest;
    int status;
    std::vector<std::string> said; // each must appear in the output
};

class LayerCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(LayerCheck, ReportsWhatTheManifestForbids) {
    const CheckCase& c = GetParam();
    CheckRun r = runCheck(c.manifest);
    EXPECT_EQ(r.status, c.status) << r.output;
    for (const std::string& s : c.said)
        EXPECT_NE(r.output.find(s), std::string::npos) << "missing: " << s << "\nin:\n" << r.output;
    if (c.said.empty()) {
        EXPECT_EQ(r.output, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LayerCheck,
    ::testing::Values(
        // Own folder, lower layers, a file beside it, system headers, folders no layer owns.
        CheckCase{"clean.manifest", 0, {}},
        // Both spellings of the upward include, each with its file and line and the edge.
        CheckCase{"wrong.manifest",
                  1,
                  {"mid/Wrong.cpp:3: error: mid includes \"top/Top.h\" of top but does not link it "
                   "(forbidden edge mid -> top)",
                   "mid/Wrong.cpp:4: error:", "2 includes against the layers"}},
        // A manifest that names a layer nobody declared is refused rather than read as allowing it.
        CheckCase{"undeclared.manifest", 2, {"'uses base roof' names a layer that is not declared"}},
        // A listed file that cannot be read fails the check instead of passing unread.
        CheckCase{"missing.manifest", 2, {"base/Gone.h: cannot read it"}},
        CheckCase{"no-such.manifest", 2, {"cannot read the layer manifest"}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) {
        std::string name = info.param.manifest;
        name = name.substr(0, name.find('.'));
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

} // namespace
