/*
 * Draws each button and label as a tiny borderless Dear ImGui window, after the HeadlessGui base
 * has handled the same call, so recording and scripted presses do not depend on an open frame.
 * beginPass restarts the counter that names the windows. Each widget picks a font for its height
 * and afterwards reports its text to UiFonts, so missing characters can be baked later.
 */
#include "platform/render/ui/ImGuiImmediateGui.h"

#include "platform/render/ui/UiFonts.h"

#include <imgui.h>

#include <algorithm>
#include <string>

namespace {

constexpr ImGuiWindowFlags kOverlay = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                      ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                      ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;

// Text of a GUI widget at a size its rect can hold, within what stays readable.
float textPixels(float rectHeight) {
    // A rect 40 high gets 18 pixels, one 20 high is raised to 14 and one 100 high is held at 36.
    return std::clamp(rectHeight * 0.45f, 14.0f, 36.0f);
}

// The styles must be pushed before Begin, which reads them; the small minimum size lets a window
// shrink to its rect. Pair each call with endOverlay, which pops all three.
void beginOverlay(const char* id, GuiRect rect, ImGuiWindowFlags extra) {
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
    ImGui::SetNextWindowSize(ImVec2(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
    ImGui::Begin(id, nullptr, kOverlay | extra);
}

void endOverlay() {
    // Dear ImGui wants End after every Begin, whatever Begin returned.
    ImGui::End();
    ImGui::PopStyleVar(3);
}

} // namespace

void ImGuiImmediateGui::beginPass() {
    HeadlessGui::beginPass();
    // Counting from 0 again gives a widget the same id in the next frame as long as the order
    // holds, which Dear ImGui needs to match a press with its release.
    drawn_ = 0;
}

bool ImGuiImmediateGui::button(GuiRect rect, std::string_view text) {
    bool scripted = HeadlessGui::button(rect, text);
    if (!frameOpen_) return scripted;
    std::string id = "##gui" + std::to_string(drawn_++);
    beginOverlay(id.c_str(), rect, 0);
    float scale = 1.0f;
    ImFont* font = fonts_.pick(textPixels(rect.height), scale);
    if (font) ImGui::PushFont(font);
    ImGui::SetWindowFontScale(scale);
    bool on = enabled();
    if (!on) ImGui::BeginDisabled();
    std::string shown(text);
    bool clicked = ImGui::Button(shown.c_str(), ImVec2(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)));
    if (!on) ImGui::EndDisabled();
    if (font) ImGui::PopFont();
    endOverlay();
    fonts_.require(text);
    return scripted || (clicked && on);
}

void ImGuiImmediateGui::label(GuiRect rect, std::string_view text) {
    HeadlessGui::label(rect, text);
    if (!frameOpen_) return;
    std::string id = "##gui" + std::to_string(drawn_++);
    // Labels never take the mouse: clicks go through them to the pages.
    beginOverlay(id.c_str(), rect, ImGuiWindowFlags_NoInputs);
    float scale = 1.0f;
    ImFont* font = fonts_.pick(textPixels(rect.height), scale);
    if (font) ImGui::PushFont(font);
    ImGui::SetWindowFontScale(scale);
    std::string shown(text);
    ImVec2 size = ImGui::CalcTextSize(shown.c_str(), nullptr, false, rect.width);
    // Centres the wrapped text vertically; text taller than the rect starts at its top.
    ImGui::SetCursorPos(ImVec2(0.0f, std::max(0.0f, (rect.height - size.y) * 0.5f)));
    ImGui::PushTextWrapPos(rect.width);
    ImGui::TextUnformatted(shown.c_str(), shown.c_str() + shown.size());
    ImGui::PopTextWrapPos();
    if (font) ImGui::PopFont();
    endOverlay();
    fonts_.require(text);
}
