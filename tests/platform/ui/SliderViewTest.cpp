/*
 * Checks that a slider keeps its value inside its range, whether the change comes from the scene,
 * a setter, a raw field write or a drag. The fixture loads one slider with a range of 0 to 100 and
 * an out-of-range value of 250, so tests start from the clamped 100. Each change should leave two
 * notes in UiNotes::notes, "fuel" from the scene binding and then the number from the listener
 * added in code.
 */
#include "tests/platform/ui/UiTestSupport.h"

#include <cmath>

namespace {

class SliderViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        loadJson(R"({"objects": [
          {"name": "Notes", "components": [{"type": "UiNotes"}]},
          {"name": "C", "components": [{"type": "Canvas"}], "children": [
            {"name": "Fuel", "components": [
              {"type": "UiRect", "fields": {"sizeDelta": [400, 40]}},
              {"type": "SliderView", "fields": {"minValue": 0, "maxValue": 100, "value": 250,
                "onValueChanged": [{"target": "Notes:UiNotes", "op": "Note", "arg": "fuel"}]}}]}]}]})");
        slider_ = &component<SliderView>("C/Fuel");
        // The number is cut to an int to keep the notes short; tests that read the notes use whole
        // values.
        slider_->addListener([](float v) { UiNotes::notes.push_back(std::to_string(static_cast<int>(v))); });
    }
    SliderView* slider_ = nullptr;
};

TEST_F(SliderViewTest, SceneValuesAreClampedWithoutTellingAnyone) {
    EXPECT_EQ(slider_->value(), 100.0f);
    // The scene binding was already part of the loaded data, so an empty list shows that clamping
    // 250 to 100 did not fire it.
    EXPECT_TRUE(UiNotes::notes.empty());
}

TEST_F(SliderViewTest, ValueStaysInsideTheRange) {
    struct Case {
        const char* what;
        float min, max, set, expected;
        bool whole = false;
    };
    const Case cases[] = {
        {"inside", 0, 100, 42.5f, 42.5f},
        {"below", 0, 100, -3, 0},
        {"above", 0, 100, 150, 100},
        {"on the maximum", 0, 100, 100, 100},
        {"a negative range", -10, -2, 0, -2},
        {"an empty range", 5, 5, 9, 5},
        {"whole numbers round", 0, 10, 3.6f, 4, true},
        {"whole numbers clamp after rounding", 0, 10, 10.4f, 10, true},
        {"infinity", 0, 100, INFINITY, 100},
    };
    for (const Case& c : cases) {
        slider_->wholeNumbers = c.whole;
        // Bounds push each other, so the minimum is first moved far down. The maximum can then
        // take any value of the table, such as -2 after a range that began at 0, without dragging
        // the minimum along.
        slider_->setMinValue(-1e9f);
        slider_->setMaxValue(c.max);
        slider_->setMinValue(c.min);
        slider_->setValue(c.set);
        EXPECT_EQ(slider_->value(), c.expected) << c.what;
    }
}

TEST_F(SliderViewTest, MovingABoundPastTheOtherTakesItAlong) {
    slider_->setValue(50);
    slider_->setMaxValue(20); // the value follows the maximum down
    EXPECT_EQ(slider_->value(), 20);
    slider_->setMinValue(30); // a minimum above the maximum lifts the maximum
    EXPECT_EQ(slider_->maxValue(), 30);
    EXPECT_EQ(slider_->value(), 30);
    slider_->setMaxValue(10); // and the other way round
    EXPECT_EQ(slider_->minValue(), 10);
    EXPECT_EQ(slider_->value(), 10);
    // NaN is unequal to everything, itself included, so the check below would fail if it were
    // stored.
    slider_->setValue(NAN);
    EXPECT_EQ(slider_->value(), 10);
}

TEST_F(SliderViewTest, EveryChangeIsHeardOnceBindingsFirst) {
    slider_->setValue(40);
    slider_->setValue(40);  // no change
    slider_->setValue(500); // clamps to 100
    slider_->setValue(120); // still 100: no change
    slider_->setMaxValue(60);
    EXPECT_EQ(UiNotes::notes, (std::vector<std::string>{"fuel", "40", "fuel", "100", "fuel", "60"}));
}

TEST_F(SliderViewTest, AToolWritingTheFieldsGetsTheSameRules) {
    // Writes the raw field through its type information, past the setters, and then reports the
    // write. The afterFieldWrite call is what brings the range rules and the listeners in.
    auto write = [&](const char* field, float v) {
        const FieldInfo* f = slider_->type().field(field);
        f->type->set(f->address(slider_), Value(v));
        slider_->afterFieldWrite(field);
    };
    write("value", -5);
    EXPECT_EQ(slider_->value(), 0);
    // The range was 0 to 100. A maximum of -20 pulls the minimum down to -20, and the value of 0
    // follows.
    write("maxValue", -20);
    EXPECT_EQ(slider_->minValue(), -20);
    EXPECT_EQ(slider_->value(), -20);
    write("minValue", 10);
    EXPECT_EQ(slider_->maxValue(), 10);
    EXPECT_EQ(UiNotes::notes, (std::vector<std::string>{"fuel", "0", "fuel", "-20", "fuel", "10"}));
}

TEST_F(SliderViewTest, DraggingSetsTheValueAlongTheWidth) {
    // The slider spans x 440..840 on the default screen.
    Input::setPointer(540, 360, true);
    frames(1);
    // A quarter of the width: (540 - 440) / 400 * 100 = 25.
    EXPECT_EQ(slider_->value(), 25);
    Input::setPointer(900, 360, true);
    frames(1);
    // The pointer has left the slider on the right, but the drag goes on and the value stops at
    // the maximum.
    EXPECT_EQ(slider_->value(), 100);
    Input::setPointer(740, 360, false);
    frames(1);
    // The frame that sees the release still applies its position: (740 - 440) / 400 * 100 = 75.
    EXPECT_EQ(slider_->value(), 75);
    Input::setPointer(440, 360, false); // not held: nothing moves
    frames(1);
    EXPECT_EQ(slider_->value(), 75);

    slider_->interactable = false;
    // At this point an interactable slider would move to 25, so a steady 75 shows the press is
    // ignored.
    Input::setPointer(540, 360, true);
    frames(2);
    EXPECT_EQ(slider_->value(), 75);
}

} // namespace
