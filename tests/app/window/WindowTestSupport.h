// For the tests that open the real window: whether a display is there (they skip with a clear
// message when not, so the suite still passes on a machine without one), and reading the PNGs the
// program saves.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <string>
#include <vector>

inline bool windowTestsCanRun() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

#define SKIP_WITHOUT_DISPLAY()                                                                          \
    do {                                                                                                \
        if (!windowTestsCanRun())                                                                       \
            GTEST_SKIP() << "no display: the window tests run under xvfb-run (scripts/test.sh does so)"; \
    } while (0)

// With HAULAGE_SCREENSHOT_DIR set, the pictures the window tests look at are kept there too under
// their names (how docs/screenshots is refreshed).
inline void keepScreenshot(const std::filesystem::path& file) {
    const char* dir = std::getenv("HAULAGE_SCREENSHOT_DIR");
    if (!dir || !*dir) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::copy_file(file, std::filesystem::path(dir) / file.filename(),
                               std::filesystem::copy_options::overwrite_existing, ec);
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct PngPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;

    static PngPicture load(const std::filesystem::path& file) {
        PngPicture p;
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
        if (!data) return p;
        p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
        stbi_image_free(data);
        return p;
    }
    bool empty() const { return rgb.empty(); }
    // x from the left, y from the top.
    Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};
