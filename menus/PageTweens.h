// What it means to bring a menu page in or take it out: a page is a list of tweens, one per element,
// and the element is the object the tween sits on. Shared by the page transitions.
#pragma once
#include "platform/tween/TweenAnimation.h"

#include <vector>

using TweenList = std::vector<Ref<TweenAnimation>>;

namespace pagetweens {

// The tween's element is activated if it is not active in the scene.
void showElement(const Ref<TweenAnimation>& tween);
void hideElement(const Ref<TweenAnimation>& tween);

// Each element shown if needed, then played forwards.
void bringIn(const TweenList& page);
// Each tween played backwards; elements stay as they are.
void takeOut(const TweenList& page);
// Each tween played forwards; elements stay as they are.
void playForward(const TweenList& page);
void restart(const TweenList& page);

} // namespace pagetweens
