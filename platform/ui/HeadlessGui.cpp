/*
 * Matches queued presses against the buttons drawn in a pass. Between beginPass and endPass,
 * button records each control and uses up a press with the same text. What is left at endPass goes
 * to the failure callback, together with the buttons that were drawn.
 */
#include "platform/ui/HeadlessGui.h"

#include "platform/Log.h"
#include "platform/ui/Screen.h"

#include <algorithm>

HeadlessGui::HeadlessGui() : pressFailed_([](const std::string&, const std::string& m) { Log::error(m); }) {}

int HeadlessGui::screenWidth() const {
    return Screen::width();
}
int HeadlessGui::screenHeight() const {
    return Screen::height();
}

void HeadlessGui::press(std::string text) {
    queued_.push_back(std::move(text));
}

void HeadlessGui::beginPass() {
    drawing_.clear();
    inPass_ = std::move(queued_);
    // A moved-from vector has no guaranteed content, hence the clear. A press made during the pass
    // lands here and waits for the next one.
    queued_.clear();
}

bool HeadlessGui::button(GuiRect rect, std::string_view text) {
    drawing_.push_back({Drawn::Kind::Button, rect, std::string(text), enabled()});
    auto it = std::find(inPass_.begin(), inPass_.end(), text);
    if (it == inPass_.end()) return false;
    // Takes out one press, not all with this text: two presses of "Next" need two such buttons in
    // the pass, or the second is reported.
    inPass_.erase(it);
    // Tested after the erase, so a press on a disabled button does not also count as undelivered.
    if (!enabled()) {
        // Pressing a disabled control is what a player can do; it only does nothing.
        Log::write("gui press \"" + std::string(text) + "\": the GUI is disabled, the button did not react");
        return false;
    }
    return true;
}

void HeadlessGui::label(GuiRect rect, std::string_view text) {
    drawing_.push_back({Drawn::Kind::Label, rect, std::string(text), enabled()});
}

void HeadlessGui::endPass() {
    lastPass_ = std::move(drawing_);
    drawing_.clear();
    if (inPass_.empty()) return;
    std::string drawn;
    for (const Drawn& d : lastPass_)
        if (d.kind == Drawn::Kind::Button) drawn += (drawn.empty() ? "\"" : ", \"") + d.text + "\"";
    for (const std::string& text : inPass_)
        pressFailed_(text,
                     "gui press \"" + text + "\": no button \"" + text + "\" was drawn in the GUI pass (" +
                         (drawn.empty() ? std::string("no buttons were drawn") : "buttons drawn: " + drawn) +
                         ")");
    inPass_.clear();
}
