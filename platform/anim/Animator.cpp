/*
 * Each access searches the parameter list by exact name, and where a name occurs twice the first
 * entry wins.
 */
#include "platform/anim/Animator.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"

REGISTER_COMPONENT(Animator);

void Animator::describe(ComponentType<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("parameters", &Animator::parameters)
        .op("GetInteger", &Animator::GetInteger);
}

// The pointer leads into the vector's own storage, so use it before anything adds or removes
// parameters.
AnimatorParameter* Animator::find(const std::string& name) {
    for (AnimatorParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

bool Animator::hasParameter(const std::string& name) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) return true;
    return false;
}

void Animator::reportUnknown(const std::string& name) {
    // insert reports false for a name already in the set, so a caller that asks every frame logs
    // one line for this animator.
    if (!reported_.insert(name).second) return;
    Log::write("Animator on '" + object().path() + "' has no parameter \"" + name + "\"");
}

void Animator::SetInteger(const std::string& name, int value) {
    if (AnimatorParameter* p = find(name))
        p->value = value;
    else
        reportUnknown(name);
}

int Animator::GetInteger(const std::string& name) {
    if (AnimatorParameter* p = find(name)) return p->value;
    reportUnknown(name);
    return 0;
}
