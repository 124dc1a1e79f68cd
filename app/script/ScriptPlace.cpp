/*
 * Turns a parsed reference into one ScriptPlace by starting from its base and applying its steps
 * in order, each step taking the place reached so far and giving the next. evaluate drives this
 * through fieldStep, indexStep and objectStep; read, write and show then act on the result. A
 * place that means a field carries a bare address into live storage, so it has to be used before
 * anything can move or free that storage. The text carried along in each place is what the errors
 * quote.
 */
#include "app/script/ScriptPlace.h"

#include "app/script/ScriptError.h"
#include "app/script/ScriptRoles.h"
#include "app/script/ScriptValues.h"
#include "platform/FieldTypes.h"
#include "platform/Runtime.h"
#include "platform/ui/FieldWriteObserver.h"

namespace {

// Finds one child by name or by #number and throws instead of returning null, so callers may
// dereference the result. For a #number the error gives the child count: with 2 children, #5
// reports "has 2 children, so no child #5".
Ref<SceneObject> childOf(SceneObject& o, const std::string& seg, const std::string& sofar) {
    Ref<SceneObject> c = o.find(seg);
    if (!c) {
        if (seg[0] == '#')
            throw ScriptError("'" + sofar + "' has " + std::to_string(o.childCount()) +
                              " children, so no child " + seg);
        throw ScriptError("'" + sofar + "' has no child '" + seg + "'");
    }
    return c;
}

// Walks a path that findPath could not follow, to say where it stops leading anywhere.
[[noreturn]] void missingPath(Runtime& rt, const std::string& path) {
    // For "Canvas/Menu/Play" with no Menu, sofar starts as "Canvas", childOf looks for "Menu" and
    // throws "'Canvas' has no child 'Menu'". With no slash, substr takes the whole path and the
    // loop is skipped.
    size_t slash = path.find('/');
    std::string sofar = path.substr(0, slash);
    Ref<SceneObject> at = rt.findPath(sofar);
    if (!at) throw ScriptError("no object '" + sofar + "' at the scene root");
    while (slash != std::string::npos) {
        size_t next = path.find('/', slash + 1);
        std::string seg =
            path.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
        at = childOf(*at, seg, sofar);
        sofar += "/" + seg;
        slash = next;
    }
    // Reached when each segment could be found one at a time although the lookup of the whole path
    // failed. It also keeps the [[noreturn]] promise.
    throw ScriptError("no object '" + path + "'");
}

// Fills in the component's object as well, because objectStep reads p.object for component places
// too.
ScriptPlace componentPlace(Component& c, std::string text) {
    ScriptPlace p;
    p.kind = ScriptPlace::Kind::Component;
    p.component = Ref<Component>(&c);
    p.object = c.objectRef();
    p.text = std::move(text);
    return p;
}

ScriptPlace objectPlace(SceneObject& o, std::string text) {
    ScriptPlace p;
    p.kind = ScriptPlace::Kind::Object;
    p.object = o.self();
    p.text = std::move(text);
    return p;
}

// A reference field stands for what it refers to when the next step goes through it.
ScriptPlace through(const ScriptPlace& p) {
    // Anything but a reference field comes back unchanged, so callers can apply this without
    // testing the kind first.
    if (p.kind != ScriptPlace::Kind::Field) return p;
    if (p.type->kind == FieldKind::ObjectRef) {
        // An object reference is read straight from its storage. The component case below goes
        // through the type's own getter and a Value instead, so nothing here depends on how that
        // reference is stored.
        auto* r = static_cast<Ref<SceneObject>*>(p.address);
        SceneObject* o = r->get();
        // A step cannot go on from an empty reference. Throwing here means the places built below
        // always have a target.
        if (!o) throw ScriptError("'" + p.text + "' is empty (none)");
        return objectPlace(*o, p.text);
    }
    if (p.type->kind == FieldKind::ComponentRef) {
        Value v = p.type->get(p.address);
        Component* c = v.toComponent().get();
        if (!c) throw ScriptError("'" + p.text + "' is empty (none)");
        return componentPlace(*c, p.text);
    }
    return p;
}

// owner is the component to tell about a write and may be empty. ownerField is the name of that
// component's own field, which stays the same however deep the address lies inside it.
ScriptPlace fieldPlace(void* address, const FieldInfo& f, Ref<Component> owner, std::string ownerField,
                       std::string text) {
    ScriptPlace p;
    p.kind = ScriptPlace::Kind::Field;
    p.address = address;
    p.type = f.type;
    p.component = owner;
    p.ownerField = std::move(ownerField);
    p.text = std::move(text);
    return p;
}

std::string fieldList(const FieldTable& t) {
    std::string s;
    for (auto& f : t.fields)
        s += (s.empty() ? "" : ", ") + f.name;
    return s.empty() ? "none" : s;
}

// Takes one ".name" step. A reference field is followed first, so the name is looked up on its
// target and not on the reference itself.
ScriptPlace fieldStep(const ScriptPlace& at, const std::string& name, const std::string& text) {
    ScriptPlace p = through(at);
    switch (p.kind) {
    case ScriptPlace::Kind::Object: {
        const ObjectProperty* prop = findObjectProperty(name);
        if (!prop)
            throw ScriptError("'" + p.text + "' is an object, and objects have no field '" + name +
                              "' (they have " + objectPropertyNames() + ")");
        ScriptPlace q;
        q.kind = ScriptPlace::Kind::ObjectProperty;
        q.object = p.object;
        q.objectProperty = prop;
        q.text = text;
        return q;
    }
    case ScriptPlace::Kind::Component: {
        Component* c = p.component.get();
        if (!c) throw ScriptError("'" + p.text + "' is gone");
        // Declared fields are tried before the built-in component properties, so a field hides a
        // property of the same name. A static field belongs to no instance and gets an empty
        // owner, which means a write to it notifies no component.
        if (const FieldInfo* f = c->type().field(name))
            return fieldPlace(f->address(c), *f, f->isStatic ? Ref<Component>() : p.component, name, text);
        if (const ComponentProperty* prop = findComponentProperty(name)) {
            ScriptPlace q;
            q.kind = ScriptPlace::Kind::ComponentProperty;
            q.component = p.component;
            q.componentProperty = prop;
            q.text = text;
            return q;
        }
        throw ScriptError(c->type().name + " on '" + c->object().path() + "' has no field '" + name +
                          "' (its fields: " + fieldList(c->type()) + ")");
    }
    case ScriptPlace::Kind::Field:
        if (p.type->kind == FieldKind::Record) {
            const RecordInfo* r = p.type->record();
            const FieldInfo* f = r->field(name);
            if (!f)
                throw ScriptError("'" + p.text + "' has no field '" + name +
                                  "' (its fields: " + fieldList(*r) + ")");
            // The record's own storage is the base for its member's address. ownerField is passed
            // on unchanged: for items[0].count it is still "items".
            return fieldPlace(f->address(p.address), *f, p.component, p.ownerField, text);
        }
        if (p.type->kind == FieldKind::List && name == "size") {
            // The copy keeps the list's address and type, which read needs to ask for the size
            // when the place is used.
            ScriptPlace q = p;
            q.kind = ScriptPlace::Kind::ListSize;
            q.text = text;
            return q;
        }
        throw ScriptError("'" + p.text + "' is a " + p.type->name + " and has no field '" + name + "'");
    // Properties and list sizes end a reference; no field can follow them.
    default:
        throw ScriptError("'" + p.text + "' is a plain value and has no field '" + name + "'");
    }
}

// Takes one "[i]" step. With 3 entries, 0 to 2 are accepted and [3] throws. The copy keeps the
// owner and ownerField of the list, so writing an element notifies as a write to the list's field.
ScriptPlace indexStep(const ScriptPlace& p, size_t i, const std::string& text) {
    if (p.kind != ScriptPlace::Kind::Field || p.type->kind != FieldKind::List)
        throw ScriptError("'" + p.text + "' is not a list, so [" + std::to_string(i) + "] does not apply");
    size_t n = p.type->size(p.address);
    if (i >= n)
        throw ScriptError("'" + p.text + "' has " + std::to_string(n) + " entries, so no [" +
                          std::to_string(i) + "]");
    ScriptPlace q = p;
    q.address = p.type->at(p.address, i);
    q.type = p.type->element;
    q.text = text;
    return q;
}

// A component stands for the object it sits on, and a reference field for its target. If that
// object no longer exists, the same error is thrown as for a place that is no object.
SceneObject& objectStep(const ScriptPlace& at) {
    ScriptPlace p = through(at);
    if (p.kind == ScriptPlace::Kind::Object || p.kind == ScriptPlace::Kind::Component)
        if (SceneObject* o = p.object.get()) return *o;
    throw ScriptError("'" + p.text + "' is not an object");
}

} // namespace

