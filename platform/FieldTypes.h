// typeDesc<T>() for every type a designer field can have: numbers, bools, strings, vectors,
// pictures, prefabs, object and component references, bindings, lists and plain records.
#pragma once
#include "platform/ComponentRegistry.h"
#include "platform/OperationBinding.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fieldtypes {

std::string jsonKind(const nlohmann::json& j);
// Never returns, so code after a failed-kind test can rely on the value having the right kind.
[[noreturn]] void expected(const char* what, const nlohmann::json& j);
// Splits "path:Type" into the path and the type (which must be T or derived from it).
const ComponentTypeInfo* splitComponentPath(std::string_view text, std::string_view& path,
                                            const ComponentTypeInfo* declared);
// A null dst checks the binding without storing it.
void readBinding(OperationBinding* dst, const nlohmann::json& j, ReadContext& ctx);

// Starting point for types that copy by plain assignment. The caller still has to add read, and
// get and set where scripts may use the field. Both copy pointers must really point at a T, since
// the casts check nothing.
template <class T> TypeDesc scalar(FieldKind kind, const char* name) {
    TypeDesc d{};
    d.kind = kind;
    d.name = name;
    d.copy = [](void* dst, const void* src, const RemapTable&) {
        *static_cast<T*>(dst) = *static_cast<const T*>(src);
    };
    // Does nothing, but must be present: record and list walks call visitHandles on each field or
    // element without testing for it.
    d.visitHandles = [](const void*, const std::function<void(const void*, const std::string&)>&) {};
    return d;
}

// N must match the number of components in V, because the loop in read writes v[0] to v[N-1].
template <int N, class V> TypeDesc vector(const char* name, FieldKind kind) {
    TypeDesc d = scalar<V>(kind, name);
    d.read = [](void* dst, const nlohmann::json& j, ReadContext&) {
        // The length must match exactly: [1, 2] is refused for a vec3 and is not padded with a
        // zero.
        if (!j.is_array() || j.size() != N)
            expected(N == 2   ? "an array of 2 numbers"
                     : N == 3 ? "an array of 3 numbers"
                              : "an array of 4 numbers",
                     j);
        // Filled on the side, so a wrong kind in the last place does not leave the field half
        // changed.
        V v{};
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number()) expected("numbers in the array", j[i]);
            v[i] = j[i].get<float>();
        }
        if (dst) *static_cast<V*>(dst) = v;
    };
    d.get = [](const void* v) { return Value(*static_cast<const V*>(v)); };
    d.set = [](void* v, const Value& x) {
        // Only the same vector type is accepted; a vec2 is not widened to a vec3.
        if (!x.is<V>()) throw std::invalid_argument(std::string("expected a vector, got ") + x.kindName());
        *static_cast<V*>(v) = x.as<V>();
    };
    return d;
}

// Declared first so that the specialisations below can be written; the general body near the end
// treats any remaining type as a record.
template <class T> struct Traits;

