// Objects and components: creation, activation, enabling, removal and the lookup indexes.
#include "platform/Runtime.h"

#include "platform/Log.h"
#include "platform/SceneLibrary.h"

#include <algorithm>

namespace {
// Erases the first match and keeps the rest in order, which the sorted root and tag lists depend
// on. An id that is not in the list is ignored.
void eraseId(std::vector<HandleId>& v, HandleId id) {
    auto it = std::find(v.begin(), v.end(), id);
    if (it != v.end()) v.erase(it);
}
std::string defaultDataRoot() {
    return std::string(HAULAGE_SOURCE_DIR) + "/data";
}
} // namespace

// The destructor clears current_, so a new Runtime can follow an old one but never overlap it. The
// clock is reset so that each Runtime starts its own time.
Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
    if (current_) throw std::logic_error("only one Runtime may exist at a time");
    current_ = this;
    if (options_.dataRoot.empty()) options_.dataRoot = defaultDataRoot();
    library_ = std::make_unique<SceneLibrary>(options_.dataRoot);
    GameClock::reset();
}

Runtime::~Runtime() {
    // Everything goes, survivors too; callbacks still run so components can let go of what they hold.
    std::vector<HandleId> all = rootsInOrder_;
    // Works on the copy because removeObject erases from rootsInOrder_. The lookup skips a root
    // that an earlier root's callback has already removed.
    for (HandleId id : all)
        if (SceneObject* o = ObjectTable::lookup(id.index, id.generation)) removeObject(*o, true);
    for (auto& e : routines_)
        if (e.handle) e.handle.destroy();
    routines_.clear();
    if (asyncLoad_) asyncLoad_.reset();
    // Frees what the removals above put in the graveyards while systems_ still exists.
    collectGarbage();
    systems_.clear();
    // Cleared last, because callbacks run by the removals above may call Runtime::current().
    current_ = nullptr;
}

Runtime& Runtime::current() {
    if (!current_) throw std::logic_error("no Runtime exists");
    return *current_;
}

// ---------------------------------------------------------------- objects

SceneObject& Runtime::newObject(std::string name, SceneObject* parent, int sceneId) {
    // The unique_ptr keeps the object from leaking if one of the steps below throws. Ownership is
    // let go only once the object is linked and indexed.
    auto owned = std::unique_ptr<SceneObject>(new SceneObject());
    SceneObject& o = *owned;
    auto [index, generation] = ObjectTable::acquire(&o);
    o.id_ = {index, generation};
    o.name_ = std::move(name);
    // Objects and components draw from the same counter, so order_ grows with creation and is
    // never shared by two of them.
    o.order_ = nextOrder_++;
    // With a parent, the scene and the active state come from that parent and the sceneId argument
    // is ignored.
    if (parent) {
        o.parent_ = parent->id_;
        o.sceneId_ = parent->sceneId_;
        parent->children_.push_back(o.id_);
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        o.sceneId_ = sceneId;
        rootsInOrder_.push_back(o.id_);
        o.activeInHierarchy_ = true;
    }
    byName_[o.name_].push_back(o.id_);
    owned.release(); // the table owns it now; removeObject hands it to the graveyard
    return o;
}

// The parent's callbacks run only after the child is linked and indexed, so they can already find
// it.
Ref<SceneObject> Runtime::createObject(std::string name, Ref<SceneObject> parent) {
    SceneObject& o = newObject(std::move(name), parent.get(), activeSceneId_);
    if (SceneObject* p = parent.get()) sendChildrenChanged(*p);
    return o.self();
}

// Expects o.tag_ to hold the new tag already; oldTag says which list to leave. An empty tag is not
// indexed.
void Runtime::objectTagChanged(SceneObject& o, const std::string& oldTag) {
    if (!oldTag.empty()) {
        auto it = byTag_.find(oldTag);
        if (it != byTag_.end()) eraseId(it->second, o.id_);
    }
    if (!o.tag_.empty()) {
        auto& v = byTag_[o.tag_];
        // Keep creation order so "first with the tag" is the first in the scene.
        auto pos = std::lower_bound(v.begin(), v.end(), o.order_, [](HandleId id, uint64_t order) {
            SceneObject* x = ObjectTable::lookup(id.index, id.generation);
            return x && x->order_ < order;
        });
        v.insert(pos, o.id_);
    }
}

