/*
 * Keeps a tree of objects linked by handles and computes world poses from local ones on demand.
 * Pose writes store a local value and call touchPose, which raises the version of the whole
 * subtree; reads go through refreshWorldPose, which recomputes only when that version has moved.
 * Changes of name, tag, active flag or parent are stored first and then reported to Runtime, so it
 * finds the new state in place.
 */
#include "platform/SceneObject.h"

#include "platform/Runtime.h"

#include <glm/gtc/matrix_transform.hpp>

SceneObject::~SceneObject() = default;

void SceneObject::setName(std::string name) {
    if (name == name_) return;
    std::string old = std::move(name_);
    name_ = std::move(name);
    if (!removed_) Runtime::current().objectNameChanged(*this, old);
}

void SceneObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    if (!removed_) Runtime::current().objectTagChanged(*this, old);
}

void SceneObject::setActive(bool active) {
    if (active == activeSelf_ || removed_) return;
    activeSelf_ = active;
    Runtime::current().objectActiveChanged(*this);
}

// An index past the end gives an empty Ref, which find relies on for "#i" segments.
Ref<SceneObject> SceneObject::child(size_t index) const {
    if (index >= children_.size()) return {};
    return Ref<SceneObject>(children_[index]);
}

// A root gives 0 too, so 0 alone does not prove that there is a parent.
size_t SceneObject::siblingIndex() const {
    if (SceneObject* p = parent().get())
        for (size_t i = 0; i < p->children_.size(); ++i)
            if (p->children_[i] == id_) return i;
    return 0;
}

// The walk starts at the parent, so an object is not its own descendant; setParent tests that case
// separately.
bool SceneObject::isDescendantOf(const SceneObject& other) const {
    for (SceneObject* p = parent().get(); p; p = p->parent().get())
        if (p == &other) return true;
    return false;
}

void SceneObject::setParent(Ref<SceneObject> newParent, bool keepWorldPose) {
    SceneObject* np = newParent.get();
    if (np == parent().get() || removed_) return;
    // Checked before anything changes: a cycle would keep the parent walks and touchPose from ever
    // ending.
    if (np == this || (np && np->isDescendantOf(*this)))
        throw std::logic_error("an object cannot become its own descendant");
    // The world pose must be read while parent_ still names the old parent, since it is computed
    // through that link.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    HandleId old = parent_;
    if (SceneObject* op = parent().get()) std::erase(op->children_, id_);
    parent_ = np ? np->id_ : HandleId{};
    if (np) np->children_.push_back(id_);
    // setPose works out new local values against the new parent. Otherwise the local pose stays,
    // but the cached world pose was made under the old parent and must be made stale.
    if (keepWorldPose)
        setPose(wp, wr);
    else
        touchPose();
    Runtime::current().hierarchyChanged(*this, old);
}

// Looks at direct children only, and the first match in sibling order wins. Handles that no longer
// resolve are passed over.
Ref<SceneObject> SceneObject::findChild(std::string_view name) const {
    for (HandleId id : children_)
        if (SceneObject* c = ObjectTable::lookup(id.index, id.generation))
            if (c->name_ == name) return c->self();
    return {};
}

// Walks one segment at a time and gives an empty Ref at the first that leads nowhere. For
// "Panel/#2", the slash at 5 yields "Panel", then pos 6 yields "#2", the third child of Panel.
// Empty segments stay put, so "" is this object and "A//B" equals "A/B".
Ref<SceneObject> SceneObject::find(std::string_view path) const {
    const SceneObject* at = this;
    size_t pos = 0;
    while (at) {
        size_t slash = path.find('/', pos);
        std::string_view seg =
            path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        const SceneObject* next = nullptr;
        if (seg.empty() || seg == ".") {
            next = at;
        } else if (seg[0] == '#') {
            size_t i = 0;
            auto digits = seg.substr(1);
            if (digits.empty()) return {};
            for (char ch : digits) {
                if (ch < '0' || ch > '9') return {};
                i = i * 10 + static_cast<size_t>(ch - '0');
            }
            next = at->child(i).get();
        } else {
            next = at->findChild(seg).get();
        }
        at = next;
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    return at ? at->self() : Ref<SceneObject>();
}

std::string SceneObject::path() const {
    std::string p = name_;
    for (SceneObject* x = parent().get(); x; x = x->parent().get())
        p = x->name_ + "/" + p;
    return p;
}

// ---- transform ----

void SceneObject::touchPose() {
    ++poseVersion_;
    // Told is set before the call, so a watcher that calls watchPose(true) from inside it stays
    // armed. The version is already raised, so position() there is computed afresh.
    if (poseWatch_ == PoseWatch::Waiting && poseWatcher_) {
        poseWatch_ = PoseWatch::Told;
        poseWatcher_(*this);
    }
    for (HandleId id : children_)
        if (SceneObject* c = ObjectTable::lookup(id.index, id.generation)) c->touchPose();
}

void SceneObject::setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    touchPose();
}
void SceneObject::setLocalRotation(glm::quat q) {
    localRotation_ = glm::normalize(q);
    touchPose();
}

