// The immediate-mode GUI without a window. Nothing is drawn; each pass records what would have
// been, and a script or test presses buttons by their text: press("Next") makes the first button
// "Next" of the next pass return true, once. A press that the next pass cannot deliver because no
// such button was drawn is a fault of the script or of the game, and is reported loudly. A press
// of a button drawn while the GUI is disabled is used up and does nothing, as for a player.
#pragma once
#include "platform/ui/ImmediateGui.h"

#include <functional>
#include <string>
#include <vector>

class HeadlessGui : public ImmediateGui {
public:
    struct Drawn {
        enum class Kind { Button, Label } kind;
        GuiRect rect;
        std::string text;
        bool enabled; // the GUI's enabled flag when it was drawn
    };
    // Receives the text of a press that found no button, and a message saying so. The default
    // writes the message with Log::error.
    using PressFailed = std::function<void(const std::string& text, const std::string& message)>;

    HeadlessGui();

    bool button(GuiRect rect, std::string_view text) override;
    void label(GuiRect rect, std::string_view text) override;
    int screenWidth() const override;
    int screenHeight() const override;
    void beginPass() override;
    void endPass() override;

    // Queues a press for the next pass.
    void press(std::string text);
    // Presses still waiting for a pass.
    bool pressPending() const { return !queued_.empty() || !inPass_.empty(); }
    // What the last finished pass drew, in drawing order.
    const std::vector<Drawn>& lastPass() const { return lastPass_; }
    void onPressFailed(PressFailed fn) { pressFailed_ = std::move(fn); }

private:
    std::vector<std::string> queued_; // for the next pass
    std::vector<std::string> inPass_; // taken by this pass, not yet delivered
    std::vector<Drawn> drawing_, lastPass_;
    PressFailed pressFailed_;
};