ScriptPlace ScriptEvaluator::evaluate(const RefExpr& ref) const {
    ScriptPlace p;
    size_t first = 0;
    std::string text = ref.name;
    switch (ref.base) {
    case RefExpr::Base::Role:
        // A role is not a place by itself, so its first step is consumed here together with the
        // base, and the loop below starts at step 1.
        if (ref.steps.empty()) throw ScriptError(ref.name + " is a role; read one of its properties");
        {
            const RoleProperty* prop = ref.role->property(ref.steps[0].name);
            if (!prop) throw ScriptError(ref.name + " has no '" + ref.steps[0].name + "'");
            p.kind = ScriptPlace::Kind::RoleProperty;
            p.role = prop;
            p.text = ref.name + "." + prop->name;
            first = 1;
        }
        break;
    case RefExpr::Base::Type: {
        // A static field needs no instance: PlayManager.isCallBack reads before any PlayManager exists.
        if (!ref.index && !ref.steps.empty() && ref.steps[0].kind == RefStep::Kind::Field)
            if (const FieldInfo* f = ref.type->field(ref.steps[0].name); f && f->isStatic) {
                // The null instance is fine because the field is static. With an index, as in
                // Type[1].name, this shortcut is skipped and an instance must exist.
                p = fieldPlace(f->address(nullptr), *f, {}, f->name, ref.name + "." + f->name);
                first = 1;
                break;
            }
        std::vector<Component*> all = rt_.findAll(*ref.type);
        // Without an index the first active instance is taken. With 2 active, [2] throws "only 2
        // active". The index appears in the text only if the reference had one.
        size_t i = ref.index.value_or(0);
        if (i >= all.size()) {
            if (all.empty()) throw ScriptError("no active " + ref.type->name + " in the scene");
            throw ScriptError("only " + std::to_string(all.size()) + " active " + ref.type->name +
                              " in the scene, so no [" + std::to_string(i) + "]");
        }
        if (ref.index) text += "[" + std::to_string(i) + "]";
        p = componentPlace(*all[i], text);
        break;
    }
    case RefExpr::Base::Path: {
        Ref<SceneObject> o = rt_.findPath(ref.name);
        // The path is walked segment by segment only after the direct lookup failed, purely to
        // word the error.
        if (!o) missingPath(rt_, ref.name);
        p = objectPlace(*o, ref.name);
        break;
    }
    }
    for (size_t s = first; s < ref.steps.size(); ++s) {
        const RefStep& st = ref.steps[s];
        switch (st.kind) {
        case RefStep::Kind::Field:
            // Built from p.text before p is replaced, so each message shows the reference exactly
            // as far as it got.
            text = p.text + "." + st.name;
            p = fieldStep(p, st.name, text);
            break;
        case RefStep::Kind::Index:
            p = indexStep(p, st.index, p.text + "[" + std::to_string(st.index) + "]");
            break;
        case RefStep::Kind::Child: {
            SceneObject& o = objectStep(p);
            // The Ref returned by childOf lives until the end of this statement, long enough for
            // objectPlace to take its own.
            p = objectPlace(*childOf(o, st.name, p.text), p.text + "/" + st.name);
            break;
        }
        case RefStep::Kind::Component: {
            SceneObject& o = objectStep(p);
            Component* c = o.get(*st.type);
            if (!c) throw ScriptError("no " + st.type->name + " on '" + o.path() + "'");
            p = componentPlace(*c, p.text + ":" + st.name);
            break;
        }
        }
    }
    return p;
}