// Every change of a local pose or a parent bumps the version of the object and all below it
// (touchPose), so a cached world pose is good exactly while the version is the one it was made at.
void SceneObject::refreshWorldPose() const {
    // worldVersion_ starts at the largest uint64_t and poseVersion_ at 0, so the first query
    // always computes.
    if (worldVersion_ == poseVersion_) return;
    if (const SceneObject* p = parent().get()) {
        // The parent's cache must be current before it is used. With the parent at (1,0,0) turned
        // 90 degrees about y, a local (0,0,2) turns into (2,0,0) and ends at (3,0,0).
        p->refreshWorldPose();
        worldRotation_ = p->worldRotation_ * localRotation_;
        worldPosition_ = p->worldPosition_ + p->worldRotation_ * localPosition_;
    } else {
        worldRotation_ = localRotation_;
        worldPosition_ = localPosition_;
    }
    worldVersion_ = poseVersion_;
}

glm::vec3 SceneObject::position() const {
    refreshWorldPose();
    return worldPosition_;
}

glm::quat SceneObject::rotation() const {
    refreshWorldPose();
    return worldRotation_;
}

void SceneObject::setPosition(glm::vec3 p) {
    if (SceneObject* par = parent().get())
        localPosition_ = par->inverseTransformPoint(p);
    else
        localPosition_ = p;
    touchPose();
}

void SceneObject::setRotation(glm::quat q) {
    q = glm::normalize(q);
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // again keeps rounding from pulling the result off unit length.
    if (SceneObject* par = parent().get())
        localRotation_ = glm::normalize(glm::inverse(par->rotation()) * q);
    else
        localRotation_ = q;
    touchPose();
}

void SceneObject::setPose(glm::vec3 p, glm::quat q) {
    setRotation(q);
    setPosition(p);
}

glm::vec3 SceneObject::eulerAngles() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}
void SceneObject::setEulerAngles(glm::vec3 degrees) {
    setRotation(glm::quat(glm::radians(degrees)));
}
glm::vec3 SceneObject::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 SceneObject::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 SceneObject::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 SceneObject::transformPoint(glm::vec3 local) const {
    refreshWorldPose();
    return worldPosition_ + worldRotation_ * local;
}
glm::vec3 SceneObject::inverseTransformPoint(glm::vec3 world) const {
    return glm::inverse(rotation()) * (world - position());
}

// ---- components ----

Component* SceneObject::get(const ComponentTypeInfo& type) const {
    for (auto& c : components_)
        if (!c->removed_ && type.isInstance(c.get())) return c.get();
    return nullptr;
}

Component& SceneObject::add(const ComponentTypeInfo& type) {
    return Runtime::current().addComponent(*this, type);
}

// Detaching first keeps the object in place without a parent that may belong to the scene being
// left. The mark goes on the descendants present now; a child attached later is not covered by
// this call.
void SceneObject::keepAcrossLoads() {
    if (parent_) setParent({}, true);
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* x = stack.back();
        stack.pop_back();
        x->sceneId_ = kSurvivorScene;
        for (HandleId id : x->children_)
            if (SceneObject* c = ObjectTable::lookup(id.index, id.generation)) stack.push_back(c);
    }
}
