// The pages as a player sees them in the window, at the two sizes the game must read well at: each
// page is opened the way a player opens it (taps on its buttons), its picture saved under the
// build tree's screenshots/, and checked for what must be there: a known button in its own colour
// at its laid-out rect, and text drawn where a label is.
#include "platform/render/ui/CanvasPainter.h"
#include "platform/ui/ButtonView.h"
#include "platform/ui/ImageView.h"
#include "tests/platform/render/ui/PageWindow.h"

#include <gtest/gtest.h>

using namespace pagetest;

namespace {

struct PageCase {
    const char* name;
    std::vector<const char*> taps; // buttons a player taps from the home page, in turn
    const char* button;            // a button that must show in its own colour
    std::vector<const char*> labels; // labels whose text must be drawn
};

struct Size {
    int width, height;
};

const std::vector<PageCase>& pages() {
    static const std::vector<PageCase> cases{
        {"home", {}, "UI/GarageMiddlePanel/Drive", {"UI/HomeGarage/Title", "UI/GarageMiddlePanel/Drive/Text", "UI/ProfileTopPanel/Gold"}},
        {"store", {"UI/HomeGarage/Store"}, "UI/StorePage/Advert", {"UI/StorePage/Title", "UI/StorePage/Advert/Text"}},
        {"settings", {"UI/HomeGarage/Settings"}, "UI/SettingPanel/SettingBack", {"UI/SettingPanel/Title", "UI/SettingPanel/EffectLabel"}},
        {"citymap", {"UI/GarageMiddlePanel/Drive"}, "UI/CityMapPanel/Go", {"UI/CityMapPanel/Title", "UI/CityMapPanel/Map/Point2/Name"}},
        {"info", {"UI/HomeGarage/Info"}, "UI/InfoPanel/Close", {"UI/InfoPanel/Title", "UI/InfoPanel/Body"}},
        {"exit", {"UI/HomeGarage/Exit"}, "UI/ExitPanel/Dialog/No", {"UI/ExitPanel/Dialog/Text"}},
    };
    return cases;
}

class PageScreenshotTest : public ::testing::TestWithParam<std::tuple<PageCase, Size>> {
protected:
    void SetUp() override {
        auto [page, size] = GetParam();
        std::string why;
        window_ = PageWindow::open(size.width, size.height, why);
        if (!window_) GTEST_SKIP() << why;
    }
    void TearDown() override { window_.reset(); }
    std::unique_ptr<PageWindow> window_;
};

TEST_P(PageScreenshotTest, ShowsItsButtonsAndTexts) {
    auto [page, size] = GetParam();
    PageWindow& w = *window_;
    w.load(0);
    w.frames(60); // the home page slides in
    for (const char* tap : page.taps)
        w.tap(tap, 60);
    const Frame& shot = w.shot(std::string(page.name) + "-" + std::to_string(size.width) + "x" +
                               std::to_string(size.height) + ".png");

    // The button's face, above its caption, is its own colour.
    const ImageView& image = *w.obj(page.button).get<ImageView>();
    const ButtonView& button = *w.obj(page.button).get<ButtonView>();
    ImVec4 c = CanvasPainter::buttonTint(ImVec4(image.color.r, image.color.g, image.color.b, image.color.a),
                                         button.interactable, false);
    UiBox r = w.rectOf(page.button);
    glm::vec2 face(r.centre().x, r.min.y + r.size().y * 0.2f);
    EXPECT_PRED3(near, shot.at(face), rgbOf(c.x, c.y, c.z), 6) << page.button << " at " << face.x << "," << face.y;

    // Text: pixels inside the label's rect unlike the colour at its rect's edge.
    for (const char* label : page.labels) {
        UiBox box = w.rectOf(label);
        Rgb ground = shot.at(glm::vec2(box.min.x + 1.0f, box.min.y + 1.0f));
        int inked = shot.differing(box, ground);
        // Glyph strokes at the smaller size still fill a few dozen pixels per character.
        EXPECT_GT(inked, 40) << label << " shows no text over " << ground;
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<PageCase, Size>>& info) {
    auto [page, size] = info.param;
    return std::string(page.name) + "_" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(Garage, PageScreenshotTest,
                         ::testing::Combine(::testing::ValuesIn(pages()),
                                            ::testing::Values(Size{1280, 720}, Size{960, 540})),
                         caseName);

} // namespace