// The renamed object goes to the end of its new list whatever its age, so these lists are not in
// creation order and findByName has to compare order_ itself.
void Runtime::objectNameChanged(SceneObject& o, const std::string& oldName) {
    auto it = byName_.find(oldName);
    if (it != byName_.end()) eraseId(it->second, o.id_);
    byName_[o.name_].push_back(o.id_);
}

// Expects o.parent_ to hold the new parent already. A zero oldParent means that the object was a
// root until now.
void Runtime::hierarchyChanged(SceneObject& o, HandleId oldParent) {
    if (!oldParent) eraseId(rootsInOrder_, o.id_);
    if (!o.parent_) {
        // Back to the root: place it by creation order so root order stays scene order.
        auto pos = std::lower_bound(rootsInOrder_.begin(), rootsInOrder_.end(), o.order_,
                                    [](HandleId id, uint64_t order) {
                                        SceneObject* x = ObjectTable::lookup(id.index, id.generation);
                                        return x && x->order_ < order;
                                    });
        rootsInOrder_.insert(pos, o.id_);
    }
    SceneObject* np = o.parent().get();
    bool parentActive = np ? np->activeInHierarchy_ : true;
    // The whole subtree takes over the new parent's scene. An object moved to the root keeps the
    // scene it had.
    if (np) {
        std::vector<HandleId> stack{o.id_};
        while (!stack.empty()) {
            SceneObject* x = ObjectTable::lookup(stack.back().index, stack.back().generation);
            stack.pop_back();
            if (!x) continue;
            x->sceneId_ = np->sceneId_;
            stack.insert(stack.end(), x->children_.begin(), x->children_.end());
        }
    }
    // This test may let through a case where nothing changes, such as an object switched off by
    // itself under an active parent. objectActiveChanged works out the state again and returns at
    // once then.
    if (parentActive != o.activeInHierarchy_ || (o.activeSelf_ && parentActive) != o.activeInHierarchy_)
        objectActiveChanged(o);
    // Both parents hear of the move after links, scene ids and active flags are settled. An old
    // parent that is gone is skipped.
    if (SceneObject* p = ObjectTable::lookup(oldParent.index, oldParent.generation)) sendChildrenChanged(*p);
    if (np) sendChildrenChanged(*np);
}

// ---------------------------------------------------------------- activation

void Runtime::objectActiveChanged(SceneObject& o) {
    SceneObject* p = o.parent().get();
    bool now = o.activeSelf_ && (p ? p->activeInHierarchy_ : true);
    if (now == o.activeInHierarchy_) return;
    // Flags first for the whole subtree, then callbacks, so a callback sees a consistent hierarchy.
    std::vector<HandleId> changed;
    std::vector<HandleId> stack{o.id_};
    while (!stack.empty()) {
        HandleId id = stack.back();
        stack.pop_back();
        SceneObject* x = ObjectTable::lookup(id.index, id.generation);
        if (!x || x->removed_) continue;
        SceneObject* xp = x->parent().get();
        // A parent is taken off the stack before its children are pushed, so its flag is already
        // up to date here.
        bool v = x->activeSelf_ && (xp ? xp->activeInHierarchy_ : true);
        // An unchanged object ends the descent. If a parent goes inactive while its child is
        // already switched off by itself, that child reads false before and after, and nothing
        // below it can change either.
        if (v == x->activeInHierarchy_) continue;
        x->activeInHierarchy_ = v;
        changed.push_back(id);
        // Pushed in reverse so that the first child is popped first and callbacks run in hierarchy
        // order.
        for (auto it = x->children_.rbegin(); it != x->children_.rend(); ++it)
            stack.push_back(*it);
    }
    // Handles are looked up again because a callback for an earlier object may have removed a
    // later one.
    for (HandleId id : changed) {
        SceneObject* x = ObjectTable::lookup(id.index, id.generation);
        if (!x) continue;
        if (now)
            activate(*x);
        else
            deactivate(*x);
    }
}

void Runtime::activate(SceneObject& o) {
    // The size is read on each pass because onCreate or onEnable may add components. One that
    // addComponent has already enabled is met again here, and enabledCalled_ keeps it from a
    // second onEnable.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        // The active flag is tested for each component, since a callback of the one before may
        // have switched the object off.
        if (c.removed_ || !o.activeInHierarchy_) continue;
        if (!c.created_)
            createComponent(c);
        else if (c.enabled_)
            enableComponent(c);
    }
}

// Routines stop before onDisable runs. Turning off a single component goes through
// componentEnabledChanged, which does not call stopRoutinesOf.
void Runtime::deactivate(SceneObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.removed_) continue;
        stopRoutinesOf(c);
        disableComponent(c);
    }
}

