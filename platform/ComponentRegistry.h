// One registration per component type: its name, factory, execution order, designer fields, static
// fields and public operations. The scene loader, the script driver, host messages and button
// bindings all work from this table.
#pragma once
#include "platform/TypeDesc.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <typeindex>
#include <vector>

class Component;

struct FieldInfo {
    std::string name;
    const TypeDesc* type = nullptr;
    std::function<void*(void* owner)> address; // owner is ignored for static fields
    bool isStatic = false;
};

// The argument kinds an operation can take.
enum class ArgKind { None, Int, Float, Bool, String, Object, Component };

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    const ComponentTypeInfo* (*argComponentType)() = nullptr; // for ArgKind::Component
    bool returnsValue = false;
    // Whether the phone's host app may call it by message. Scene bindings and scripts may call any
    // operation; the host reaches only the few it is meant to answer, so a forged message cannot spend
    // gold or wipe progress.
    bool hostCallable = false;
    std::function<Value(Component& self, const Value& arg)> call;
};

struct FieldTable {
    std::vector<FieldInfo> fields;
    const FieldInfo* field(std::string_view name) const {
        for (auto& f : fields)
            if (f.name == name) return &f;
        return nullptr;
    }
};

struct RecordInfo : FieldTable {
    std::string name;
    std::type_index type = typeid(void);
};

// The callbacks the frame calls on every active and enabled component, in frame order.
enum class FramePass : uint8_t { PhysicsStep, Frame, LateFrame, Gui, Count };
constexpr uint8_t passBit(FramePass p) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(p));
}

struct ComponentTypeInfo : FieldTable {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> factory;
    int executionOrder = 0;
    // One bit per FramePass whose callback this type leaves to Component: learnt the first time the
    // base body runs, after which the type's components leave that pass's list.
    mutable uint8_t passesNotOverridden = 0;
    std::vector<OperationInfo> operations;
    std::function<bool(const Component*)> isInstance; // dynamic_cast test against this type
    // True if this type is `base` or derives from it.
    bool derivesFrom(const ComponentTypeInfo& base) const;
    const OperationInfo* operation(std::string_view op) const {
        for (auto& o : operations)
            if (o.name == op) return &o;
        return nullptr;
    }
};

class ComponentRegistry {
public:
    static const ComponentTypeInfo* find(std::string_view name);
    static const ComponentTypeInfo* find(std::type_index type);
    static std::vector<const ComponentTypeInfo*> all();
    static ComponentTypeInfo& add(std::unique_ptr<ComponentTypeInfo> info);

private:
    static std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>>& byName();
    static std::map<std::type_index, ComponentTypeInfo*>& byType();
};

template <class T> const ComponentTypeInfo* componentTypeOf() {
    return ComponentRegistry::find(std::type_index(typeid(T)));
}

// ---- argument and result conversion for operations ----
template <class A> struct OpArg;
template <> struct OpArg<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int from(const Value& v) { return static_cast<int>(v.toInt()); }
};
template <> struct OpArg<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float from(const Value& v) { return static_cast<float>(v.toDouble()); }
};
template <> struct OpArg<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool from(const Value& v) { return v.toBool(); }
};
template <> struct OpArg<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string from(const Value& v) { return v.toStringValue(); }
};
// A string the caller may leave out (a host message without its argument): none reads as nullopt.
template <> struct OpArg<std::optional<std::string>> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::optional<std::string> from(const Value& v) {
        if (v.isNone()) return std::nullopt;
        return v.toStringValue();
    }
};
template <> struct OpArg<Ref<SceneObject>> {
    static constexpr ArgKind kind = ArgKind::Object;
    static Ref<SceneObject> from(const Value& v) { return v.toObject(); }
};
template <class C> struct OpArg<Ref<C>> {
    static constexpr ArgKind kind = ArgKind::Component;
    static Ref<C> from(const Value& v) { return v.toComponent().template as<C>(); }
};

template <class R> Value opResult(R&& r) {
    if constexpr (std::is_same_v<std::decay_t<R>, float>)
        return Value(static_cast<double>(r));
    else
        return Value(std::forward<R>(r));
}