// Object and component places give their handle without checking that the target still exists; a
// property needs a live owner to be read and throws if it is gone.
Value ScriptEvaluator::read(const ScriptPlace& p) const {
    switch (p.kind) {
    case ScriptPlace::Kind::Object:
        return Value(p.object);
    case ScriptPlace::Kind::Component:
        return Value(p.component);
    case ScriptPlace::Kind::RoleProperty:
        return p.role->get();
    case ScriptPlace::Kind::ObjectProperty: {
        SceneObject* o = p.object.get();
        if (!o) throw ScriptError("'" + p.text + "': the object is gone");
        return p.objectProperty->get(*o);
    }
    case ScriptPlace::Kind::ComponentProperty: {
        Component* c = p.component.get();
        if (!c) throw ScriptError("'" + p.text + "': the component is gone");
        return p.componentProperty->get(*c);
    }
    case ScriptPlace::Kind::ListSize:
        return Value(static_cast<int64_t>(p.type->size(p.address)));
    case ScriptPlace::Kind::Field:
        // Types without a getter cannot become one Value. The message tells the script writer how
        // to narrow the reference to something that can.
        if (!p.type->get) {
            const char* what = p.type->kind == FieldKind::List
                                   ? "a list; compare its size or index it with [i]"
                               : p.type->kind == FieldKind::Record ? "a record; name one of its fields"
                                                                   : "not a plain value";
            throw ScriptError("'" + p.text + "' is " + what);
        }
        return p.type->get(p.address);
    }
    return {};
}

