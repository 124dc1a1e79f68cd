// The job page's optional links in the real driving scene: a panel, a label or a list entry the
// designer left empty is skipped, and said once however often the job page is refreshed.
#include "tests/core/CoreFixture.h"

#include <algorithm>

using namespace coretest;

namespace {

struct UnlinkedCase {
    const char* name;
    const char* field;            // what the log line names
    void (*unlink)(PlayManager&); // empties the link
    void (*use)(PlayManager&);    // a path that skips it
};

class Unlinked : public CoreFixture, public ::testing::WithParamInterface<UnlinkedCase> {};

} // namespace

TEST_P(Unlinked, IsSkippedAndReportedOnce) {
    const UnlinkedCase& c = GetParam();
    load(PlayOne);
    c.unlink(pm());
    Log::clear();
    c.use(pm());
    c.use(pm());
    const std::string line =
        "PlayManager on '" + pm().object().path() + "': field '" + c.field + "' is empty; skipped";
    const auto lines = Log::lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
    EXPECT_THAT(faultLines(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Unlinked,
    ::testing::Values(UnlinkedCase{"Panel", "GoodsInfoPanel", [](PlayManager& pm) { pm.GoodsInfoPanel = {}; },
                                   [](PlayManager& pm) { pm.GetGoodsInfo(); }},
                      UnlinkedCase{"Label", "CityNameText", [](PlayManager& pm) { pm.CityNameText = {}; },
                                   [](PlayManager& pm) { pm.JobStatus(); }},
                      UnlinkedCase{"ListEntry", "TrailerImage[0]",
                                   [](PlayManager& pm) { pm.TrailerImage.at(0) = {}; },
                                   [](PlayManager& pm) { pm.JobStatus(); }}),
    [](const auto& info) { return std::string(info.param.name); });
