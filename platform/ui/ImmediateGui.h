// The immediate-mode GUI that components draw in their onGui callback: buttons that say whether
// they were pressed this pass, and labels. The one implementation so far is HeadlessGui, whose
// buttons a script presses; the window will bring one that draws. The implementation in use is current() for the
// length of the GUI pass only.
//
// The global enabled flag is the game's switch for all of these controls: while it is cleared
// buttons still draw, but none of them reacts.
#pragma once
#include <string_view>

// Left, top, width, height in screen pixels from the top-left corner.
struct GuiRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

class ImmediateGui {
public:
    virtual ~ImmediateGui() = default;

    // True once, in the pass where the player pressed it (never while the GUI is disabled).
    virtual bool button(GuiRect rect, std::string_view text) = 0;
    virtual void label(GuiRect rect, std::string_view text) = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;

    // Around every GUI pass, called by UiSystem.
    virtual void beginPass() {}
    virtual void endPass() {}

    static bool enabled() { return enabled_; }
    static void setEnabled(bool on) { enabled_ = on; }

    // The GUI of the pass under way; throws std::logic_error outside the GUI pass.
    static ImmediateGui& current();
    static ImmediateGui* tryCurrent() { return current_; }
    static void setCurrent(ImmediateGui* gui) { current_ = gui; }

private:
    static inline bool enabled_ = true;
    static inline ImmediateGui* current_ = nullptr;
};
