// A slide, scale or fade of a UI element (its UiRect) over a duration, with an easing and a delay.
// Menu pages come in by playing their tweens forwards and go out by playing them backwards. Tweens
// run on unscaled time unless told otherwise, so pages still move while the game is paused.
//
// Scene fields: kind ("move", "scale" or "fade"; default "move"), fromOffset/toOffset (the
// element's anchoredPosition), fromScale/toScale, fromAlpha/toAlpha, duration (s, 0.5), delay (s, 0),
// easing ("linear"), ignoreTimeScale (true), playOnStart (false), hasCompletionAction (false),
// onComplete (operations called when a forward play reaches its end, if hasCompletionAction).
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/tween/Easing.h"

#include <glm/vec2.hpp>
#include <vector>

enum class TweenKind { Move, Scale, Fade };

class TweenAnimation : public Component {
public:
    TweenKind kind = TweenKind::Move;
    glm::vec2 fromOffset{0.0f}, toOffset{0.0f};
    glm::vec2 fromScale{1.0f}, toScale{1.0f};
    float fromAlpha = 0.0f, toAlpha = 1.0f;
    float duration = 0.5f;
    float delay = 0.0f;
    Easing easing;
    bool ignoreTimeScale = true;
    bool playOnStart = false;
    // A fixed setting of the tween saying that the scene gave it a completion action; it does not
    // say whether the tween has finished.
    bool hasCompletionAction = false;
    std::vector<OperationBinding> onComplete;
    // True from a play until its end is reached (the delay counts as playing). Read it; the
    // operations set it.
    bool playing = false;

    // Plays towards the end from where it is. From the very start the delay comes first; at the end
    // already, nothing happens.
    void PlayForward();
    // Plays back towards the start from where it is, at once (no delay). At the start, nothing happens.
    void PlayBackward();
    // Jumps to the start (the element shows its start pose at once) and plays forwards, delay first.
    void Restart();

    // 0 at the start, 1 at the end, linear in time (the easing applies to the element, not to this).
    float progress() const;

    static void describe(ComponentType<TweenAnimation>& t);

protected:
    void onStart() override;
    void onFrame() override;

private:
    bool atEnd() const;
    bool atStart() const;
    void beginPlay(int direction);
    void advance(double dt);
    void finish();
    void apply();

    double position_ = 0.0; // seconds along the motion, 0 to duration
    double delayLeft_ = 0.0;
    int direction_ = 1;
    bool reachedEnd_ = false;
    uint64_t playFrame_ = 0; // the frame a play began in, which must not advance it
    bool warnedNoRect_ = false;
};

namespace fieldtypes {
template <> struct Traits<TweenKind> { static TypeDesc make(); };
} // namespace fieldtypes