template <> struct Traits<int> {
    static TypeDesc make() {
        TypeDesc d = scalar<int>(FieldKind::Int, "int");
        d.read = [](void* dst, const nlohmann::json& j, ReadContext&) {
            // Tests the JSON kind, not the value, so 2.0 is refused although it is whole.
            if (!j.is_number_integer()) expected("an integer", j);
            // Read as 64 bits first, so that 3000000000 reaches the range test and is refused
            // instead of wrapping to a negative int.
            auto v = j.get<int64_t>();
            if (v < INT32_MIN || v > INT32_MAX) expected("an integer in the 32-bit range", j);
            if (dst) *static_cast<int*>(dst) = static_cast<int>(v);
        };
        d.get = [](const void* v) { return Value(*static_cast<const int*>(v)); };
        d.set = [](void* v, const Value& x) { *static_cast<int*>(v) = static_cast<int>(x.toInt()); };
        return d;
    }
};
template <> struct Traits<float> {
    static TypeDesc make() {
        TypeDesc d = scalar<float>(FieldKind::Float, "float");
        d.read = [](void* dst, const nlohmann::json& j, ReadContext&) {
            // Whole numbers are welcome here: 3 in the data reads as 3.0f.
            if (!j.is_number()) expected("a number", j);
            if (dst) *static_cast<float*>(dst) = j.get<float>();
        };
        d.get = [](const void* v) { return Value(*static_cast<const float*>(v)); };
        d.set = [](void* v, const Value& x) { *static_cast<float*>(v) = static_cast<float>(x.toDouble()); };
        return d;
    }
};
template <> struct Traits<bool> {
    static TypeDesc make() {
        TypeDesc d = scalar<bool>(FieldKind::Bool, "bool");
        d.read = [](void* dst, const nlohmann::json& j, ReadContext&) {
            // Strict on purpose of kind: 0, 1 and "true" are all refused.
            if (!j.is_boolean()) expected("true or false", j);
            if (dst) *static_cast<bool*>(dst) = j.get<bool>();
        };
        d.get = [](const void* v) { return Value(*static_cast<const bool*>(v)); };
        d.set = [](void* v, const Value& x) { *static_cast<bool*>(v) = x.toBool(); };
        return d;
    }
};
template <> struct Traits<std::string> {
    static TypeDesc make() {
        TypeDesc d = scalar<std::string>(FieldKind::String, "string");
        d.read = [](void* dst, const nlohmann::json& j, ReadContext&) {
            if (!j.is_string()) expected("a string", j);
            if (dst) *static_cast<std::string*>(dst) = j.get<std::string>();
        };
        d.get = [](const void* v) { return Value(*static_cast<const std::string*>(v)); };
        d.set = [](void* v, const Value& x) { *static_cast<std::string*>(v) = x.toStringValue(); };
        return d;
    }
};
template <> struct Traits<glm::vec2> {
    static TypeDesc make() { return vector<2, glm::vec2>("vec2", FieldKind::Vec2); }
};
template <> struct Traits<glm::vec3> {
    static TypeDesc make() { return vector<3, glm::vec3>("vec3", FieldKind::Vec3); }
};
template <> struct Traits<glm::vec4> {
    static TypeDesc make() { return vector<4, glm::vec4>("vec4", FieldKind::Vec4); }
};
template <> struct Traits<Picture> {
    static TypeDesc make() {
        TypeDesc d = scalar<Picture>(FieldKind::Picture, "Picture");
        d.read = [](void* dst, const nlohmann::json& j, ReadContext& ctx) {
            // An explicit null clears the picture, whereas leaving the key out of a record keeps
            // the present one.
            if (j.is_null()) {
                if (dst) *static_cast<Picture*>(dst) = {};
                return;
            }
            if (!j.is_string()) expected("a picture name", j);
            // Runs before the dst test, so a check-only read also examines the name.
            ctx.checkPicture(j.get<std::string>());
            if (dst) *static_cast<Picture*>(dst) = Picture{j.get<std::string>()};
        };
        // A picture crosses to scripts as its bare name, and set builds it back from such a name.
        d.get = [](const void* v) { return Value(static_cast<const Picture*>(v)->name); };
        d.set = [](void* v, const Value& x) { *static_cast<Picture*>(v) = Picture{x.toStringValue()}; };
        return d;
    }
};
// There is no set, so a script cannot assign this field through its descriptor. The copy made by
// scalar() assigns the whole value, so a scene template keeps referring to the same object and is
// not looked up in the remap table.
template <> struct Traits<Prefab> {
    static TypeDesc make() {
        TypeDesc d = scalar<Prefab>(FieldKind::Prefab, "Prefab");
        d.read = [](void* dst, const nlohmann::json& j, ReadContext& ctx) {
            if (j.is_null()) {
                if (dst) *static_cast<Prefab*>(dst) = {};
                return;
            }
            if (!j.is_string()) expected("a prefab name", j);
            const std::string name = j.get<std::string>();
            // "scene:Props/Crate" loses its 6-character prefix and resolves the object
            // "Props/Crate", while the stored name keeps the prefix. Any other name goes to
            // resolvePrefab.
            Prefab p =
                name.starts_with(Prefab::kScenePrefix)
                    ? Prefab(name,
                             ctx.resolveObject(std::string_view(name).substr(Prefab::kScenePrefix.size())))
                    : ctx.resolvePrefab(name);
            if (dst) *static_cast<Prefab*>(dst) = std::move(p);
        };
        d.get = [](const void* v) { return Value(static_cast<const Prefab*>(v)->name()); };
        return d;
    }
};
// Does not start from scalar(), because a plain assignment would leave a copied link pointing at
// the original's object.
template <> struct Traits<Ref<SceneObject>> {
    static TypeDesc make() {
        TypeDesc d{};
        d.kind = FieldKind::ObjectRef;
        d.name = "Ref<SceneObject>";
        d.read = [](void* dst, const nlohmann::json& j, ReadContext& ctx) {
            // Starts empty, so null in the data clears the link.
            Ref<SceneObject> r;
            if (!j.is_null()) {
                if (!j.is_string()) expected("an object path", j);
                r = ctx.resolveObject(j.get<std::string>());
            }
            if (dst) *static_cast<Ref<SceneObject>*>(dst) = r;
        };
        // Goes by id, so the table can put a copied object in place of the original.
        d.copy = [](void* dst, const void* src, const RemapTable& m) {
            *static_cast<Ref<SceneObject>*>(dst) =
                Ref<SceneObject>(m.object(static_cast<const Ref<SceneObject>*>(src)->id()));
        };
        d.get = [](const void* v) { return Value(*static_cast<const Ref<SceneObject>*>(v)); };
        d.set = [](void* v, const Value& x) { *static_cast<Ref<SceneObject>*>(v) = x.toObject(); };
        // Passes the address of the link itself, not of its target: an empty link has no target,
        // yet must still be found by where it sits. The suffix is empty because the enclosing
        // record or list adds the names.
        d.visitHandles = [](const void* v, const std::function<void(const void*, const std::string&)>& f) {
            f(v, "");
        };
        return d;
    }
};
// Covers links to any component class; Ref<SceneObject> has its own full specialisation above,
// which wins over this one.
template <class C> struct Traits<Ref<C>> {
    static TypeDesc make() {
        TypeDesc d{};
        d.kind = FieldKind::ComponentRef;
        d.name = "Ref<component>";
        // Kept as a function because descriptors may be built while components are still
        // registering themselves, when C may not be in the registry yet. For Ref<Component> it
        // stays unset, meaning no particular type is demanded.
        if constexpr (!std::is_same_v<C, Component>) d.componentType = [] { return componentTypeOf<C>(); };
        d.read = [](void* dst, const nlohmann::json& j, ReadContext& ctx) {
            Ref<C> r;
            if (!j.is_null()) {
                if (!j.is_string()) expected("a component path (\"Path/To/Object\" or \"Path:Type\")", j);
                const ComponentTypeInfo* declared = nullptr;
                if constexpr (!std::is_same_v<C, Component>) declared = componentTypeOf<C>();
                // Must outlive path, which views into it. "Door/Panel:Lever" gives path
                // "Door/Panel" and type Lever, which has to be C or derive from it.
                std::string text = j.get<std::string>();
                std::string_view path;
                const ComponentTypeInfo* type = splitComponentPath(text, path, declared);
                Ref<Component> c = ctx.resolveComponent(path, type);
                r = c.template as<C>();
                // Tells a wrong type from an empty result: only a component that was found but
                // fails the cast is an error.
                if (c && !r) throw DataError("the component at \"" + text + "\" is not of the field's type");
            }
            if (dst) *static_cast<Ref<C>*>(dst) = r;
        };
        d.copy = [](void* dst, const void* src, const RemapTable& m) {
            *static_cast<Ref<C>*>(dst) = Ref<C>(m.component(static_cast<const Ref<C>*>(src)->id()));
        };
        // Built from the id, so the link becomes a general component reference without converting
        // a C pointer.
        d.get = [](const void* v) { return Value(Ref<Component>(static_cast<const Ref<C>*>(v)->id())); };
        d.set = [](void* v, const Value& x) {
            Ref<Component> c = x.toComponent();
            Ref<C> r = c.template as<C>();
            // An empty reference passes and clears the field. A component of another type is
            // refused before the field is touched, with the exception type that setters use in
            // place of DataError.
            if (c && !r) throw std::invalid_argument("the component is not of the field's type");
            *static_cast<Ref<C>*>(v) = r;
        };
        d.visitHandles = [](const void* v, const std::function<void(const void*, const std::string&)>& f) {
            f(v, "");
        };
        return d;
    }
};
// Has neither get nor set, so a binding comes from data or from a copy, not from a script value.
template <> struct Traits<OperationBinding> {
    static TypeDesc make() {
        TypeDesc d{};
        d.kind = FieldKind::Binding;
        d.name = "OperationBinding";
        d.read = [](void* dst, const nlohmann::json& j, ReadContext& ctx) {
            readBinding(static_cast<OperationBinding*>(dst), j, ctx);
        };
        d.copy = [](void* dst, const void* src, const RemapTable& m) {
            auto& out = *static_cast<OperationBinding*>(dst);
            // The assignment brings the operation name and argument along; the lines after it then
            // look up the target, and an object argument, in the remap table.
            out = *static_cast<const OperationBinding*>(src);
            out.target = Ref<Component>(m.component(out.target.id()));
            if (out.argument.is<Ref<SceneObject>>())
                out.argument = Value(Ref<SceneObject>(m.object(out.argument.as<Ref<SceneObject>>().id())));
        };
        d.visitHandles = [](const void* v, const std::function<void(const void*, const std::string&)>& f) {
            // Only the target is reported, so a walk over handles does not show an object held in
            // the argument.
            f(&static_cast<const OperationBinding*>(v)->target, ".target");
        };
        return d;
    }
};
// Each step is passed on to the descriptor of E, so lists can nest: a list of int lists is named
// "list<list<int>>". E cannot be bool, since std::vector<bool> has no elements whose address can
// be taken.
template <class E> struct Traits<std::vector<E>> {
    static TypeDesc make() {
        TypeDesc d{};
        d.kind = FieldKind::List;
        d.element = &typeDesc<E>();
        d.name = "list<" + d.element->name + ">";
        d.read = [](void* dst, const nlohmann::json& j, ReadContext& ctx) {
            if (!j.is_array()) expected("a list", j);
            // A check-only read makes no elements, so the loop must pass null and not &out[i],
            // which would lie outside the empty vector.
            std::vector<E> out(dst ? j.size() : 0);
            for (size_t i = 0; i < j.size(); ++i) {
                try {
                    typeDesc<E>().read(dst ? &out[i] : nullptr, j[i], ctx);
                } catch (const DataError& e) {
                    // Adds the index counted from 0, so a fault in the third entry starts with
                    // "[2]: ".
                    throw DataError("[" + std::to_string(i) + "]: " + e.what());
                }
            }
            // Replaces the whole list, and only after each entry has been read; old entries are
            // not merged with new ones.
            if (dst) *static_cast<std::vector<E>*>(dst) = std::move(out);
        };
        d.copy = [](void* dst, const void* src, const RemapTable& m) {
            auto& s = *static_cast<const std::vector<E>*>(src);
            auto& o = *static_cast<std::vector<E>*>(dst);
            // Sized before the loop, so element addresses hold while copying. Entries already
            // there are kept by resize and then overwritten one by one.
            o.resize(s.size());
            for (size_t i = 0; i < s.size(); ++i)
                typeDesc<E>().copy(&o[i], &s[i], m);
        };
        // With at, lets code that does not know E walk the list.
        d.size = [](const void* v) { return static_cast<const std::vector<E>*>(v)->size(); };
        // Does no bounds test: i must be below size. The pointer is good only until the list
        // grows, shrinks or is replaced.
        d.at = [](void* v, size_t i) -> void* { return &(*static_cast<std::vector<E>*>(v))[i]; };
        // An empty list calls f for nothing. Otherwise the index goes in front of what the element
        // reports, so a binding in entry 2 gives "[2].target" and a plain link gives "[2]".
        d.visitHandles = [](const void* v, const std::function<void(const void*, const std::string&)>& f) {
            auto& s = *static_cast<const std::vector<E>*>(v);
            for (size_t i = 0; i < s.size(); ++i)
                typeDesc<E>().visitHandles(&s[i], [&](const void* a, const std::string& p) {
                    // Built with += : g++ 12 warns falsely (-Wrestrict) on the chained + form.
                    std::string at = "[";
                    at += std::to_string(i);
                    at += "]";
                    at += p;
                    f(a, at);
                });
        };
        return d;
    }
};

