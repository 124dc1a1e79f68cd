// A picture of what has been drawn into the bound framebuffer, saved as a PNG: the window's tests
// look at real pixels through this, and players get a picture of a moment.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Reads width x height pixels of the bound read framebuffer as RGB, rows top to bottom (GL keeps
// them bottom up).
std::vector<uint8_t> readFramebufferRgb(int width, int height);

// Writes rows (top to bottom, 3 bytes a pixel) as a PNG, making the folder if need be. False with
// a message naming the file when it cannot be written.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgb,
              std::string& error);

bool saveFramebufferPng(const std::filesystem::path& file, int width, int height, std::string& error);