// Builder for a type's field table, shared by components and plain records.
template <class T, class Info, class Self> class FieldTableBuilder {
public:
    explicit FieldTableBuilder(Info& info) : info_(info) {}
    // Members inherited from a base class register on the derived type too.
    template <class F, class B>
    requires std::is_base_of_v<B, T> Self& field(std::string name, F B::*member) {
        info_.fields.push_back(
            FieldInfo{std::move(name), &typeDesc<F>(),
                      [member](void* o) -> void* { return &(static_cast<T*>(o)->*member); }, false});
        return static_cast<Self&>(*this);
    }
    // A field whose value must pass Check (a function taking const F& that throws DataError with a
    // message for a person) wherever it is read from data or set by a script, so a bad value stops
    // the load with the file, object, component and field named, like a value of the wrong kind.
    template <auto Check, class F, class B>
    requires std::is_base_of_v<B, T> Self& checkedField(std::string name, F B::*member) {
        field(std::move(name), member);
        info_.fields.back().type = &checkedTypeDesc<F, Check>();
        return static_cast<Self&>(*this);
    }
    template <class F> Self& staticField(std::string name, F* address) {
        info_.fields.push_back(
            FieldInfo{std::move(name), &typeDesc<F>(), [address](void*) -> void* { return address; }, true});
        return static_cast<Self&>(*this);
    }

protected:
    template <class F, auto Check> static const TypeDesc& checkedTypeDesc();

    Info& info_;
};

template <class T> class ComponentType : public FieldTableBuilder<T, ComponentTypeInfo, ComponentType<T>> {
public:
    using FieldTableBuilder<T, ComponentTypeInfo, ComponentType<T>>::FieldTableBuilder;
    // Lower runs earlier within every pass; the default is 0, ties keep scene order.
    ComponentType& order(int o) {
        this->info_.executionOrder = o;
        return *this;
    }
    // Marks the operation registered last as one the host app may call by message.
    ComponentType& host() {
        this->info_.operations.back().hostCallable = true;
        return *this;
    }
    template <class B, class R, class... A>
    requires std::is_base_of_v<B, T> ComponentType& op(std::string name, R (B::*m)(A...)) {
        return bindSig<R, A...>(name, m);
    }
    template <class B, class R, class... A>
    requires std::is_base_of_v<B, T> ComponentType& op(std::string name, R (B::*m)(A...) const) {
        return bindSig<R, A...>(name, m);
    }

private:
    template <class R, class... A, class M> ComponentType& bindSig(std::string& name, M m) {
        static_assert(sizeof...(A) <= 1, "operations take no argument or one");
        OperationInfo op;
        op.name = std::move(name);
        op.returnsValue = !std::is_void_v<R>;
        if constexpr (sizeof...(A) == 1) {
            using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
            op.arg = OpArg<Arg>::kind;
            if constexpr (OpArg<Arg>::kind == ArgKind::Component)
                op.argComponentType = [] { return componentTypeOf<typename Arg::Target>(); };
            op.call = [m](Component& self, const Value& v) -> Value {
                auto& t = static_cast<T&>(self);
                if constexpr (std::is_void_v<R>) {
                    (t.*m)(OpArg<Arg>::from(v));
                    return {};
                } else {
                    return opResult((t.*m)(OpArg<Arg>::from(v)));
                }
            };
        } else {
            op.call = [m](Component& self, const Value&) -> Value {
                auto& t = static_cast<T&>(self);
                if constexpr (std::is_void_v<R>) {
                    (t.*m)();
                    return {};
                } else {
                    return opResult((t.*m)());
                }
            };
        }
        this->info_.operations.push_back(std::move(op));
        return *this;
    }
};

template <class R> class RecordType : public FieldTableBuilder<R, RecordInfo, RecordType<R>> {
public:
    using FieldTableBuilder<R, RecordInfo, RecordType<R>>::FieldTableBuilder;
};

template <class R> const RecordInfo* recordInfo() {
    static const RecordInfo* info = [] {
        static RecordInfo ri;
        ri.type = typeid(R);
        RecordType<R> builder(ri);
        R::describe(builder);
        return &ri;
    }();
    return info;
}

// Registers T under name; T may have `static void describe(ComponentType<T>&)`.
template <class T> ComponentTypeInfo& registerComponent(std::string name) {
    auto info = std::make_unique<ComponentTypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    info->factory = [] { return std::unique_ptr<Component>(new T()); };
    info->isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    ComponentTypeInfo& ref = ComponentRegistry::add(std::move(info));
    if constexpr (requires(ComponentType<T> & b) { T::describe(b); }) {
        ComponentType<T> builder(ref);
        T::describe(builder);
    }
    return ref;
}

// In a component's .cpp: REGISTER_COMPONENT(TImerScript);
#define REGISTER_COMPONENT(T)                                                                                \
    [[maybe_unused]] static const ComponentTypeInfo& haulageRegistration_##T = registerComponent<T>(#T)
#include "platform/FieldTypes.h"
