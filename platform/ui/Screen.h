// The size of the screen the UI is laid out on, in pixels. Runs keep the phone-like default so
// layouts match what a player would see; tests set other sizes, as a window will when it opens or
// is resized.
#pragma once

class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width() { return width_; }
    static int height() { return height_; }
    // Sizes below one pixel are taken as one: a zero-sized screen would divide the canvas scale by zero.
    static void setSize(int width, int height) {
        width_ = width < 1 ? 1 : width;
        height_ = height < 1 ? 1 : height;
    }
    static void reset() { setSize(kDefaultWidth, kDefaultHeight); }

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};
