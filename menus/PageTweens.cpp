#include "menus/PageTweens.h"

#include "platform/SceneObject.h"

namespace pagetweens {

void showElement(const Ref<TweenAnimation>& tween) {
    SceneObject& element = tween->object();
    if (!element.activeInHierarchy()) element.setActive(true);
}

void hideElement(const Ref<TweenAnimation>& tween) {
    tween->object().setActive(false);
}

// The lists are walked over a copy: a tween that ends at once runs its completion action inside
// the call, and that action may be a transition that walks the lists itself.
void bringIn(const TweenList& page) {
    const TweenList tweens = page;
    for (const Ref<TweenAnimation>& t : tweens) {
        showElement(t);
        t->PlayForward();
    }
}

void takeOut(const TweenList& page) {
    const TweenList tweens = page;
    for (const Ref<TweenAnimation>& t : tweens)
        t->PlayBackward();
}

void playForward(const TweenList& page) {
    const TweenList tweens = page;
    for (const Ref<TweenAnimation>& t : tweens)
        t->PlayForward();
}

void restart(const TweenList& page) {
    const TweenList tweens = page;
    for (const Ref<TweenAnimation>& t : tweens)
        t->Restart();
}

} // namespace pagetweens
