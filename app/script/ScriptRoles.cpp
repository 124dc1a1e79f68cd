/*
 * Tables of named getters and setters let scripts reach runtime state, scene objects and
 * components by text. Each lookup takes an exact, case-sensitive name, walks its table in order
 * and returns a pointer to the entry, or null when the name is unknown. The tables are built on
 * first use and sit in function statics that nothing here changes afterwards, so a parsed script
 * can keep the pointers. Setters first convert the Value to the type the platform call wants.
 */
#include "app/script/ScriptRoles.h"

#include "platform/Component.h"
#include "platform/GameClock.h"
#include "platform/LocalClock.h"
#include "platform/SceneLoader.h"
#include "platform/SceneObject.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/Screen.h"

#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

namespace {

// Takes a vector as it is and converts nothing: a number or a text throws std::invalid_argument,
// with the kind it got in the message. The setters for position, localPosition and eulerAngles run
// this before they touch the object, so a wrong value leaves it unchanged.
glm::vec3 toVec3(const Value& v) {
    if (!v.is<glm::vec3>())
        throw std::invalid_argument(std::string("expected a vector (x, y, z), got ") + v.kindName());
    return v.as<glm::vec3>();
}

std::vector<ScriptRole> makeRoles() {
    std::vector<ScriptRole> roles;
    // The lambdas capture nothing and ask the clock at each call, so a value is read afresh every
    // time. Empty braces in third place make an empty std::function, which must be tested before
    // it is called; only timeScale has a setter here, and it narrows the number to float.
    roles.push_back(
        {"GameClock",
         {
             {"timeScale", [] { return Value(GameClock::timeScale()); },
              [](const Value& v) { GameClock::setTimeScale(static_cast<float>(v.toDouble())); }},
             {"time", [] { return Value(GameClock::time()); }, {}},
             {"deltaTime", [] { return Value(GameClock::deltaTime()); }, {}},
             {"unscaledTime", [] { return Value(GameClock::unscaledTime()); }, {}},
             {"unscaledDeltaTime", [] { return Value(GameClock::unscaledDeltaTime()); }, {}},
             {"realtimeSinceStartup", [] { return Value(GameClock::realtimeSinceStartup()); }, {}},
             {"fixedDeltaTime", [] { return Value(GameClock::fixedDeltaTime()); }, {}},
             {"frameCount", [] { return Value(static_cast<int64_t>(GameClock::frameCount())); }, {}},
         }});
    roles.push_back({"SceneLoader",
                     {
                         {"activeSceneName", [] { return Value(SceneLoader::activeSceneName()); }, {}},
                         {"activeSceneIndex", [] { return Value(SceneLoader::activeSceneIndex()); }, {}},
                         {"sceneCount", [] { return Value(SceneLoader::sceneCount()); }, {}},
                         {"loading", [] { return Value(SceneLoader::loading()); }, {}},
                     }});
    // Screen::setSize takes both sides at once, so each setter passes the current value of the
    // other: writing width 1280 on an 800 by 600 screen calls setSize(1280, 600).
    roles.push_back(
        {"Screen",
         {
             {"width", [] { return Value(Screen::width()); },
              [](const Value& v) { Screen::setSize(static_cast<int>(v.toInt()), Screen::height()); }},
             {"height", [] { return Value(Screen::height()); },
              [](const Value& v) { Screen::setSize(Screen::width(), static_cast<int>(v.toInt())); }},
         }});
    roles.push_back({"ImmediateGui",
                     {
                         {"enabled", [] { return Value(ImmediateGui::enabled()); },
                          [](const Value& v) { ImmediateGui::setEnabled(v.toBool()); }},
                     }});
    // The time in now is formatted text, so scripts compare it as a string and not as a number.
    roles.push_back({"LocalClock",
                     {
                         {"now", [] { return Value(LocalClock::format(LocalClock::now())); }, {}},
                         {"frozen", [] { return Value(LocalClock::frozen()); }, {}},
                     }});
    return roles;
}

const std::vector<ObjectProperty>& objectProperties() {
    // These entries hold plain function pointers, so a lambda added here must not capture
    // anything.
    static const std::vector<ObjectProperty> props{
        {"name", [](SceneObject& o) { return Value(o.name()); },
         [](SceneObject& o, const Value& v) { o.setName(v.toStringValue()); }},
        {"tag", [](SceneObject& o) { return Value(o.tag()); },
         [](SceneObject& o, const Value& v) { o.setTag(v.toStringValue()); }},
        {"activeSelf", [](SceneObject& o) { return Value(o.activeSelf()); },
         [](SceneObject& o, const Value& v) { o.setActive(v.toBool()); }},
        {"activeInHierarchy", [](SceneObject& o) { return Value(o.activeInHierarchy()); }, nullptr},
        {"position", [](SceneObject& o) { return Value(o.position()); },
         [](SceneObject& o, const Value& v) { o.setPosition(toVec3(v)); }},
        {"localPosition", [](SceneObject& o) { return Value(o.localPosition()); },
         [](SceneObject& o, const Value& v) { o.setLocalPosition(toVec3(v)); }},
        {"eulerAngles", [](SceneObject& o) { return Value(o.eulerAngles()); },
         [](SceneObject& o, const Value& v) { o.setEulerAngles(toVec3(v)); }},
        {"childCount", [](SceneObject& o) { return Value(static_cast<int64_t>(o.childCount())); }, nullptr},
        {"path", [](SceneObject& o) { return Value(o.path()); }, nullptr},
    };
    return props;
}

} // namespace

const RoleProperty* ScriptRole::property(std::string_view n) const {
    for (auto& p : properties)
        if (p.name == n) return &p;
    return nullptr;
}

std::string ScriptRole::propertyNames() const {
    std::string s;
    // The separator goes in only once s has text, so Screen gives "width, height" with no comma at
    // either end.
    for (auto& p : properties)
        s += (s.empty() ? "" : ", ") + p.name;
    return s;
}

const ScriptRole* findScriptRole(std::string_view name) {
    static const std::vector<ScriptRole> roles = makeRoles();
    for (auto& r : roles)
        if (r.name == name) return &r;
    return nullptr;
}

const ObjectProperty* findObjectProperty(std::string_view name) {
    for (auto& p : objectProperties())
        if (p.name == name) return &p;
    return nullptr;
}

std::string objectPropertyNames() {
    std::string s;
    for (auto& p : objectProperties())
        s += (s.empty() ? "" : ", ") + p.name;
    return s;
}

const ComponentProperty* findComponentProperty(std::string_view name) {
    static const ComponentProperty enabled{"enabled", [](Component& c) { return Value(c.enabled()); },
                                           [](Component& c, const Value& v) { c.setEnabled(v.toBool()); }};
    return name == "enabled" ? &enabled : nullptr;
}
