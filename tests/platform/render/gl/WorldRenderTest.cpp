// The world renderer on a real GL context (under xvfb-run; skipped without a display), drawing a
// small yard: a truck with a trailer on green ground under a blue sky, a driver, a see-through drop
// zone. Each test looks at the pixels a player would look at.
#include "app/window/GameWindow.h"
#include "app/window/WindowSession.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/camera/Camera.h"
#include "platform/render/GuideLine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/render/gl/WorldRenderer.h"
#include "tests/app/window/WindowTestSupport.h"
#include "tests/support/GameSession.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct Shot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    // x from the left, y from the top.
    Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    double brightness(int x0, int y0, int x1, int y1) const {
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgb c = at(x, y);
                sum += c.r + c.g + c.b;
            }
        return sum / ((x1 - x0) * (y1 - y0) * 3.0);
    }
    bool operator==(const Shot&) const = default;
};

class WorldRenderTest : public ::testing::Test {
public:
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        GameWindow::Failure failure{};
        std::string why;
        window_ = GameWindow::open(WindowOptions{}, failure, why);
        ASSERT_TRUE(window_) << why;
        game_.emplace();
        rt_ = std::make_unique<Runtime>();
        session_ = std::make_unique<WindowSession>(*window_, *rt_);
        rt_->loadNow(std::filesystem::path(HAULAGE_FIXTURES) / "render" / "SunnyYard.json");
        frames(2);
    }
    void TearDown() override {
        session_.reset();
        rt_.reset();
        game_.reset();
        window_.reset();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(session_->frame(1.0 / 60.0));
    }
    // The world as the main camera sees it now, drawn again and read back before anything is shown.
    Shot draw() {
        frames(1);
        const int w = window_->width(), h = window_->height();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        session_->renderer().drawFrame(w, h);
        Shot p{w, h, readFramebufferRgb(w, h)};
        return p;
    }
    SceneObject& object(const char* path) {
        Ref<SceneObject> o = rt_->findPath(path);
        if (!o) throw std::runtime_error(std::string("no ") + path);
        return *o;
    }
    MeshRenderer& mesh(const char* path) { return *object(path).get<MeshRenderer>(); }

    std::unique_ptr<GameWindow> window_;
    std::optional<GameSession> game_;
    std::unique_ptr<Runtime> rt_;
    std::unique_ptr<WindowSession> session_;
};

bool isSky(Rgb c) {
    // The yard's sky colour (0.40, 0.65, 0.95), fog-free: it is the clear colour.
    return std::abs(c.r - 102) <= 2 && std::abs(c.g - 166) <= 2 && std::abs(c.b - 242) <= 2;
}

TEST_F(WorldRenderTest, SkyAboveTheHorizonAndGroundBelowIt) {
    const Shot p = draw();
    EXPECT_TRUE(isSky(p.at(20, 10)));
    EXPECT_TRUE(isSky(p.at(p.width - 20, 10)));
    for (int x : {20, p.width / 2, p.width - 20}) {
        const Rgb ground = p.at(x, p.height - 10);
        EXPECT_GT(ground.g, ground.r + 30) << "at x " << x;
        EXPECT_GT(ground.g, ground.b + 30) << "at x " << x;
    }
}

TEST_F(WorldRenderTest, TheTrailerFillsTheMiddleOfTheChaseView) {
    const Shot p = draw();
    const Rgb centre = p.at(p.width / 2, p.height / 2 + 40);
    EXPECT_GT(centre.b, centre.r + 60);
    EXPECT_GT(centre.b, centre.g + 60);
}

TEST_F(WorldRenderTest, TheTruckAndTrailerCastAShadowOnTheGround) {
    const Shot lit = [&] {
        for (const char* part : {"Truck/Trailer", "Truck/Cab", "Truck/Chassis"})
            mesh(part).castShadow = false;
        return draw();
    }();
    for (const char* part : {"Truck/Trailer", "Truck/Cab", "Truck/Chassis"})
        mesh(part).castShadow = true;
    const Shot shadowed = draw();
    // The ground in the lower half, to either side of the trailer: darker where the shadow falls.
    const int y0 = shadowed.height * 6 / 10, y1 = shadowed.height * 8 / 10;
    const double without = lit.brightness(0, y0, lit.width, y1);
    const double with = shadowed.brightness(0, y0, shadowed.width, y1);
    EXPECT_LT(with, without - 2.0) << "shadow " << with << " against " << without;
}

TEST_F(WorldRenderTest, OnlyWhatTheVisibilityTestSawIsDrawn) {
    draw();
    const long long all = session_->renderer().stats().triangles;
    struct Hide {
        const char* what;
        std::function<void(WorldRenderTest&)> hide, show;
    } cases[] = {
        {"a disabled renderer", [](WorldRenderTest& t) { t.mesh("Driver").setEnabled(false); },
         [](WorldRenderTest& t) { t.mesh("Driver").setEnabled(true); }},
        {"an inactive object", [](WorldRenderTest& t) { t.object("Driver").setActive(false); },
         [](WorldRenderTest& t) { t.object("Driver").setActive(true); }},
        {"an object behind the camera", [](WorldRenderTest& t) { t.object("Driver").setPosition({5, 1, -60}); },
         [](WorldRenderTest& t) { t.object("Driver").setPosition({5, 1, 4}); }},
    };
    for (const Hide& c : cases) {
        c.hide(*this);
        frames(1); // the visibility pass judges it
        draw();
        EXPECT_LT(session_->renderer().stats().triangles, all) << c.what;
        c.show(*this);
        frames(1);
        draw();
        EXPECT_EQ(session_->renderer().stats().triangles, all) << c.what << ", shown again";
    }
}