// These three work from the field table alone, so one compiled body serves every record type, and
// the template below only supplies the right RecordInfo.
void readRecord(const RecordInfo& info, void* dst, const nlohmann::json& j, ReadContext& ctx);
void copyRecord(const RecordInfo& info, void* dst, const void* src, const RemapTable& m);
void visitRecord(const RecordInfo& info, const void* v,
                 const std::function<void(const void*, const std::string&)>& f);

// Plain records: any type with `static void describe(RecordType<R>&)`.
template <class R> struct Traits {
    static TypeDesc make() {
        // Any type without a specialisation above lands here, so an unsupported field type stops
        // the build with this list of choices.
        static_assert(
            requires(RecordType<R> & b) { R::describe(b); },
            "a field type must be a number, bool, string, vector, Picture, Prefab, Ref, "
            "OperationBinding, std::vector or a record with describe(RecordType<R>&)");
        TypeDesc d{};
        d.kind = FieldKind::Record;
        d.name = "record";
        // Asked for when called, not while make() runs. That lets a record hold a list of its own
        // type: describing it needs this descriptor, which must not in turn wait for the
        // unfinished description.
        d.record = [] { return recordInfo<R>(); };
        d.read = [](void* dst, const nlohmann::json& j, ReadContext& ctx) {
            readRecord(*recordInfo<R>(), dst, j, ctx);
        };
        d.copy = [](void* dst, const void* src, const RemapTable& m) {
            copyRecord(*recordInfo<R>(), dst, src, m);
        };
        d.visitHandles = [](const void* v, const std::function<void(const void*, const std::string&)>& f) {
            visitRecord(*recordInfo<R>(), v, f);
        };
        return d;
    }
};

} // namespace fieldtypes

