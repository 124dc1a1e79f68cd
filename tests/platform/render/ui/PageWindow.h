// A real window with the game's UI front end on the real scenes, for tests that look at the pages'
// pixels. Needs a display: under xvfb-run it opens one; without, open() says why and the tests skip.
#pragma once
#include "platform/Application.h"
#include "platform/Platform.h"
#include "platform/host/HostStandIn.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ui/UiFrontEnd.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/GameSession.h"
#include "tests/support/SceneLookup.h"

#include <GL/gl.h>
#include <SDL.h>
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

    // Opens a window of the size with the game's UI on a fresh runtime; nothing and a reason when
    // there is no display or no GL 3.3 core context.
    static std::unique_ptr<PageWindow> open(int width, int height, std::string& why) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            why = std::string("no display to open a window on (") + SDL_GetError() + "); run under xvfb-run";
            return nullptr;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_Window* w = SDL_CreateWindow("Haulage pages", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                         height, SDL_WINDOW_OPENGL);
        if (!w) {
            why = std::string("cannot open a window: ") + SDL_GetError();
            SDL_Quit();
            return nullptr;
        }
        SDL_GLContext gl = SDL_GL_CreateContext(w);
        if (!gl) {
            why = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
            SDL_DestroyWindow(w);
            SDL_Quit();
            return nullptr;
        }
        return std::unique_ptr<PageWindow>(new PageWindow(w, gl, width, height));
    }

    ~PageWindow() {
        ui_.reset();
        rt_.reset();
        Application::resetQuit();
        Screen::reset();
        SDL_GL_DeleteContext(gl_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    Runtime& runtime() { return *rt_; }
    UiFrontEnd& ui() { return *ui_; }
    HostStandIn& host() { return *host_; }
    SceneObject& obj(std::string_view path) { return objectAt(*rt_, path); }

    void load(int buildIndex) {
        rt_->loadNow(buildIndex);
        frames(1);
    }
    // Runs frames as the window does; afterFrame (if given) runs after each, as a player would act.
    void frames(int n, const std::function<void()>& afterFrame = {}) {
        for (int i = 0; i < n; ++i) {
            frame(false);
            if (afterFrame) afterFrame();
        }
    }
    // Runs frames until the condition holds (true) or the frames run out (false).
    bool framesUntil(int most, const std::function<bool()>& done, const std::function<void()>& afterFrame = {}) {
        for (int i = 0; i < most; ++i) {
            if (done()) return true;
            frame(false);
            if (afterFrame) afterFrame();
        }
        return done();
    }
    // One more frame, and what it showed.
    const Frame& shot() {
        frame(true);
        return last_;
    }
    const Frame& picture() const { return last_; }

    // Taps an object as a player does, at the centre of its laid-out rect, and lets the page move.
    void tap(std::string_view path, int settle = 40) {
        auto r = UiLayout::screenRect(obj(path));
        if (!r) throw std::runtime_error(std::string(path) + " is not on a canvas");
        Input::clickAt(r->centre().x, r->centre().y);
        frames(settle);
    }
    // The object's rect in window pixels.
    UiBox rectOf(std::string_view path) {
        auto r = UiLayout::screenRect(obj(path));
        if (!r) throw std::runtime_error(std::string(path) + " is not on a canvas");
        return *r;
    }

private:
    PageWindow(SDL_Window* w, SDL_GLContext gl, int width, int height)
        : window_(w), gl_(gl), width_(width), height_(height) {
        Application::resetQuit();
        Screen::setSize(width, height);
        rt_ = std::make_unique<Runtime>(RuntimeOptions{std::filesystem::path(HAULAGE_SOURCE_DIR) / "data"});
        PhysicsWorld::install(*rt_);
        host_ = &installHostStandIn(*rt_);
        ui_ = std::make_unique<UiFrontEnd>(window_, gl_, *rt_);
    }

    void frame(bool keep) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            ui_->handleEvent(e);
        ui_->beginFrame();
        rt_->frame(kDt);
        glViewport(0, 0, width_, height_);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ui_->render();
        if (keep) last_ = read();
        SDL_GL_SwapWindow(window_);
    }

    Frame read() const {
        Frame p;
        p.width = width_;
        p.height = height_;
        std::vector<unsigned char> rows(static_cast<size_t>(width_) * height_ * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
        p.rgb.resize(rows.size());
        const size_t stride = static_cast<size_t>(width_) * 3;
        for (int y = 0; y < height_; ++y)
            std::copy_n(&rows[(height_ - 1 - y) * stride], stride, &p.rgb[y * stride]);
        return p;
    }

    GameSession session_;
    SDL_Window* window_;
    SDL_GLContext gl_;
    int width_, height_;
    std::unique_ptr<Runtime> rt_;
    HostStandIn* host_ = nullptr;
    std::unique_ptr<UiFrontEnd> ui_;
    Frame last_;
};

} // namespace pagetest
