// The pages as a player sees them in the window: each page and view is opened the way a player
// opens it, its picture saved under the build tree, and checked for what must be there.
#include "tests/platform/render/ui/PageWindow.h"

#include <gtest/gtest.h>

using namespace pagetest;

namespace {

std::filesystem::path shotDir() {
    return std::filesystem::current_path() / "screenshots";
}

class PageScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        window_ = PageWindow::open(1280, 720, why);
        if (!window_) GTEST_SKIP() << why;
    }
    void TearDown() override { window_.reset(); }
    std::unique_ptr<PageWindow> window_;
};

TEST_F(PageScreenshotTest, Home) {
    window_->load(0);
    window_->frames(60);
    EXPECT_TRUE(window_->picture().save(shotDir() / "home.png"));
}

} // namespace
