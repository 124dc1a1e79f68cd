/*
 * Finds a picture's file by trying fixed extensions in order, decodes it to four bytes per pixel,
 * and makes the checker used when that fails. Failures come back as an empty result, with a reason
 * from the decoder.
 */
#include "platform/render/ui/PictureFile.h"

#include <stb_image.h>

#include <system_error>

namespace fs = std::filesystem;

std::optional<fs::path> findPictureFile(const fs::path& dataRoot, std::string_view name) {
    if (name.empty()) return std::nullopt;
    fs::path base = dataRoot / "pictures" / fs::path(std::string(name));
    // With an error code these checks return false instead of throwing.
    std::error_code ec;
    fs::path dir = base.parent_path();
    if (!fs::is_directory(dir, ec)) return std::nullopt;
    // The scenes name pictures without their extension, so the first file with that stem is it;
    // the directory order is not stable, so a fixed preference keeps two runs alike.
    for (const char* ext : {".png", ".jpg", ".jpeg", ".bmp", ".tga"}) {
        fs::path candidate = base;
        // Appended rather than replaced, so a name with a dot in it, such as "v1.2", becomes
        // "v1.2.png".
        candidate += ext;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<PictureImage> loadPictureFile(const fs::path& file, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The 4 asks for RGBA whatever the file holds; channels receives the file's own count.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        error = "cannot read picture file '" + file.string() + "' (" + (why ? why : "unknown reason") + ")";
        return std::nullopt;
    }
    PictureImage image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return image;
}

PictureImage placeholderPicture() {
    constexpr int kSize = 16, kCell = 4;
    PictureImage image;
    image.width = image.height = kSize;
    image.rgba.resize(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Cells are 4 pixels wide: (5, 0) gives 1 + 0, magenta, and (5, 6) gives 1 + 1, grey.
            bool odd = ((x / kCell) + (y / kCell)) % 2 == 1;
            unsigned char* p = &image.rgba[(y * kSize + x) * 4];
            p[0] = odd ? 255 : 90;
            p[1] = odd ? 0 : 90;
            p[2] = odd ? 255 : 90;
            p[3] = 255;
        }
    return image;
}
