/*
 * Moves a position in seconds between 0 and duration and writes the eased result to the object's
 * UiRect. The play operations set the direction and show the current pose through beginPlay;
 * onFrame then feeds frame time to advance, which uses up the delay first and the motion after it.
 * A forward play ends in finish, which invokes the completion actions; a backward play ends inside
 * advance and invokes none. Progress stays linear throughout, and the easing comes in when apply
 * mixes the two poses.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/GameClock.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <glm/common.hpp>

REGISTER_COMPONENT(TweenAnimation);

namespace {
// Game time is a sum of frame times; a tween meant to end exactly on a frame must not run one more.
constexpr double kTimeSlack = 1e-6;

const char* kindName(TweenKind k) {
    switch (k) {
    case TweenKind::Move:
        return "move";
    case TweenKind::Scale:
        return "scale";
    case TweenKind::Fade:
        return "fade";
    }
    return "move";
}

// Searches by kindName, so reading and writing share one spelling. A new kind must also join this
// loop's list and the message.
TweenKind kindFromName(const std::string& name) {
    for (TweenKind k : {TweenKind::Move, TweenKind::Scale, TweenKind::Fade})
        if (name == kindName(k)) return k;
    throw std::invalid_argument("unknown tween kind \"" + name + "\"; known: move, scale, fade");
}
} // namespace

TypeDesc fieldtypes::Traits<TweenKind>::make() {
    TypeDesc d = scalar<TweenKind>(FieldKind::String, "TweenKind");
    d.read = [](void* dst, const nlohmann::json& j, ReadContext&) {
        if (!j.is_string()) expected("\"move\", \"scale\" or \"fade\"", j);
        try {
            TweenKind k = kindFromName(j.get<std::string>());
            // A null dst means the value is checked but not stored.
            if (dst) *static_cast<TweenKind*>(dst) = k;
        } catch (const std::invalid_argument& e) {
            // Bad scene data is reported as DataError, while set below lets the invalid_argument
            // through.
            throw DataError(e.what());
        }
    };
    d.get = [](const void* v) { return Value(kindName(*static_cast<const TweenKind*>(v))); };
    d.set = [](void* v, const Value& x) { *static_cast<TweenKind*>(v) = kindFromName(x.toStringValue()); };
    return d;
}

void TweenAnimation::describe(ComponentType<TweenAnimation>& t) {
    t.field("kind", &TweenAnimation::kind)
        .field("fromOffset", &TweenAnimation::fromOffset)
        .field("toOffset", &TweenAnimation::toOffset)
        .field("fromScale", &TweenAnimation::fromScale)
        .field("toScale", &TweenAnimation::toScale)
        .field("fromAlpha", &TweenAnimation::fromAlpha)
        .field("toAlpha", &TweenAnimation::toAlpha)
        .field("duration", &TweenAnimation::duration)
        .field("delay", &TweenAnimation::delay)
        .field("easing", &TweenAnimation::easing)
        .field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale)
        .field("playOnStart", &TweenAnimation::playOnStart)
        .field("hasCompletionAction", &TweenAnimation::hasCompletionAction)
        .field("onComplete", &TweenAnimation::onComplete)
        .field("playing", &TweenAnimation::playing)
        .op("PlayForward", &TweenAnimation::PlayForward)
        .op("PlayBackward", &TweenAnimation::PlayBackward)
        .op("Restart", &TweenAnimation::Restart);
}

float TweenAnimation::progress() const {
    if (duration <= 0.0f) return reachedEnd_ ? 1.0f : 0.0f;
    // At 0.125 s of 0.5 s this gives 0.25. The clamp matters when duration is shortened under a
    // tween: position 0.8 with duration 0.5 gives 1.
    return static_cast<float>(std::clamp(position_ / duration, 0.0, 1.0));
}

// A zero-length tween has no position to tell its ends apart, so it remembers which one it is at.
bool TweenAnimation::atEnd() const {
    return duration <= 0.0f ? reachedEnd_ : position_ + kTimeSlack >= duration;
}
bool TweenAnimation::atStart() const {
    return duration <= 0.0f ? !reachedEnd_ : position_ <= kTimeSlack;
}

void TweenAnimation::PlayForward() {
    if (playing && direction_ > 0) return; // already on its way; a delay under way is kept
    if (!playing && atEnd()) return;
    // Must be read before beginPlay sets playing. A backward play that turns round midway is not
    // at the start, so it gets no delay.
    const bool fromStart = !playing && atStart();
    beginPlay(1);
    delayLeft_ = fromStart ? std::max(0.0f, delay) : 0.0;
    // With neither delay nor length the end is reached inside this call, so completion actions run
    // before it returns.
    if (delayLeft_ <= 0.0 && duration <= 0.0f) finish();
}

void TweenAnimation::PlayBackward() {
    delayLeft_ = 0.0;
    // Also the way out for a play still in its delay: the position is 0, so it just stops.
    if (atStart()) {
        playing = false;
        return;
    }
    // For a zero-length tween this alone switches progress to 0, so beginPlay shows the start
    // pose; the next advance clears playing.
    reachedEnd_ = false;
    beginPlay(-1);
}

void TweenAnimation::Restart() {
    position_ = 0.0;
    reachedEnd_ = false;
    // Without this, PlayForward would take a running forward play as already on its way and skip
    // the delay.
    playing = false;
    PlayForward();
}

void TweenAnimation::beginPlay(int direction) {
    direction_ = direction;
    playing = true;
    // The current frame's delta covers time before the play began, so onFrame leaves this frame
    // out.
    playFrame_ = GameClock::frameCount();
    apply();
}

void TweenAnimation::onStart() {
    // Restart rather than PlayForward, because playing is a registered field and may already be
    // true here.
    if (playOnStart) Restart();
}

void TweenAnimation::onFrame() {
    if (!playing || playFrame_ == GameClock::frameCount()) return;
    advance(ignoreTimeScale ? GameClock::unscaledDeltaTime() : GameClock::deltaTime());
}

void TweenAnimation::advance(double dt) {
    if (delayLeft_ > 0.0) {
        const double used = std::min(dt, delayLeft_);
        delayLeft_ -= used;
        // Time left over from the delay goes into the motion: with 0.1 s of delay left and a 0.25
        // s frame, the position moves by 0.15 s.
        dt -= used;
        if (delayLeft_ > kTimeSlack) return;
        delayLeft_ = 0.0;
    }
    position_ += direction_ * dt;
    if (direction_ > 0 && position_ + kTimeSlack >= duration) {
        finish();
    } else if (direction_ < 0 && position_ <= kTimeSlack) {
        position_ = 0.0;
        playing = false;
        apply();
    } else {
        apply();
    }
}

void TweenAnimation::finish() {
    // Lands exactly on the end whatever the last frame overshot; a negative duration counts as 0.
    position_ = std::max(0.0f, duration);
    reachedEnd_ = true;
    // The state and pose are final before any action runs, so an action that calls PlayBackward
    // finds a stopped tween at its end.
    playing = false;
    apply();
    if (!hasCompletionAction) return;
    // Copied first: an action may restart this tween or remove it.
    const std::vector<OperationBinding> actions = onComplete;
    // No member is touched from here on, since an action may have removed this tween.
    for (const OperationBinding& b : actions)
        b.invoke();
}

void TweenAnimation::apply() {
    UiRect* rect = get<UiRect>();
    if (!rect) {
        if (!warnedNoRect_) Log::write("TweenAnimation on '" + object().path() + "': no UiRect to animate");
        warnedNoRect_ = true;
        return;
    }
    // Back and elastic curves leave the 0 to 1 range, and mix then extrapolates: 0 to 100 at 1.1
    // gives 110.
    const float e = easing(progress());
    switch (kind) {
    case TweenKind::Move:
        rect->anchoredPosition = glm::mix(fromOffset, toOffset, e);
        break;
    case TweenKind::Scale:
        rect->scale = glm::mix(fromScale, toScale, e);
        break;
    case TweenKind::Fade:
        rect->alpha = glm::mix(fromAlpha, toAlpha, e);
        break;
    }
}