// onCreate waits until the object is first active, and then runs even for a component that is not
// enabled. Later calls return at the created_ test.
void Runtime::createComponent(Component& c) {
    if (c.created_ || c.removed_ || !c.object_->activeInHierarchy_) return;
    // Set before the callback, so that a nested activation from inside onCreate cannot run it
    // again.
    c.created_ = true;
    guarded(c, "onCreate", [&] { c.onCreate(); });
    // Everything is tested again because onCreate may have removed or disabled the component, or
    // deactivated its object.
    if (!c.removed_ && c.enabled_ && c.object_->activeInHierarchy_) enableComponent(c);
}

// enabledCalled_ records that onEnable was called without a matching onDisable. It keeps the two
// strictly alternating, however many paths lead here.
void Runtime::enableComponent(Component& c) {
    if (c.enabledCalled_ || c.removed_) return;
    c.enabledCalled_ = true;
    // A component that has started before rejoins the passes directly; a new one must go through
    // the start queue first.
    if (c.started_)
        joinPasses(c);
    else
        queueStart(c);
    guarded(c, "onEnable", [&] { c.onEnable(); });
}

// A component that was never enabled gets no onDisable. The flag is cleared and the passes are
// left before the callback, so a nested call from onDisable returns at once.
void Runtime::disableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    leavePasses(c);
    guarded(c, "onDisable", [&] { c.onDisable(); });
}

void Runtime::componentEnabledChanged(Component& c) {
    // On an inactive object only the enabled_ flag matters for now; activate reads it when the
    // object becomes active.
    if (!c.object_->activeInHierarchy_ || c.removed_) return;
    if (c.enabled_) {
        // createComponent goes on to enable the component itself, so onCreate comes before the
        // first onEnable.
        if (!c.created_)
            createComponent(c);
        else
            enableComponent(c);
    } else {
        disableComponent(c);
    }
}

// ---------------------------------------------------------------- components

Component& Runtime::addComponent(SceneObject& o, const ComponentTypeInfo& type) {
    Component& c = attachComponent(o, type);
    createComponent(c);
    return c;
}

// Runs none of the component's callbacks. Until createComponent or activate reaches it, the
// component can be found and filled in but has not had onCreate.
Component& Runtime::attachComponent(SceneObject& o, const ComponentTypeInfo& type) {
    std::unique_ptr<Component> owned = type.factory();
    // The reference stays valid after the move below and when the vector grows, because the
    // component itself lives on the heap.
    Component& c = *owned;
    auto [index, generation] = ComponentTable::acquire(&c);
    c.id_ = {index, generation};
    c.object_ = &o;
    c.type_ = &type;
    c.order_ = nextOrder_++;
    o.components_.push_back(std::move(owned));
    // Keyed by the object's exact class, so a lookup in byType_ for a base type does not find
    // derived components.
    byType_[std::type_index(typeid(c))].push_back(c.id_);
    return c;
}

void Runtime::destroyComponent(Component& c) {
    if (c.removed_) return;
    removeComponentNow(c, true);
}

