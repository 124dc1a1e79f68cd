/*
 * Reads the framebuffer back, turns it upright and writes it out as a PNG. Reading and writing are
 * separate steps joined by saveFramebufferPng, so writePng also takes pixels from elsewhere. An
 * empty read, as from a window of zero width, reaches writePng's size check and comes back as an
 * error message.
 */
#include "platform/render/gl/Screenshot.h"

#include "platform/render/gl/Gl.h"

#include <cstring>
#include <stb_image_write.h>
#include <system_error>

std::vector<uint8_t> readFramebufferRgb(int width, int height) {
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
    if (pixels.empty()) return pixels;
    // Rows are packed without padding: at width 5 a row is 15 bytes, and GL's default alignment of
    // 4 would write 16 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<uint8_t> line(row);
    // Rows swap in pairs: with height 5, rows 0 and 4, then 1 and 3; row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* bottom = pixels.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(line.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, line.data(), row);
    }
    return pixels;
}

bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgb,
              std::string& error) {
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
        error = "no picture to save as " + file.string() + " (the window is " + std::to_string(width) + "x" +
                std::to_string(height) + ")";
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot make the folder for " + file.string() + ": " + ec.message();
        return false;
    }
    if (!stbi_write_png(file.c_str(), width, height, 3, rgb.data(), width * 3)) {
        error = "cannot write the screenshot " + file.string() + " (is the folder writable?)";
        return false;
    }
    return true;
}

bool saveFramebufferPng(const std::filesystem::path& file, int width, int height, std::string& error) {
    return writePng(file, width, height, readFramebufferRgb(width, height), error);
}
