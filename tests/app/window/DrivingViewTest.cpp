// The drive as a player sees it in the window (under xvfb-run; skipped without a display): the
// autopilot plays from the menu into a job, then the pictures the window saves are looked at: the
// truck in the middle of the chase view, the scene's sky above, and another picture after the
// camera key.
#include "app/GameRuntime.h"
#include "app/autopilot/Autopilot.h"
#include "app/autopilot/AutopilotReport.h"
#include "app/window/GameWindow.h"
#include "app/window/WindowSession.h"
#include "platform/Input.h"
#include "platform/camera/Camera.h"
#include "platform/camera/ChaseCamera.h"
#include "platform/render/Environment.h"
#include "platform/Runtime.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/GameSession.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace {

class DrivingViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        GameWindow::Failure failure{};
        std::string why;
        WindowOptions options;
        options.vsync = false;
        window_ = GameWindow::open(options, failure, why);
        ASSERT_TRUE(window_) << why;
        session_.emplace();
        game_ = std::make_unique<GameRuntime>(CliOptions{}, session_->store(), true);
        view_ = std::make_unique<WindowSession>(*window_, game_->runtime());
        pilot_ = std::make_unique<Autopilot>(game_->runtime(), report_, AutopilotOptions{});
        game_->runtime().loadNow(0);
    }
    void TearDown() override {
        pilot_.reset();
        view_.reset();
        game_.reset();
        session_.reset();
        window_.reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(view_->frame(1.0 / 60.0));
            pilot_->afterFrame();
            ASSERT_FALSE(pilot_->failed()) << pilot_->failure();
        }
    }
    void driveUntilSaid(const std::string& words) {
        for (int i = 0; i < 60 * 120 && said_.str().find(words) == std::string::npos; ++i)
            frames(1);
        ASSERT_NE(said_.str().find(words), std::string::npos) << said_.str();
    }
    PngPicture screenshot(const std::string& name) {
        const std::filesystem::path file = dir_.path() / name;
        view_->requestScreenshot(file);
        frames(1);
        WindowSession::ScreenshotResult shot = view_->takeScreenshotResult();
        EXPECT_TRUE(shot.ok) << shot.error;
        keepScreenshot(file);
        return PngPicture::load(file);
    }
    static bool chasing() {
        Camera* camera = Camera::main();
        ChaseCamera* chase = camera ? camera->object().get<ChaseCamera>() : nullptr;
        return chase && chase->enabled();
    }

    std::unique_ptr<GameWindow> window_;
    std::optional<GameSession> session_;
    std::unique_ptr<GameRuntime> game_;
    std::unique_ptr<WindowSession> view_;
    std::ostringstream said_;
    AutopilotReport report_{said_};
    std::unique_ptr<Autopilot> pilot_;
    storetest::TempDir dir_;
};

// The truck's cab is a strong red; lit or in shade its red stays several times its green and blue,
// which the towns' red roofs (a warmer, browner red) do not reach.
bool truckRed(Rgb c) {
    return c.r > 50 && c.r > 3.5 * c.g && c.r > 3.5 * c.b;
}

TEST_F(DrivingViewTest, TheTruckSitsInTheMiddleOfTheChaseViewAndTheCameraKeyChangesThePicture) {
    driveUntilSaid("accepted job");
    for (int press = 0; press < 8 && !chasing(); ++press) {
        Input::press("c");
        frames(3);
    }
    ASSERT_TRUE(chasing()) << "the camera key never came round to the chase view";
    frames(90); // the chase camera swings in behind the truck

    const PngPicture chase = screenshot("drive-chase.png");
    ASSERT_EQ(chase.width, window_->width());
    // Where the cab is on screen, by the camera's own matrices, and what is drawn there.
    Ref<SceneObject> truck = game_->runtime().findWithTag("Player");
    ASSERT_TRUE(truck);
    Ref<SceneObject> cab = game_->runtime().findPath(truck->path() + "/Look/Cab");
    ASSERT_TRUE(cab);
    const glm::vec3 cabCentre = cab->position() + cab->rotation() * glm::vec3(0, 1.9f, 2.95f);
    const glm::vec4 clip = Camera::main()->clipFromWorld() * glm::vec4(cabCentre, 1);
    ASSERT_GT(clip.w, 0.0f) << "the cab is behind the camera";
    const int cx = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * chase.width);
    const int cy = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * chase.height);
    EXPECT_LT(std::abs(cx - chase.width / 2), chase.width / 6) << "the truck is off to the side";
    EXPECT_LT(std::abs(cy - chase.height / 2), chase.height / 4) << "the truck is too high or low";
    int red = 0;
    for (int y = std::max(0, cy - 80); y < std::min(chase.height, cy + 80); ++y)
        for (int x = std::max(0, cx - 120); x < std::min(chase.width, cx + 120); ++x)
            if (truckRed(chase.at(x, y))) ++red;
    EXPECT_GT(red, 1500) << "little of the cab's red is drawn where the cab is, around " << cx << "," << cy;

    // The sky is the scene's own, above the horizon.
    const Environment* env = game_->runtime().find<Environment>();
    ASSERT_TRUE(env);
    const Rgb sky = chase.at(chase.width / 2, 8);
    EXPECT_NEAR(sky.r, env->skyColour.r * 255.0f, 3);
    EXPECT_NEAR(sky.g, env->skyColour.g * 255.0f, 3);
    EXPECT_NEAR(sky.b, env->skyColour.b * 255.0f, 3);

    Input::press("c");
    frames(30);
    EXPECT_FALSE(chasing());
    const PngPicture next = screenshot("drive-in-cab.png");
    ASSERT_EQ(next.rgb.size(), chase.rgb.size());
    size_t differ = 0;
    for (size_t i = 0; i < next.rgb.size(); i += 3)
        if (std::abs(next.rgb[i] - chase.rgb[i]) + std::abs(next.rgb[i + 1] - chase.rgb[i + 1]) +
                std::abs(next.rgb[i + 2] - chase.rgb[i + 2]) > 30)
            ++differ;
    EXPECT_GT(differ * 5, next.rgb.size() / 3) << "the picture after the camera key is much the same";
}

} // namespace