// removeObject passes notify as false because it has already run the callbacks for the whole
// subtree.
void Runtime::removeComponentNow(Component& c, bool notify) {
    if (c.removed_) return;
    if (notify) {
        disableComponent(c);
        // onDestroy is paired with onCreate: a component that was never created gets neither.
        if (c.created_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
    }
    c.removed_ = true;
    stopRoutinesOf(c);
    // The key packs the slot index into the high 32 bits and the generation into the low ones, as
    // firstUnlinkedReport does. Index 5 with generation 2 gives 5 * 2^32 + 2 = 21474836482.
    unlinkedReported_.erase((static_cast<uint64_t>(c.id_.index) << 32) | c.id_.generation);
    auto it = byType_.find(std::type_index(typeid(c)));
    if (it != byType_.end()) eraseId(it->second, c.id_);
    // Released after the callbacks, so handles to this component still resolve during its
    // onDisable and onDestroy.
    ComponentTable::release(c.id_.index);
    leavePasses(c);
    // The memory waits for a safe point: the caller may be this component's own callback.
    auto& list = c.object_->components_;
    for (auto i = list.begin(); i != list.end(); ++i)
        if (i->get() == &c) {
            graveyardComponents_.push_back(std::move(*i));
            // The erase invalidates i, so the loop must end here. Ownership has already moved to
            // the graveyard, which keeps c valid for the caller.
            list.erase(i);
            break;
        }
}

// ---------------------------------------------------------------- removal

void Runtime::destroyNow(Ref<SceneObject> object) {
    // Removal is complete when this returns: callbacks have run and handles to the subtree read as
    // empty. Only the memory is kept until collectGarbage.
    if (SceneObject* o = object.get()) removeObject(*o, true);
}

void Runtime::destroy(Ref<SceneObject> object) {
    SceneObject* o = object.get();
    if (!o || o->pendingRemoval_) return;
    // The whole subtree is marked but only its top is queued. A later destroy on a descendant then
    // returns early, because the removal of the top takes it along.
    std::vector<SceneObject*> stack{o};
    while (!stack.empty()) {
        SceneObject* x = stack.back();
        stack.pop_back();
        x->pendingRemoval_ = true;
        for (HandleId id : x->children_)
            if (SceneObject* c = ObjectTable::lookup(id.index, id.generation)) stack.push_back(c);
    }
    removeAtEndOfFrame_.push_back(o->id_);
}

void Runtime::destroy(Ref<SceneObject> object, double afterSeconds) {
    // A delay of zero or less means the end of the frame, not an immediate removal.
    if (afterSeconds <= 0.0) return destroy(object);
    // pendingRemoval_ is not set while the delay runs, so an earlier destroy can still take the
    // object. removeDue then finds a stale handle and drops the entry.
    if (object) delayedRemovals_.push_back({GameClock::time() + afterSeconds, object.id()});
}

// Works in phases over the whole subtree: mark, disable, destroy, unindex, unlink, release.
// Handles to the objects still resolve while callbacks run, and each onDisable comes before the
// first onDestroy.
void Runtime::removeObject(SceneObject& root, bool notify) {
    if (root.removed_) return;
    // Pre-order list of the subtree.
    std::vector<SceneObject*> all;
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* x = stack.back();
        stack.pop_back();
        if (x->removed_) continue;
        all.push_back(x);
        for (auto it = x->children_.rbegin(); it != x->children_.rend(); ++it)
            if (SceneObject* c = ObjectTable::lookup(it->index, it->generation)) stack.push_back(c);
    }
    // Marked before any callback, so a nested removal of the same object returns at the top and
    // sendToObject delivers nothing more to it.
    for (SceneObject* x : all)
        x->removed_ = true;
    if (notify) {
        for (SceneObject* x : all)
            for (size_t i = 0; i < x->components_.size(); ++i)
                disableComponent(*x->components_[i]);
        for (SceneObject* x : all)
            for (size_t i = 0; i < x->components_.size(); ++i) {
                Component& c = *x->components_[i];
                if (c.created_ && !c.removed_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
            }
    }
    HandleId parentId = root.parent_;
    for (SceneObject* x : all) {
        // Each call takes one component out of the list, so the loop ends when the list is empty.
        while (!x->components_.empty())
            removeComponentNow(*x->components_.back(), false);
        if (!x->tag_.empty()) {
            auto it = byTag_.find(x->tag_);
            if (it != byTag_.end()) eraseId(it->second, x->id_);
        }
        auto it = byName_.find(x->name_);
        if (it != byName_.end()) {
            eraseId(it->second, x->id_);
            // Empty name entries are dropped so that byName_ does not grow with every name ever
            // used.
            if (it->second.empty()) byName_.erase(it);
        }
    }
    // A root has a zero parent id, for which the lookup gives null, so it is taken out of the root
    // list instead.
    if (SceneObject* p = ObjectTable::lookup(parentId.index, parentId.generation)) {
        eraseId(p->children_, root.id_);
    } else {
        eraseId(rootsInOrder_, root.id_);
    }
    for (SceneObject* x : all) {
        ObjectTable::release(x->id_.index);
        // The graveyard takes back the ownership that newObject released. The object stays in
        // memory because a callback of its own may be further up the call stack.
        graveyardObjects_.emplace_back(x);
    }
    // The parent is looked up again and told last, when its child list no longer holds the removed
    // object.
    if (notify)
        if (SceneObject* p = ObjectTable::lookup(parentId.index, parentId.generation))
            sendChildrenChanged(*p);
}

void Runtime::removeDue() {
    // The list is taken out first, so objects that callbacks destroy during this loop are queued
    // for the next call and do not disturb the iteration.
    auto due = std::move(removeAtEndOfFrame_);
    removeAtEndOfFrame_.clear();
    for (HandleId id : due)
        if (SceneObject* o = ObjectTable::lookup(id.index, id.generation)) removeObject(*o, true);
    double now = GameClock::time();
    for (size_t i = 0; i < delayedRemovals_.size();) {
        // The small tolerance absorbs rounding in the summed clock: an entry due at 2.0 is removed
        // when the time reads 1.9999995.
        if (delayedRemovals_[i].at <= now + 1e-6) {
            HandleId id = delayedRemovals_[i].object;
            // Erased before the removal, because callbacks may add entries and move the vector's
            // storage. The index stays put, since the next entry has shifted into this place.
            delayedRemovals_.erase(delayedRemovals_.begin() + static_cast<std::ptrdiff_t>(i));
            if (SceneObject* o = ObjectTable::lookup(id.index, id.generation)) removeObject(*o, true);
        } else {
            ++i;
        }
    }
}

// Must run only when no callback of a removed object or component is on the stack. Components go
// first, while the objects that their object_ points to still exist.
void Runtime::collectGarbage() {
    graveyardComponents_.clear();
    graveyardObjects_.clear();
}

// ---------------------------------------------------------------- finding

Ref<SceneObject> Runtime::findWithTag(std::string_view tag) const {
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return {};
    // objectTagChanged keeps this list in creation order, so the first active entry is the oldest
    // active object with the tag.
    for (HandleId id : it->second)
        if (SceneObject* o = ObjectTable::lookup(id.index, id.generation))
            if (o->activeInHierarchy_) return o->self();
    return {};
}

// Returns handles in a list of its own, so the caller may remove or retag objects while going
// through it.
std::vector<Ref<SceneObject>> Runtime::findAllWithTag(std::string_view tag) const {
    std::vector<Ref<SceneObject>> out;
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return out;
    for (HandleId id : it->second)
        if (SceneObject* o = ObjectTable::lookup(id.index, id.generation))
            if (o->activeInHierarchy_) out.push_back(o->self());
    return out;
}

Ref<SceneObject> Runtime::findByName(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return {};
    const SceneObject* best = nullptr;
    // The lowest order_ wins, not the first entry. If object 12 takes this name after object 30
    // was created with it, it sits behind 30 in the list but is still the one returned.
    for (HandleId id : it->second)
        if (SceneObject* o = ObjectTable::lookup(id.index, id.generation))
            if (o->activeInHierarchy_ && (!best || o->order_ < best->order_)) best = o;
    return best ? best->self() : Ref<SceneObject>();
}

// Inactive roots are included. The copy lets the caller create or remove roots while iterating.
std::vector<Ref<SceneObject>> Runtime::roots() const {
    std::vector<Ref<SceneObject>> out;
    out.reserve(rootsInOrder_.size());
    for (HandleId id : rootsInOrder_)
        if (ObjectTable::lookup(id.index, id.generation)) out.emplace_back(id);
    return out;
}

// For "Depot/Gate/Lamp" the root must be named "Depot" and its find gets "Gate/Lamp". Roots may
// share a name, so the search goes on to the next one when the rest does not resolve. Active state
// is not tested on the roots.
Ref<SceneObject> Runtime::findPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (HandleId id : rootsInOrder_) {
        SceneObject* o = ObjectTable::lookup(id.index, id.generation);
        if (!o || o->name_ != first) continue;
        if (slash == std::string_view::npos) return o->self();
        if (auto r = o->find(path.substr(slash + 1))) return r;
    }
    return {};
}

