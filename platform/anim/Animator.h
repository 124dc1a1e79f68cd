// An animation controller: named integer parameters that choose which clip a figure plays (the
// passengers use "AnimeNum": 2 walking, 5 arrived, ...). Which clip each value plays is the front
// end's business; game logic only sets and reads the numbers.
//
// Scene fields: controller (name of the clip set, for the front end), parameters (list of
// {name, value}: the parameters the controller has and their starting values).
// Setting or reading a parameter the controller does not have logs a line once per name and
// changes nothing (reads give 0), so a misspelt name shows up instead of passing silently.
#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

#include <set>
#include <string>
#include <vector>

struct AnimatorParameter {
    std::string name;
    int value = 0;
    static void describe(RecordType<AnimatorParameter>& t) {
        t.field("name", &AnimatorParameter::name).field("value", &AnimatorParameter::value);
    }
};

class Animator : public Component {
public:
    std::string controller;
    std::vector<AnimatorParameter> parameters;

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name);
    bool hasParameter(const std::string& name) const;

    static void describe(ComponentType<Animator>& t);

private:
    AnimatorParameter* find(const std::string& name);
    void reportUnknown(const std::string& name);

    std::set<std::string> reported_;
};
