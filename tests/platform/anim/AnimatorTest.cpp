// The animation controller's integer parameters, and what happens to a name it does not have.
#include "tests/platform/core/RuntimeFixture.h"

#include "platform/anim/Animator.h"

namespace {
class AnimatorTest : public RuntimeTest {};
} // namespace

TEST_F(AnimatorTest, ParametersSetAndReadBack) {
    loadJson(R"({"objects": [{"name": "Walker", "components": [
        {"type": "Animator", "fields": {"parameters": [{"name": "AnimeNum", "value": 2}]}}]}]})");
    Animator& a = *obj("Walker").get<Animator>();
    EXPECT_EQ(a.GetInteger("AnimeNum"), 2);
    a.SetInteger("AnimeNum", 5);
    EXPECT_EQ(a.GetInteger("AnimeNum"), 5);
    // Goes through the runtime by operation name instead of the Animator reference, so the text
    // "GetInteger" must find the method too.
    EXPECT_EQ(rt_->callOperation(obj("Walker"), "GetInteger", Value("AnimeNum")), 1);
}

TEST_F(AnimatorTest, ReportsAnUnknownParameterOnce) {
    Animator& a = rt_->createObject("Walker")->add<Animator>();
    a.parameters = {{"AnimeNum", 0}};
    // The wrong name is used three times, by two writes and a read, yet logged once. It reads as
    // 0, and the real parameter stays 0, so neither write landed on it.
    a.SetInteger("AnimNum", 3); // misspelt
    a.SetInteger("AnimNum", 4);
    EXPECT_EQ(a.GetInteger("AnimNum"), 0);
    EXPECT_EQ(a.GetInteger("AnimeNum"), 0);
    EXPECT_EQ(Log::count("Animator on 'Walker' has no parameter \"AnimNum\""), 1u);
}