Component* Runtime::find(const ComponentTypeInfo& type) const {
    auto it = byType_.find(type.type);
    if (it == byType_.end()) return nullptr;
    // Entries are in attachment order. Only the object's active state counts, so a disabled
    // component on an active object can be returned.
    for (HandleId id : it->second)
        if (Component* c = ComponentTable::lookup(id.index, id.generation))
            if (c->object_->activeInHierarchy_) return c;
    return nullptr;
}

std::vector<Component*> Runtime::findAll(const ComponentTypeInfo& type, bool includeInactive) const {
    std::vector<Component*> out;
    auto it = byType_.find(type.type);
    if (it == byType_.end()) return out;
    for (HandleId id : it->second)
        if (Component* c = ComponentTable::lookup(id.index, id.generation))
            if (includeInactive || c->object_->activeInHierarchy_) out.push_back(c);
    return out;
}

// ---------------------------------------------------------------- messages to objects

void Runtime::sendToObject(SceneObject& target, const char* name, const std::function<void(Component&)>& fn) {
    if (!target.activeInHierarchy_ || target.removed_) return;
    HandleId targetId = target.id_;
    // Indexes, not iterators: a callback may add or remove components.
    for (size_t i = 0; i < target.components_.size(); ++i) {
        Component& c = *target.components_[i];
        if (c.removed_ || !c.created_) continue;
        guarded(c, name, [&] { fn(c); });
        // Goes through the handle table because the callback may have removed or deactivated the
        // target, which ends delivery to its remaining components.
        SceneObject* still = ObjectTable::lookup(targetId.index, targetId.generation);
        if (!still || !still->activeInHierarchy_) return;
    }
}

