// The window's immediate-mode GUI on Dear ImGui: each button is a small undecorated ImGui window
// over its rect, so the mouse only counts as taken by the GUI (io.WantCaptureMouse) over a button,
// never over the pages around it. While the GUI's enabled flag is cleared the buttons draw greyed
// and do not react.
//
// It keeps HeadlessGui's record of what each pass drew and its scripted presses, so a script's
// `gui press` works in the window exactly as headless.
#pragma once
#include "platform/ui/HeadlessGui.h"

class UiFonts;

class ImGuiImmediateGui : public HeadlessGui {
public:
    explicit ImGuiImmediateGui(UiFonts& fonts) : fonts_(fonts) {}

    bool button(GuiRect rect, std::string_view text) override;
    void label(GuiRect rect, std::string_view text) override;
    void beginPass() override;

    // Whether a Dear ImGui frame is open to draw into; a pass outside one only records.
    void setFrameOpen(bool open) { frameOpen_ = open; }

private:
    UiFonts& fonts_;
    bool frameOpen_ = false;
    int drawn_ = 0; // widgets drawn this pass, for their ImGui ids
};
