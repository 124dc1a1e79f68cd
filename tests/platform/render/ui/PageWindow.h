// The game's real window (its layers, the world renderer, the pages) on the real scenes, for tests
// that look at the pixels a player sees. Needs a display: under xvfb-run it opens one; without,
// open() says why and the tests skip.
#pragma once
#include "platform/Application.h"
#include "platform/Platform.h"
#include "platform/host/HostStandIn.h"
#include "platform/physics/PhysicsWorld.h"
#include "app/window/GameWindow.h"
#include "app/window/WindowSession.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/GameSession.h"
#include "tests/support/SceneLookup.h"

#include <SDL.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pagetest {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline Rgb rgbOf(float r, float g, float b) {
    auto c = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {c(r), c(g), c(b)};
}
inline bool near(Rgb a, Rgb b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
inline std::ostream& operator<<(std::ostream& o, Rgb c) {
    return o << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// What the window showed at one frame, top row first.
struct Frame {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    Rgb at(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
    Rgb at(glm::vec2 p) const { return at(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Pixels inside the box that differ from the colour by more than the tolerance: text or a
    // picture drawn there.
    int differing(const UiBox& box, Rgb from, int tolerance = 40) const {
        int n = 0;
        for (int y = std::max(0, static_cast<int>(box.min.y)); y < std::min(height, static_cast<int>(box.max.y)); ++y)
            for (int x = std::max(0, static_cast<int>(box.min.x)); x < std::min(width, static_cast<int>(box.max.x)); ++x)
                if (!near(at(x, y), from, tolerance)) ++n;
        return n;
    }
    // How many different colours the box holds: one for a flat fill, many for a picture.
    size_t colours(const UiBox& box) const {
        std::set<int> seen;
        for (int y = std::max(0, static_cast<int>(box.min.y)); y < std::min(height, static_cast<int>(box.max.y)); ++y)
            for (int x = std::max(0, static_cast<int>(box.min.x)); x < std::min(width, static_cast<int>(box.max.x)); ++x) {
                Rgb c = at(x, y);
                seen.insert(c.r << 16 | c.g << 8 | c.b);
            }
        return seen.size();
    }
    bool save(const std::filesystem::path& file) const {
        std::filesystem::create_directories(file.parent_path());
        return stbi_write_png(file.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
    }
};

class PageWindow {
public:
    static constexpr double kDt = 1.0 / 60.0;

    // Opens the game's window at the size with its layers and the world renderer, on a fresh
    // runtime set up as the program sets it up; nothing and a reason when there is no display.
    static std::unique_ptr<PageWindow> open(int width, int height, std::string& why) {
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.vsync = false;
        GameWindow::Failure failure{};
        auto window = GameWindow::open(options, failure, why);
        if (!window) return nullptr;
        return std::unique_ptr<PageWindow>(new PageWindow(std::move(window)));
    }

    ~PageWindow() {
        session_.reset();
        rt_.reset();
        window_.reset();
        Application::resetQuit();
        Screen::reset();
        Input::reset();
    }

    Runtime& runtime() { return *rt_; }
    HostStandIn& host() { return *host_; }
    WindowSession& session() { return *session_; }
    SceneObject& obj(std::string_view path) { return objectAt(*rt_, path); }
    int width() const { return window_->width(); }
    int height() const { return window_->height(); }

    void load(int buildIndex) {
        rt_->loadNow(buildIndex);
        frames(1);
    }
    // Runs frames as the window does; afterFrame (if given) runs after each, as a player would act.
    void frames(int n, const std::function<void()>& afterFrame = {}) {
        for (int i = 0; i < n; ++i) {
            session_->frame(kDt);
            if (afterFrame) afterFrame();
        }
    }
    // Runs frames until the condition holds (true) or the frames run out (false).
    bool framesUntil(int most, const std::function<bool()>& done, const std::function<void()>& afterFrame = {}) {
        for (int i = 0; i < most; ++i) {
            if (done()) return true;
            session_->frame(kDt);
            if (afterFrame) afterFrame();
        }
        return done();
    }
    // One more frame, saved as the file (under the build tree's screenshots/) and read back.
    const Frame& shot(const std::string& file) {
        std::filesystem::path path = std::filesystem::current_path() / "screenshots" / file;
        session_->requestScreenshot(path);
        session_->frame(kDt);
        WindowSession::ScreenshotResult r = session_->takeScreenshotResult();
        if (!r.ok) throw std::runtime_error("no screenshot: " + r.error);
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
        if (!px) throw std::runtime_error("cannot read back " + path.string());
        last_.width = w;
        last_.height = h;
        last_.rgb.assign(px, px + static_cast<size_t>(w) * h * 3);
        stbi_image_free(px);
        return last_;
    }
    const Frame& picture() const { return last_; }

    // Taps an object as a player does, at the centre of its laid-out rect, and lets the page move.
    void tap(std::string_view path, int settle = 40) {
        UiBox r = rectOf(path);
        Input::clickAt(r.centre().x, r.centre().y);
        frames(settle);
    }
    // The object's rect in window pixels.
    UiBox rectOf(std::string_view path) {
        auto r = UiLayout::screenRect(obj(path));
        if (!r) throw std::runtime_error(std::string(path) + " is not on a canvas");
        return *r;
    }
    // A mouse click of the window's own: the pointer is moved there (Dear ImGui reads where it is
    // from the display) and the button goes down and up through SDL's event queue, one frame each,
    // as a player's click comes.
    void mouseClick(glm::vec2 at) {
        SDL_RaiseWindow(window_->sdl());
        SDL_SetWindowInputFocus(window_->sdl());
        SDL_WarpMouseInWindow(window_->sdl(), static_cast<int>(at.x), static_cast<int>(at.y));
        frames(2);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = SDL_GetWindowID(window_->sdl());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<int>(at.x);
            e.button.y = static_cast<int>(at.y);
            SDL_PushEvent(&e);
            frames(1);
        }
    }

private:
    explicit PageWindow(std::unique_ptr<GameWindow> window) : window_(std::move(window)) {
        Application::resetQuit();
        Input::reset();
        RuntimeOptions options{std::filesystem::path(HAULAGE_SOURCE_DIR) / "data"};
        options.waitForAsyncLoads = true; // the same frames every run
        rt_ = std::make_unique<Runtime>(options);
        PhysicsWorld::install(*rt_);
        ensureUiSystem(*rt_);
        HostConfig host;
        host.askPlayer = true; // a player at the window
        host_ = &installHostStandIn(*rt_, host);
        session_ = std::make_unique<WindowSession>(*window_, *rt_);
    }

    GameSession game_; // first made, last gone: the store outlives the runtime
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<Runtime> rt_;
    HostStandIn* host_ = nullptr;
    std::unique_ptr<WindowSession> session_;
    Frame last_;
};

} // namespace pagetest