// One descriptor per type, built on first use and kept until the program ends, so a FieldInfo can
// hold its address.
template <class T> const TypeDesc& typeDesc() {
    static const TypeDesc d = fieldtypes::Traits<T>::make();
    return d;
}

// The field's own type with Check run on every value read from data or set by a script. The value
// is read into a scratch copy first, so a value that fails leaves the field as it was.
template <class T, class Info, class Self>
template <class F, auto Check>
const TypeDesc& FieldTableBuilder<T, Info, Self>::checkedTypeDesc() {
    // Each pairing of F and Check has its own static, so two fields with different checks never
    // share a descriptor.
    static const TypeDesc d = [] {
        // Starts as a full copy, so kind, name, copying and handle walks stay those of F. Copying
        // an object therefore does not run Check again.
        TypeDesc c = typeDesc<F>();
        c.read = [](void* dst, const nlohmann::json& j, ReadContext& ctx) {
            // Starts from F's defaults, not from the field's present value: in a checked record,
            // keys left out of the data end up at their defaults. It also gives Check a real value
            // when dst is null.
            F v{};
            typeDesc<F>().read(&v, j, ctx);
            Check(static_cast<const F&>(v));
            if (dst) *static_cast<F*>(dst) = std::move(v);
        };
        // Types without a setter, such as Prefab, lists and records, stay without one.
        if (typeDesc<F>().set)
            c.set = [](void* dst, const Value& x) {
                F v{};
                typeDesc<F>().set(&v, x);
                try {
                    Check(static_cast<const F&>(v));
                } catch (const DataError& e) {
                    // Check speaks in DataError, but setters report a bad value as
                    // invalid_argument, so the message is carried over into that type.
                    throw std::invalid_argument(e.what());
                }
                *static_cast<F*>(dst) = std::move(v);
            };
        return c;
    }();
    return d;
}
