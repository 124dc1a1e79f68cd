// A line or block of text on the UI. Numbers reach it already formatted (NumberText), so the label
// only holds what it shows. Labels let clicks through to what is under them unless raycastTarget
// is set in the scene.
//
// Scene fields: text (""), fontSize (24), color (white), alignment ("center"; "left" or "right"
// keep the text against that side of the rect, as a name beside its picture wants),
// raycastTarget (false).
// Operation: SetText(string), for button bindings.
#pragma once
#include "platform/ui/UiElement.h"

#include <glm/vec4.hpp>
#include <string>

enum class TextAlign { Left, Center, Right };

class Label : public UiElement {
public:
    Label() { raycastTarget = false; }

    std::string text;
    int fontSize = 24;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlign alignment = TextAlign::Center;

    void setText(std::string t) { text = std::move(t); }

    static void describe(ComponentType<Label>& t);
};
