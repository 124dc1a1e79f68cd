// Reading the UI's pictures: a picture named "jobs/Lock" is the file pictures/jobs/Lock.<ext> under
// the data root, decoded to RGBA with stb_image. No GL here, so missing and broken pictures can be
// checked headless.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PictureImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba; // width * height * 4 bytes, rows top to bottom
};

// The file a picture name stands for, if there is one.
std::optional<std::filesystem::path> findPictureFile(const std::filesystem::path& dataRoot, std::string_view name);

// Decodes a picture file; on failure returns nothing and sets error to a reason a person can act on.
std::optional<PictureImage> loadPictureFile(const std::filesystem::path& file, std::string& error);

// What a missing or broken picture draws as: a magenta and grey checker nobody takes for artwork.
PictureImage placeholderPicture();
