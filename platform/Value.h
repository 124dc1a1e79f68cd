// A dynamically typed value: what the script driver, host messages and button bindings pass to
// operations and read out of fields.
#pragma once
#include "platform/Ref.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <variant>

class Value {
public:
    using Storage = std::variant<std::monostate, int64_t, double, bool, std::string, glm::vec2, glm::vec3,
                                 glm::vec4, Ref<SceneObject>, Ref<Component>>;
    Value() = default;
    Value(int v) : v_(int64_t{v}) {}
    Value(int64_t v) : v_(v) {}
    Value(float v) : v_(double{v}) {}
    Value(double v) : v_(v) {}
    Value(bool v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(glm::vec2 v) : v_(v) {}
    Value(glm::vec3 v) : v_(v) {}
    Value(glm::vec4 v) : v_(v) {}
    Value(Ref<SceneObject> v) : v_(v) {}
    Value(Ref<Component> v) : v_(v) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(v_); }
    bool isNumber() const {
        return std::holds_alternative<int64_t>(v_) || std::holds_alternative<double>(v_);
    }
    template <class T> bool is() const { return std::holds_alternative<T>(v_); }
    template <class T> const T& as() const { return std::get<T>(v_); }
    const Storage& storage() const { return v_; }

    // Conversions used when a value meets a typed slot; they throw std::invalid_argument with a
    // message naming what was expected.
    int64_t toInt() const;
    double toDouble() const;
    bool toBool() const;
    std::string toStringValue() const;
    Ref<SceneObject> toObject() const;
    Ref<Component> toComponent() const;

    // Text for people: numbers in the game's number text, references as object paths.
    std::string text() const;
    const char* kindName() const;

    // Typed equality and ordering for checks; numbers compare as numbers across int and float.
    bool equals(const Value& other) const;
    // -1, 0, 1; throws std::invalid_argument if the two cannot be ordered.
    int compare(const Value& other) const;

private:
    Storage v_;
};
