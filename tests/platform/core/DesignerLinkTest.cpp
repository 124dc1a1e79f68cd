// An empty designer link that the game skips: it reads as absent and is reported once per field
// and component, however often the path that skips it runs.
#include "RuntimeFixture.h"

#include "platform/DesignerLink.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
const char* kHolders = R"({"objects": [
  {"name": "Root", "components": [{"type": "Holder", "fields": {"targets": ["Root/Arm", "Gone"]}}],
   "children": [{"name": "Arm", "components": [{"type": "Recorder"}]}]},
  {"name": "Gone"},
  {"name": "Second", "components": [{"type": "Holder"}]}
]})";

struct LinkCase {
    const char* name;
    // Reads the link through the helper and tells whether it came back empty.
    bool (*read)(Holder& h);
    const char* line;
};

class EmptyLink : public RuntimeTest, public ::testing::WithParamInterface<LinkCase> {};

} // namespace

TEST_P(EmptyLink, IsSkippedAndReportedOnceHoweverOftenItIsRead) {
    loadJson(kHolders);
    rt_->destroyNow(obj("Gone").self());
    Holder& h = *obj("Root").get<Holder>();
    Log::clear();
    for (int i = 0; i < 3; ++i) // a per-frame path
        EXPECT_TRUE(GetParam().read(h));
    EXPECT_THAT(Log::lines(), ElementsAre(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EmptyLink,
    ::testing::Values(
        LinkCase{"ObjectLink", [](Holder& h) { return designer::linked(h, h.target) == nullptr; },
                 "Holder on 'Root': field 'target' is empty; skipped"},
        LinkCase{"ComponentLink", [](Holder& h) { return designer::linked(h, h.recorder) == nullptr; },
                 "Holder on 'Root': field 'recorder' is empty; skipped"},
        // A list entry whose object has gone since the scene filled it.
        LinkCase{"ListEntry", [](Holder& h) { return designer::linked(h, h.targets[1]) == nullptr; },
                 "Holder on 'Root': field 'targets[1]' is empty; skipped"},
        LinkCase{"Activation",
                 [](Holder& h) {
                     designer::setActive(h, h.target, false);
                     return true;
                 },
                 "Holder on 'Root': field 'target' is empty; skipped"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimeTest, EachEmptyFieldOfEachComponentIsReportedOnItsOwn) {
    loadJson(kHolders);
    Holder& root = *obj("Root").get<Holder>();
    Holder& second = *obj("Second").get<Holder>();
    Log::clear();
    for (int i = 0; i < 2; ++i) {
        designer::linked(root, root.target);
        designer::linked(root, root.recorder);
        designer::linked(second, second.target);
    }
    EXPECT_THAT(Log::lines(), ElementsAre("Holder on 'Root': field 'target' is empty; skipped",
                                          "Holder on 'Root': field 'recorder' is empty; skipped",
                                          "Holder on 'Second': field 'target' is empty; skipped"));
}

TEST_F(RuntimeTest, AFilledLinkIsUsedAndSaysNothing) {
    loadJson(kHolders);
    Holder& h = *obj("Root").get<Holder>();
    Log::clear();
    EXPECT_EQ(designer::linked(h, h.targets[0]), &obj("Root/Arm"));
    designer::setActive(h, h.targets[0], false);
    EXPECT_FALSE(obj("Root").child(0)->activeSelf());
    EXPECT_THAT(Log::lines(), IsEmpty());
}

// A component that replaces a removed one is a new owner: its empty links are its own news.
TEST_F(RuntimeTest, AReplacedComponentReportsItsEmptyLinkAgain) {
    loadJson(kHolders);
    designer::linked(*obj("Second").get<Holder>(), obj("Second").get<Holder>()->target);
    rt_->destroyComponent(*obj("Second").get<Holder>());
    frames(1);
    Holder& fresh = obj("Second").add<Holder>();
    Log::clear();
    designer::linked(fresh, fresh.target);
    EXPECT_THAT(Log::lines(), ElementsAre("Holder on 'Second': field 'target' is empty; skipped"));
}
