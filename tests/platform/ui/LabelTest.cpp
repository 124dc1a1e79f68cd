// A label's alignment is read as a word from the scene; any other word is bad data, named.
#include "tests/platform/ui/UiTestSupport.h"

#include <gmock/gmock.h>

namespace {

class LabelTest : public UiFixture {
protected:
    // The alignment is pasted in as raw JSON, so callers bring their own quotes: "\"left\""
    // becomes a string, while a bare 1 becomes a number.
    std::string scene(const std::string& alignment) {
        return R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
          {"name": "L", "components": [{"type": "Label", "fields": {"text": "Hi", "alignment": )" +
               alignment + "}}]}]}]}";
    }
};

TEST_F(LabelTest, AlignmentIsAWordOfThree) {
    for (auto [word, value] : {std::pair{"\"left\"", TextAlign::Left}, std::pair{"\"center\"", TextAlign::Center},
                               std::pair{"\"right\"", TextAlign::Right}}) {
        loadJson(scene(word));
        EXPECT_EQ(component<Label>("C/L").alignment, value) << word;
    }
    // An unknown word, a known word in the wrong case and a value that is not a string. Each must
    // raise a DataError whose text names the field; another exception type is not caught here and
    // fails the test.
    for (const char* bad : {"\"middle\"", "\"Left\"", "1"}) {
        try {
            loadJson(scene(bad));
            ADD_FAILURE() << bad << " was taken";
        } catch (const DataError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("alignment")) << bad;
        }
    }
}

} // namespace