void Runtime::sendTriggerEnter(SceneObject& t, SceneObject& other) {
    // Held as a handle because one component's callback may remove the other object. The next
    // dereference then throws inside guarded instead of passing on a removed object.
    Ref<SceneObject> o = other.self();
    sendToObject(t, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(*o); });
}
void Runtime::sendTriggerStay(SceneObject& t, SceneObject& other) {
    Ref<SceneObject> o = other.self();
    sendToObject(t, "onTriggerStay", [&](Component& c) { c.onTriggerStay(*o); });
}
void Runtime::sendTriggerExit(SceneObject& t, SceneObject& other) {
    Ref<SceneObject> o = other.self();
    sendToObject(t, "onTriggerExit", [&](Component& c) { c.onTriggerExit(*o); });
}
void Runtime::sendCollision(SceneObject& t, const Collision& collision) {
    sendToObject(t, "onCollision", [&](Component& c) { c.onCollision(collision); });
}
void Runtime::sendVisible(Component& c, bool visible) {
    // Goes to one component instead of the whole object, so it repeats the tests that sendToObject
    // makes.
    if (c.removed_ || !c.created_ || !c.object_->activeInHierarchy_) return;
    if (visible)
        guarded(c, "onVisible", [&] { c.onVisible(); });
    else
        guarded(c, "onInvisible", [&] { c.onInvisible(); });
}
void Runtime::sendChildrenChanged(SceneObject& parent) {
    sendToObject(parent, "onChildrenChanged", [](Component& c) { c.onChildrenChanged(); });
}

// Unlike sendToObject, this also reaches inactive objects and components that have not had
// onCreate. The result counts the components that were called, so 0 means that none offers the
// operation to this caller.
int Runtime::callOperation(SceneObject& object, std::string_view operation, const Value& argument,
                           bool hostCallableOnly) {
    int calls = 0;
    HandleId id = object.id_;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.removed_) continue;
        const OperationInfo* op = c.type_->operation(operation);
        if (!op || (hostCallableOnly && !op->hostCallable)) continue;
        // Counted before the call, so an operation that fails inside guarded still counts as
        // found.
        ++calls;
        guarded(c, op->name.c_str(), [&] { op->call(c, argument); });
        // Ends the loop when the operation has removed the object.
        if (!ObjectTable::lookup(id.index, id.generation)) break;
    }
    return calls;
}

// ---------------------------------------------------------------- errors at the callback boundary

std::string Runtime::fieldHolding(const Component& c, const void* handle) const {
    // Compares addresses, not values: two fields may hold equal empty handles, but only one of
    // them is the handle that was dereferenced. A local copy of a handle matches no field, and the
    // result is then empty.
    std::string found;
    for (const FieldInfo& f : c.type_->fields) {
        if (f.isStatic || !found.empty()) continue;
        const void* addr = f.address(const_cast<Component*>(&c));
        f.type->visitHandles(addr, [&](const void* h, const std::string& sub) {
            if (h == handle && found.empty()) found = f.name + sub;
        });
    }
    return found;
}

std::string Runtime::describeMissing(const Component& c, const void* handle) const {
    const std::string found = fieldHolding(c, handle);
    if (found.empty()) return "a reference held in code is empty";
    return "field '" + found + "' is empty";
}

// True only the first time this field is reported for this component. The generation in the key
// separates it from a later component in the same slot, and removeComponentNow drops the entry.
bool Runtime::firstUnlinkedReport(const Component& c, const std::string& field) {
    const uint64_t key = (static_cast<uint64_t>(c.id_.index) << 32) | c.id_.generation;
    return unlinkedReported_[key].insert(field).second;
}

// A line reads like "Lift on 'Crane' in onEnable: field 'cable' is empty", where the last part is
// the text from describeMissing.
void Runtime::logCallbackError(const Component& c, const char* callback, const std::string& what) const {
    Log::write(c.type_->name + " on '" + c.object_->path() + "' in " + callback + ": " + what);
}
