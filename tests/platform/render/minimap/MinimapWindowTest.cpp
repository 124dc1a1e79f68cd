// The minimap in a real window: the map camera's picture of the ground fills the map's box with the
// road running up from the truck's arrow as it does in the world, the pickup's disc and the guide
// line sit where the layout puts them, and full screen shows the same map over the whole screen.
// Needs a display: under xvfb-run it opens one; without, the tests skip.
#include "platform/Platform.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapLayout.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GuideLine.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/WorldRenderer.h"
#include "platform/render/minimap/MinimapPainter.h"
#include "platform/render/ui/UiFrontEnd.h"
#include "platform/ui/Screen.h"
#include "tests/platform/render/ui/PageWindow.h"

#include <SDL.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

using pagetest::Frame;
using pagetest::Rgb;

constexpr int kWidth = 1280, kHeight = 720;

class MinimapWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no display (" << SDL_GetError() << "); run under xvfb-run";
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("Haulage minimap", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   kWidth, kHeight, SDL_WINDOW_OPENGL);
        if (!window_) GTEST_SKIP() << "cannot open a window: " << SDL_GetError();
        gl_ = SDL_GL_CreateContext(window_);
        if (!gl_) GTEST_SKIP() << "no OpenGL 3.3 core context: " << SDL_GetError();
        Screen::setSize(kWidth, kHeight);
        rt_ = std::make_unique<Runtime>(RuntimeOptions{std::filesystem::path(HAULAGE_SOURCE_DIR) / "data"});
        PhysicsWorld::install(*rt_);
        renderer_ = std::make_unique<WorldRenderer>(*rt_);
        ui_ = std::make_unique<UiFrontEnd>(window_, gl_, *rt_);
        painter_ = std::make_unique<MinimapPainter>(renderer_.get());
        ElementPainter::add(painter_.get());
        rt_->loadNow(std::filesystem::path(HAULAGE_FIXTURES) / "minimapview" / "map.json");
        map_ = rt_->findPath("UI/MiniMap")->get<Minimap>();
        // A way out of the top of the map, turning right beyond the pickup.
        rt_->findPath("Guide")->get<GuideLine>()->setPoints({{0, 0, 0}, {0, 0, 100}, {120, 0, 100}});
    }
    void TearDown() override {
        if (painter_) ElementPainter::remove(painter_.get());
        painter_.reset();
        ui_.reset();
        renderer_.reset();
        rt_.reset();
        Screen::reset();
        if (gl_) SDL_GL_DeleteContext(gl_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    const Frame& frames(int n) {
        for (int i = 0; i < n; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e))
                ui_->handleEvent(e);
            ui_->beginFrame();
            rt_->frame(1.0 / 60.0);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, kWidth, kHeight);
            renderer_->drawFrame(kWidth, kHeight);
            ui_->render();
            last_ = read();
            SDL_GL_SwapWindow(window_);
        }
        return last_;
    }
    Frame read() const {
        Frame p;
        p.width = kWidth;
        p.height = kHeight;
        std::vector<unsigned char> rows(static_cast<size_t>(kWidth) * kHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
        p.rgb.resize(rows.size());
        const size_t stride = static_cast<size_t>(kWidth) * 3;
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(&rows[(kHeight - 1 - y) * stride], stride, &p.rgb[y * stride]);
        return p;
    }
    void save(const Frame& f, const char* name) {
        f.save(std::filesystem::path(HAULAGE_BINARY).parent_path() / "screenshots" / name);
    }
    static bool greenish(Rgb c) { return c.g > c.r + 20 && c.g > c.b + 20; }
    static bool greyish(Rgb c) { return std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 20; }

    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    std::unique_ptr<Runtime> rt_;
    std::unique_ptr<WorldRenderer> renderer_;
    std::unique_ptr<UiFrontEnd> ui_;
    std::unique_ptr<MinimapPainter> painter_;
    Minimap* map_ = nullptr;
    Frame last_;
};

TEST_F(MinimapWindowTest, TheCornerMapShowsTheGroundTheRoadTheArrowTheItemsAndTheWay) {
    const Frame& f = frames(4);
    save(f, "minimap-corner.png");
    const MinimapLayout layout =
        layoutMinimap(*map_, {{{{0, 0, 0}, {0, 0, 100}, {120, 0, 100}}, {1, 0.2f, 0.9f, 1}}});
    const glm::vec2 c = layout.box.centre();
    // The truck's arrow at the centre, in its yellow.
    EXPECT_TRUE(pagetest::near(f.at(c + glm::vec2(0, -2)), {255, 242, 77}, 40)) << f.at(c);
    // The road runs straight up from the truck as it runs ahead of it in the world; grass beside.
    EXPECT_TRUE(greyish(f.at(c + glm::vec2(0, 40)))) << f.at(c + glm::vec2(0, 40));
    EXPECT_TRUE(greenish(f.at(c + glm::vec2(-60, 40)))) << f.at(c + glm::vec2(-60, 40));
    EXPECT_TRUE(greenish(f.at(layout.box.min + glm::vec2(20, 20))))
        << f.at(layout.box.min + glm::vec2(20, 20));
    // The pickup's disc and the guide line where the layout puts them.
    ASSERT_EQ(layout.icons.size(), 1u);
    EXPECT_TRUE(pagetest::near(f.at(layout.icons[0].centre), {51, 153, 255}, 30))
        << f.at(layout.icons[0].centre);
    ASSERT_FALSE(layout.lines.empty());
    const glm::vec2 onWay = layout.toScreen(*map_, {0, 0, 60});
    EXPECT_TRUE(pagetest::near(f.at(onWay), {255, 51, 230}, 40)) << f.at(onWay);
    // A picture, not a flat fill: the ground's shading, the road, the marks.
    EXPECT_GT(f.colours(layout.box), 20u);
}

TEST_F(MinimapWindowTest, FullScreenShowsTheSameMapOverTheScreen) {
    frames(2);
    map_->SetFullScreen(true);
    const Frame& f = frames(4);
    save(f, "minimap-full-screen.png");
    const MinimapLayout layout = layoutMinimap(*map_);
    const glm::vec2 c = layout.box.centre();
    EXPECT_NEAR(c.x, kWidth / 2.0f, 1.0f);
    EXPECT_TRUE(pagetest::near(f.at(c + glm::vec2(0, -2)), {255, 242, 77}, 40)) << f.at(c);
    EXPECT_TRUE(greenish(f.at(layout.box.min + glm::vec2(40, 40))))
        << f.at(layout.box.min + glm::vec2(40, 40));
    // Six hundred metres to the nearer edge: the road still shows as a thin stripe above the arrow.
    EXPECT_TRUE(greyish(f.at(c + glm::vec2(0, 80)))) << f.at(c + glm::vec2(0, 80));
    EXPECT_TRUE(greenish(f.at(c + glm::vec2(60, 80)))) << f.at(c + glm::vec2(60, 80));

    map_->SetFullScreen(false);
    const Frame& back = frames(3);
    const MinimapLayout corner = layoutMinimap(*map_);
    EXPECT_TRUE(pagetest::near(back.at(corner.box.centre() + glm::vec2(0, -2)), {255, 242, 77}, 40));
}

} // namespace
