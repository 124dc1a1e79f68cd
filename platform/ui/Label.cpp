#include "platform/ui/Label.h"

REGISTER_COMPONENT(Label);

void Label::describe(ComponentType<Label>& t) {
    t.field("text", &Label::text).field("fontSize", &Label::fontSize).field("color", &Label::color);
    describeElement(t);
    t.op("SetText", &Label::setText);
}