// A setter that rejects the value with std::invalid_argument is reported as a ScriptError naming
// the place, so callers need to handle one kind of error.
void ScriptEvaluator::write(const ScriptPlace& p, const Value& v) const {
    try {
        switch (p.kind) {
        case ScriptPlace::Kind::RoleProperty:
            if (!p.role->set) throw ScriptError("'" + p.text + "' can only be read");
            p.role->set(v);
            return;
        case ScriptPlace::Kind::ObjectProperty:
            if (!p.objectProperty->set) throw ScriptError("'" + p.text + "' can only be read");
            if (SceneObject* o = p.object.get()) p.objectProperty->set(*o, v);
            return;
        case ScriptPlace::Kind::ComponentProperty:
            if (Component* c = p.component.get()) p.componentProperty->set(*c, v);
            return;
        case ScriptPlace::Kind::Field:
            if (!p.type->set)
                throw ScriptError("'" + p.text + "' (" + p.type->name + ") cannot be set from a script");
            // The value is stored before the observer is called, so the observer sees the new one.
            // The cast gives null for an empty owner, as with static fields, and for components
            // that do not observe writes; both are simply not notified.
            p.type->set(p.address, v);
            if (auto* observer = dynamic_cast<FieldWriteObserver*>(p.component.get()))
                observer->afterFieldWrite(p.ownerField);
            return;
        default:
            throw ScriptError("'" + p.text + "' is not a field; name one of its fields to set");
        }
    } catch (const std::invalid_argument& e) {
        throw ScriptError("cannot set '" + p.text + "': " + e.what());
    }
}

namespace {
std::string showStorage(const TypeDesc& t, void* address, int depth) {
    // Tested before the depth limit, so a plain value is printed at whatever depth it is reached.
    if (t.get) return showValue(t.get(address));
    // The outermost container has depth 0, so four nested levels are spelled out and a fifth
    // becomes "...". This bounds the nesting, not the number of entries.
    if (depth > 3) return "...";
    if (t.kind == FieldKind::List) {
        std::string s = "[";
        size_t n = t.size(address);
        for (size_t i = 0; i < n; ++i)
            s += (i ? ", " : "") + showStorage(*t.element, t.at(address, i), depth + 1);
        return s + "]";
    }
    if (t.kind == FieldKind::Record) {
        std::string s = "{";
        const RecordInfo* r = t.record();
        for (size_t i = 0; i < r->fields.size(); ++i)
            s += (i ? ", " : "") + r->fields[i].name + ": " +
                 showStorage(*r->fields[i].type, r->fields[i].address(address), depth + 1);
        return s + "}";
    }
    if (t.kind == FieldKind::Binding) {
        auto* b = static_cast<OperationBinding*>(address);
        // A binding shows as its target and operation, followed by the argument if it has one.
        std::string s = showValue(Value(b->target)) + " " + b->operation;
        if (!b->argument.isNone()) s += " " + showValue(b->argument);
        return s;
    }
    return "?";
}
} // namespace

std::string ScriptEvaluator::show(const ScriptPlace& p) const {
    // Fields bypass read, which would throw for lists and records. Other kinds go through read and
    // share its errors.
    if (p.kind == ScriptPlace::Kind::Field) return showStorage(*p.type, p.address, 0);
    return showValue(read(p));
}

Ref<SceneObject> ScriptEvaluator::objectOf(const ScriptPlace& p) const {
    return objectStep(p).self();
}

// Never returns null. A reference field is followed to its target, but an object is not searched
// for a component: it throws.
Component* ScriptEvaluator::componentOf(const ScriptPlace& at) const {
    ScriptPlace p = through(at);
    if (p.kind == ScriptPlace::Kind::Component)
        if (Component* c = p.component.get()) return c;
    throw ScriptError("'" + p.text + "' is not a component");
}

// Looks only at the declared type of the storage, so an empty reference counts too. Object and
// component places give false, as write does not accept them.
bool ScriptEvaluator::holdsReference(const ScriptPlace& p) {
    return p.kind == ScriptPlace::Kind::Field &&
           (p.type->kind == FieldKind::ObjectRef || p.type->kind == FieldKind::ComponentRef);
}
