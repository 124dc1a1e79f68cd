#include "platform/render/ui/AdvertOverlay.h"

#include "platform/host/HostStandIn.h"
#include "platform/render/ui/UiFonts.h"

#include <algorithm>
#include <cfloat>

// Sizes are in units of a 1280 x 720 screen, and the smaller ratio wins so the panel fits both
// ways: 1920 x 720 still gives unit 1. At 1280 x 720 the panel spans 340 to 940 across and 190 to
// 530 down, with the buttons at 420 to 620 and 660 to 860, their tops at 436.
AdvertOverlay::Layout AdvertOverlay::layout(ImVec2 display) {
    Layout l;
    l.unit = std::min(display.x / 1280.0f, display.y / 720.0f);
    const float u = l.unit;
    ImVec2 c(display.x * 0.5f, display.y * 0.5f);
    ImVec2 half(300.0f * u, 170.0f * u);
    l.panelMin = ImVec2(c.x - half.x, c.y - half.y);
    l.panelMax = ImVec2(c.x + half.x, c.y + half.y);
    ImVec2 size(200.0f * u, 64.0f * u);
    float top = l.panelMax.y - size.y - 30.0f * u;
    l.watchedMin = ImVec2(c.x - size.x - 20.0f * u, top);
    l.watchedMax = ImVec2(l.watchedMin.x + size.x, top + size.y);
    l.closedMin = ImVec2(c.x + 20.0f * u, top);
    l.closedMax = ImVec2(l.closedMin.x + size.x, top + size.y);
    return l;
}

namespace {

// The text is measured at the same pixel size it is drawn at, so the picked scale is not needed
// here. Without a font nothing is drawn.
void centredText(ImDrawList& dl, UiFonts& fonts, float pixels, float centreX, float y, ImU32 colour,
                 const char* text) {
    float scale = 1.0f;
    ImFont* font = fonts.pick(pixels, scale);
    if (!font) return;
    ImVec2 size = font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, text);
    dl.AddText(font, pixels, ImVec2(centreX - size.x * 0.5f, y), colour, text);
}

} // namespace

void AdvertOverlay::draw(HostStandIn& host, UiFonts& fonts) {
    if (host.openAdverts() == 0) return;
    const ImGuiIO& io = ImGui::GetIO();
    const Layout l = layout(io.DisplaySize);
    const float u = l.unit;
    // Position, size and focus apply to the next Begin, so they must come before it.
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::SetNextWindowFocus(); // over every other GUI window
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.0f, 0.0f, 0.0f, 0.78f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::Begin("##advert", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove);
    ImDrawList& dl = *ImGui::GetWindowDrawList();
    dl.AddRectFilled(l.panelMin, l.panelMax, IM_COL32(40, 50, 70, 255), 14.0f * u);
    float cx = (l.panelMin.x + l.panelMax.x) * 0.5f;
    centredText(dl, fonts, 40.0f * u, cx, l.panelMin.y + 30.0f * u, IM_COL32(255, 255, 255, 255), "Advert");
    centredText(dl, fonts, 24.0f * u, cx, l.panelMin.y + 110.0f * u, IM_COL32(210, 220, 235, 255),
                "The host would play a rewarded advert here.");

    // Buttons take their text size from the window's font, so here the picked scale has to be set
    // on the window.
    float scale = 1.0f;
    ImFont* buttonFont = fonts.pick(28.0f * u, scale);
    if (buttonFont) ImGui::PushFont(buttonFont);
    ImGui::SetWindowFontScale(scale);
    ImVec2 size(l.watchedMax.x - l.watchedMin.x, l.watchedMax.y - l.watchedMin.y);
    // The stand-in's own words: "watched" reports the reward, "closed" a failed advert.
    ImGui::SetCursorScreenPos(l.watchedMin);
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.2f, 0.62f, 0.3f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0.25f, 0.7f, 0.35f, 1.0f));
    bool watched = ImGui::Button("watched", size);
    ImGui::PopStyleColor(2);
    ImGui::SetCursorScreenPos(l.closedMin);
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.55f, 0.22f, 0.2f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0.65f, 0.28f, 0.25f, 1.0f));
    bool closed = ImGui::Button("closed", size);
    ImGui::PopStyleColor(2);
    if (buttonFont) ImGui::PopFont();
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    // The host is answered only after the window is ended and the styles are popped, so whatever
    // it does in reply meets balanced ImGui stacks.
    if (watched) host.answerAdvert(true);
    if (closed) host.answerAdvert(false);
}
