// The pages of a job as a player meets them, in the window: the autopilot plays one job from the
// home page (its taps are the player's), and the job list, the drive with its panel and the result
// page are each caught as they come up, saved and checked for their texts and colours.
#include "app/autopilot/Autopilot.h"
#include "core/PlayManager.h"
#include "platform/ui/ButtonView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/minimap/Minimap.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/platform/render/ui/PageWindow.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace pagetest;

namespace {

struct Size {
    int width, height;
};

class JourneyScreenshotTest : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        std::string why;
        window_ = PageWindow::open(GetParam().width, GetParam().height, why);
        if (!window_) GTEST_SKIP() << why;
    }
    void TearDown() override { window_.reset(); }
    std::string file(const char* page) const {
        return std::string(page) + "-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) +
               ".png";
    }
    // Shown now; false too while the scene that has it is not loaded.
    bool on(const char* path) {
        try {
            return window_->obj(path).activeInHierarchy();
        } catch (const std::exception&) {
            return false;
        }
    }
    // Text drawn inside the label's rect, against the colour at its corner.
    void expectText(const Frame& shot, const char* label) {
        ASSERT_FALSE(window_->obj(label).get<Label>()->text.empty()) << label << " has no text to show";
        UiBox box = window_->rectOf(label);
        Rgb ground = shot.at(glm::vec2(box.min.x + 1.0f, box.min.y + 1.0f));
        EXPECT_GT(shot.differing(box, ground), 20) << label << " shows no text over " << ground;
    }
    void expectButtonColour(const Frame& shot, const char* path) {
        const ImageView& image = *window_->obj(path).get<ImageView>();
        UiBox r = window_->rectOf(path);
        glm::vec2 face(r.centre().x, r.min.y + r.size().y * 0.2f);
        EXPECT_PRED3(near, shot.at(face), rgbOf(image.color.r, image.color.g, image.color.b), 8) << path;
    }
    std::unique_ptr<PageWindow> window_;
};

TEST_P(JourneyScreenshotTest, TheJobListTheDriveAndTheResult) {
    PageWindow& w = *window_;
    std::ostringstream log;
    AutopilotReport report(log);
    Autopilot pilot(w.runtime(), report, AutopilotOptions{});
    auto play = [&] { pilot.afterFrame(); };
    w.load(0);
    constexpr int kMost = 20000;

    ASSERT_TRUE(w.framesUntil(kMost, [&] { return on("UI/JobPanel") || pilot.failed(); }, play)) << log.str();
    ASSERT_FALSE(pilot.failed()) << log.str();
    w.frames(40); // the list slides in
    const Frame& list = w.shot(file("joblist"));
    expectText(list, "UI/JobPanel/City");
    expectText(list, "UI/JobPanel/List/Row0/Company");
    expectText(list, "UI/JobPanel/List/Row0/Cost");
    expectButtonColour(list, "UI/JobPanel/Accept");

    // Under way to the pickup, at speed.
    ASSERT_TRUE(w.framesUntil(kMost,
                              [&] {
                                  auto* truck = w.runtime().find<VehicleController>();
                                  return pilot.failed() ||
                                         (on("UI/PlayPanel") && !on("UI/JobPanel") && truck && truck->speed > 25.0f);
                              },
                              play))
        << log.str();
    ASSERT_FALSE(pilot.failed()) << log.str();
    const Frame& drive = w.shot(file("driving"));
    for (const char* label : {"UI/PlayPanel/Meter1/Value", "UI/PlayPanel/Meter1/Title", "UI/TimerPanel/Time",
                              "UI/PlayPanel/Gear/Text"})
        expectText(drive, label);
    expectButtonColour(drive, "UI/PlayPanel/Pause");

    // The map button opens the map over the drive, and closes it again.
    Minimap& map = *w.runtime().find<Minimap>();
    UiBox corner = map.screenBox();
    w.tap("UI/MiniButton", 0);
    w.frames(20, play);
    ASSERT_TRUE(map.fullScreen);
    const Frame& full = w.shot(file("minimap"));
    UiBox whole = map.screenBox();
    EXPECT_GT(whole.size().x * whole.size().y, 4.0f * corner.size().x * corner.size().y);
    // The map's picture, not a flat fill, across the middle of the screen.
    UiBox middle{whole.centre() - glm::vec2(120.0f), whole.centre() + glm::vec2(120.0f)};
    EXPECT_GT(full.colours(middle), 12u);
    // Its close button sits over it, where the layout puts it, so the tap that opened it closes it.
    w.tap("UI/MiniButton", 0);
    w.frames(5, play);
    EXPECT_FALSE(map.fullScreen);

    ASSERT_TRUE(w.framesUntil(kMost, [&] { return on("UI/CompletePanel") || pilot.failed(); }, play)) << log.str();
    ASSERT_FALSE(pilot.failed()) << log.str();
    w.frames(90, play); // the pay counts up, and the page stays a while longer
    const Frame& result = w.shot(file("result"));
    for (const char* label : {"UI/CompletePanel/Title", "UI/CompletePanel/Road", "UI/CompletePanel/TimeTaken/Value"})
        expectText(result, label);
    expectButtonColour(result, "UI/CompletePanel/Continue");
}

INSTANTIATE_TEST_SUITE_P(Sizes, JourneyScreenshotTest, ::testing::Values(Size{1280, 720}, Size{960, 540}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