TEST_F(WorldRenderTest, ShapesOfOneKindShareADraw) {
    draw();
    const RenderStats before = session_->renderer().stats();
    // A second driver, the same shape and picture: more triangles, no more draws.
    SceneObject& copy = *rt_->instantiate(object("Driver"), {3, 1, 4}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(copy.get<MeshRenderer>());
    frames(1);
    draw();
    const RenderStats after = session_->renderer().stats();
    EXPECT_GT(after.triangles, before.triangles);
    EXPECT_EQ(after.drawCalls, before.drawCalls);
}

TEST_F(WorldRenderTest, TheDropZoneIsSeeThrough) {
    const Shot with = draw();
    object("DropZone").setActive(false);
    frames(1);
    const Shot without = draw();
    // Find where the zone is drawn: pixels that changed. What lies behind it still shows through,
    // so those pixels are a mix: more orange than before, not the zone's own colour.
    int changed = 0;
    for (int y = 0; y < with.height; y += 4)
        for (int x = 0; x < with.width / 2; x += 4) {
            const Rgb a = with.at(x, y), b = without.at(x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            ++changed;
            EXPECT_GT(a.r, b.r - 1) << x << "," << y;
            EXPECT_LT(std::abs(a.r - 255) + std::abs(a.g - 140) + std::abs(a.b - 0), 200) << x << "," << y;
            EXPECT_FALSE(a.r == 255 && a.g == 140 && a.b == 0) << "opaque at " << x << "," << y;
        }
    EXPECT_GT(changed, 100);
}

TEST_F(WorldRenderTest, AGuideLineGlowsAlongItsPointsAndGoesWhenHidden) {
    const Shot before = draw();
    GuideLine& line = object("Ground").add<GuideLine>();
    line.colour = {0.0f, 1.0f, 1.0f, 1.0f};
    // Across the ground between the camera and the truck, from left to right.
    line.setPoints({{-12, 0, -9}, {0, 0, -8}, {12, 0, -9}});
    const Shot shown = draw();
    auto cyan = [](Rgb c) { return c.g > 200 && c.b > 200 && c.r < 80; };
    int lit = 0;
    for (int y = shown.height / 2; y < shown.height; y += 2)
        for (int x = 0; x < shown.width; x += 2)
            if (cyan(shown.at(x, y))) ++lit;
    EXPECT_GT(lit, 500) << "the line is not drawn across the ground";
    for (int y = 0; y < before.height; y += 4)
        for (int x = 0; x < before.width; x += 4)
            ASSERT_FALSE(cyan(before.at(x, y))) << "cyan before the line, at " << x << "," << y;
    line.visible = false;
    EXPECT_EQ(draw(), before);
}

TEST_F(WorldRenderTest, AnotherCameraPoseDrawsAnotherPicture) {
    const Shot before = draw();
    object("Camera").setRotation(glm::quat(glm::radians(glm::vec3(12, 40, 0))));
    const Shot after = draw();
    EXPECT_NE(before, after);
    EXPECT_TRUE(isSky(after.at(20, 10)));
}

TEST_F(WorldRenderTest, AMissingPictureIsNamedOnceAndDrawnAsThePlaceholder) {
    mesh("Truck/Trailer").texture = ::Picture{"nowhere/NoSuchCrate"};
    Log::clear();
    draw();
    const Shot p = draw();
    size_t told = 0;
    for (const std::string& line : Log::lines())
        if (line.find("nowhere/NoSuchCrate") != std::string::npos) {
            ++told;
            EXPECT_NE(line.find("Truck/Trailer"), std::string::npos) << line;
            EXPECT_NE(line.find("placeholder"), std::string::npos) << line;
        }
    EXPECT_EQ(told, 1u);
    // The trailer's blue times the magenta-and-grey checker: no longer the plain blue.
    const Rgb centre = p.at(p.width / 2, p.height / 2 + 40);
    const Shot plain = [&] {
        mesh("Truck/Trailer").texture = {};
        return draw();
    }();
    const Rgb blue = plain.at(plain.width / 2, plain.height / 2 + 40);
    EXPECT_FALSE(centre.r == blue.r && centre.g == blue.g && centre.b == blue.b);
}

TEST_F(WorldRenderTest, AnOffscreenViewDrawsItsCameraIntoItsTexture) {
    Camera* camera = object("Camera").get<Camera>();
    WorldRenderer& r = session_->renderer();
    const int id = r.addOffscreenView(camera->self<Camera>(), 64, 32);
    ASSERT_NE(id, 0);
    draw();
    std::vector<uint8_t> pixels(64 * 32 * 4);
    glBindTexture(GL_TEXTURE_2D, r.offscreenTexture(id));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Row 0 is the bottom in GL: ground there, sky at the top.
    const Rgb bottom{pixels[0], pixels[1], pixels[2]};
    const size_t top = (31 * 64) * 4;
    const Rgb sky{pixels[top], pixels[top + 1], pixels[top + 2]};
    EXPECT_TRUE(isSky(sky));
    EXPECT_GT(bottom.g, bottom.b);
    r.removeOffscreenView(id);
    EXPECT_EQ(r.offscreenTexture(id), 0u);
}

} // namespace
