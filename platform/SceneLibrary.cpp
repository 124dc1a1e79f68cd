// Reading scene and prefab files: JSON to checked object trees, prefab placements expanded,
// every field value checked against its registered type and every path resolved once.
#include "platform/SceneLibrary.h"

#include "platform/TextFile.h"

#include "platform/ComponentRegistry.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <unordered_map>

using nlohmann::json;
namespace fs = std::filesystem;

// Builds the slash-separated path from the root down by walking the parent links upward and
// prepending each name, so a child 'B' under root 'A' gives "A/B". The parent pointers must be
// valid by the time this is called, which is why the readers set them before reading children.
std::string ObjectDesc::path() const {
    std::string p = name;
    for (const ObjectDesc* x = parent; x; x = x->parent)
        p = x->name + "/" + p;
    return p;
}

// Walks a path one segment at a time, starting below base when there is one and from the scene's
// roots otherwise. The empty path and "." mean base itself, but only as the whole path: inside a
// longer path "." is looked up as an ordinary child name, and there is no way to step up to a
// parent. Every failure throws DataError, so the returned reference is always a real object.
const ObjectDesc& resolveDescPath(const SceneDesc* scene, const ObjectDesc* base, std::string_view path) {
    if (path.empty() || path == ".") {
        if (!base) throw DataError("an empty path names no object in a scene");
        return *base;
    }
    const ObjectDesc* at = base;
    // Holds the path reached so far and serves the error messages alone.
    std::string walked = base ? base->path() : "";
    size_t pos = 0;
    // The test is <= so that a trailing slash is still processed as an empty segment. For "A/" the
    // slash is at 1, pos becomes 2 and equals the size, so the segment "" is looked up under 'A'
    // and normally fails instead of being silently dropped.
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        std::string_view seg =
            path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        std::vector<const ObjectDesc*> candidates;
        if (at) {
            for (auto& c : at->children)
                candidates.push_back(c.get());
        } else if (scene) {
            for (auto& r : scene->roots)
                candidates.push_back(r.get());
        }
        const ObjectDesc* next = nullptr;
        // A segment starting with '#' picks a child by zero-based position, so "Car/#1" is the
        // second child of 'Car'. This is the way to reach siblings that share a name, and it means
        // that a name beginning with '#' cannot be matched by name.
        if (!seg.empty() && seg[0] == '#') {
            size_t i = 0;
            try {
                // std::stoul throws both for text without a leading number, such as a bare "#",
                // and for a number too large for its type; both end as a bad child index. "#-1"
                // does not throw but wraps to a huge value, which the range check below rejects.
                i = std::stoul(std::string(seg.substr(1)));
            } catch (...) {
                throw DataError("bad child index '" + std::string(seg) + "' in path \"" + std::string(path) +
                                "\"");
            }
            if (i >= candidates.size())
                throw DataError("path \"" + std::string(path) + "\": '" +
                                (walked.empty() ? "the scene" : walked) + "' has no child " +
                                std::string(seg));
            next = candidates[i];
        } else {
            // All candidates are counted instead of stopping at the first match, so that two
            // siblings with the same name are reported as ambiguous and the path never depends on
            // their order.
            int matches = 0;
            for (auto* c : candidates)
                if (c->name == seg) {
                    if (!next) next = c;
                    ++matches;
                }
            if (matches == 0)
                throw DataError("path \"" + std::string(path) + "\" leads nowhere: no '" + std::string(seg) +
                                "' under " + (walked.empty() ? "the scene root" : "'" + walked + "'"));
            if (matches > 1)
                throw DataError("path \"" + std::string(path) + "\" is ambiguous: " +
                                std::to_string(matches) + " objects named '" + std::string(seg) + "' under " +
                                (walked.empty() ? "the scene root" : "'" + walked + "'"));
        }
        at = next;
        walked = at->path();
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    return *at;
}

namespace {

// Being noreturn lets callers end a function or a catch block with this call and lets them use a
// checked value afterwards. An empty where drops its part of the message, giving "file: what".
[[noreturn]] void fail(const std::string& file, const std::string& where, const std::string& what) {
    throw DataError(file + ": " + (where.empty() ? "" : where + ": ") + what);
}

// Far beyond any tree a designer builds, and shallow enough that reading, copying and creating a tree
// never runs out of stack.
constexpr int kMaxTreeDepth = 128;
// The largest scene or prefab file read; the shipped driving scene is a few hundred kilobytes.
constexpr std::uintmax_t kMaxDataFileBytes = 64u << 20;

// Turns the failures handled here into DataErrors that begin with the file name. The size limit is
// handed to the read, so it applies before any parsing starts.
json readJsonFile(const fs::path& file) {
    std::string error;
    std::optional<std::string> text = readTextFile(file, kMaxDataFileBytes, error);
    if (!text) fail(file.string(), "", error);
    try {
        return json::parse(*text);
    } catch (const json::parse_error& e) {
        fail(file.string(), "", std::string("is not valid JSON: ") + e.what());
    } catch (const std::bad_alloc&) {
        fail(file.string(), "", "is too large to read into memory");
    }
}

// Counts the object itself and all its ancestors: null gives 0 and a root gives 1. Passing a
// parent therefore gives the number of levels already used above a new object.
int depthOf(const ObjectDesc* d) {
    int depth = 0;
    for (; d; d = d->parent)
        ++depth;
    return depth;
}

// Counts levels including the object itself, so one without children has height 1. Adding
// depthOf(parent) gives the depth of the deepest object once the tree hangs under that parent.
int heightOf(const ObjectDesc& d) {
    int height = 0;
    for (auto& c : d.children)
        height = std::max(height, heightOf(*c));
    return height + 1;
}

// Copies a whole tree and records in map which copy belongs to which source object. The copied
// field values still carry base pointers into the source tree, so remapBases must run on the
// result once the copy is complete.
std::unique_ptr<ObjectDesc> deepCopy(const ObjectDesc& src, ObjectDesc* parent,
                                     std::unordered_map<const ObjectDesc*, const ObjectDesc*>& map) {
    auto d = std::make_unique<ObjectDesc>();
    d->name = src.name;
    d->tag = src.tag;
    d->active = src.active;
    d->survivesLoads = src.survivesLoads;
    d->position = src.position;
    d->rotation = src.rotation;
    d->components = src.components;
    d->parent = parent;
    map[&src] = d.get();
    for (auto& c : src.children)
        d->children.push_back(deepCopy(*c, d.get(), map));
    return d;
}

// Second pass after deepCopy: moves each field's base from the prefab asset to the matching object
// in the copy. Without it, paths in a placed prefab would be resolved against the shared asset,
// missing overrides and children added to this placement. A base that is not in the map is left as
// it is, and a null base, meaning the scene's roots, is skipped.
void remapBases(ObjectDesc& d, const std::unordered_map<const ObjectDesc*, const ObjectDesc*>& map) {
    for (auto& c : d.components)
        for (auto& f : c.fields)
            if (f.base) {
                auto it = map.find(f.base);
                if (it != map.end()) f.base = it->second;
            }
    for (auto& c : d.children)
        remapBases(*c, map);
}

glm::vec3 readVec3(const json& j, const std::string& file, const std::string& where, const char* key) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        fail(file, where, std::string("'") + key + "' must be an array of 3 numbers");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

} // namespace

// Validates against the checked tree: paths must lead somewhere, components and operations exist.
class DescReadContext : public ReadContext {
public:
    DescReadContext(SceneLibrary& lib, const SceneDesc* scene, const ObjectDesc* base,
                    std::vector<std::string>& stack)
        : lib_(lib), scene_(scene), base_(base), stack_(stack) {}
    // Returns an empty reference because only descriptions exist at this stage. The result of the
    // call is whether resolveDescPath throws.
    Ref<SceneObject> resolveObject(std::string_view path) override {
        resolveDescPath(scene_, base_, path);
        return {};
    }
    // Accepts a component of the requested type or of one derived from it. The path is resolved
    // before the type is checked, so a wrong path is reported first.
    Ref<Component> resolveComponent(std::string_view path, const ComponentTypeInfo* type) override {
        const ObjectDesc& d = resolveDescPath(scene_, base_, path);
        if (!type) throw DataError("name the component type: \"" + std::string(path) + ":Type\"");
        for (auto& c : d.components)
            if (c.type->derivesFrom(*type)) return {};
        throw DataError("no " + type->name + " on '" + d.path() + "'");
    }
    // Takes the first component in list order that has the operation and, if a type is given,
    // derives from it. found receives that component's own type, which may be more derived than
    // the requested one, and is written only on success.
    Ref<Component> resolveOperationTarget(std::string_view path, const ComponentTypeInfo* type,
                                          std::string_view op, const ComponentTypeInfo** found) override {
        const ObjectDesc& d = resolveDescPath(scene_, base_, path);
        for (auto& c : d.components)
            if ((!type || c.type->derivesFrom(*type)) && c.type->operation(op)) {
                *found = c.type;
                return {};
            }
        throw DataError("no operation '" + std::string(op) + "' on " + (type ? type->name + " of " : "") +
                        "'" + d.path() + "'");
    }
    // Loads through the same stack as the surrounding read, so a prefab that refers back to itself
    // through a field value is caught as a cycle, just like one that places itself as a child.
    Prefab resolvePrefab(std::string_view name) override {
        std::string n(name);
        return Prefab(n, lib_.loadPrefab(n, stack_));
    }
    void checkPicture(std::string_view name) override {
        if (!lib_.hasPicture(name))
            throw DataError("no picture named '" + std::string(name) + "' in pictures/");
    }

private:
    SceneLibrary& lib_;
    const SceneDesc* scene_;
    const ObjectDesc* base_;
    std::vector<std::string>& stack_;
};

class DescReader {
public:
    // Keeps references to the library and the prefab stack, so both must outlive the reader. The
    // stack is shared with nested loads, which push and pop their names on it.
    DescReader(SceneLibrary& lib, std::string file, std::vector<std::string>& prefabStack)
        : lib_(lib), file_(std::move(file)), stack_(prefabStack) {}

    // base: the root of the file being read (null while reading a scene's roots).
    std::unique_ptr<ObjectDesc> readObject(const json& j, ObjectDesc* parent, const ObjectDesc* base,
                                           const std::string& where) {
        if (!j.is_object()) fail(file_, where, "an object must be a JSON object");
        static const std::set<std::string> keys{"name",      "tag",          "active",   "position",
                                                "rotation",  "components",   "children", "prefab",
                                                "overrides", "survivesLoads"};
        std::unique_ptr<ObjectDesc> d;
        std::string name = j.contains("name") ? str(j["name"], where, "name") : "";
        std::string here = where.empty() ? name : where + "/" + name;
        // A misspelt key is an error, so a typo cannot leave a default value in place unnoticed.
        for (auto& [k, v] : j.items())
            if (!keys.count(k)) fail(file_, "object '" + here + "'", "unknown key '" + k + "'");
        // The new object sits one level below parent, so a parent at level 128 can take no more
        // children, while one at level 127 still can.
        if (depthOf(parent) >= kMaxTreeDepth)
            fail(file_, "object '" + here + "'",
                 "objects are nested more than " + std::to_string(kMaxTreeDepth) + " levels deep");
        if (j.contains("prefab")) {
            std::string prefabName = str(j["prefab"], here, "prefab");
            std::shared_ptr<const ObjectDesc> asset;
            try {
                asset = lib_.loadPrefab(prefabName, stack_);
            } catch (const UnknownPrefab& e) {
                // The failure is reported against the file and object that ask for the prefab,
                // since an unknown prefab has no file of its own to point to.
                fail(file_, "object '" + here + "'", e.what());
            }
            // Checks the whole prefab before it is copied: under a parent at level 127 a single
            // object fits (127 + 1 = 128), but a prefab two levels high does not.
            if (depthOf(parent) + heightOf(*asset) > kMaxTreeDepth)
                fail(file_, "object '" + here + "'",
                     "placing prefab '" + prefabName + "' here nests objects more than " +
                         std::to_string(kMaxTreeDepth) + " levels deep");
            std::unordered_map<const ObjectDesc*, const ObjectDesc*> map;
            // The loaded asset is shared by all its placements, so each placement works on its own
            // copy and the edits below never touch the cached tree.
            d = deepCopy(*asset, parent, map);
            remapBases(*d, map);
            // A placement without a name takes the one of the prefab's root, and here is rebuilt
            // so that later messages show it.
            if (!j.contains("name")) name = d->name;
            here = where.empty() ? name : where + "/" + name;
        } else {
            d = std::make_unique<ObjectDesc>();
            d->parent = parent;
            if (!j.contains("name")) fail(file_, where, "an object needs a 'name'");
        }
        d->name = name;
        d->parent = parent;
        // Decides where paths in this object's values start. In a prefab file the root becomes the
        // base for itself and everything below it, so the prefab can be placed anywhere. In a
        // scene file base stays null throughout, and paths start at the scene's roots.
        const ObjectDesc* myBase = (isPrefabFile_ && !parent) ? d.get() : base;
        if (j.contains("tag")) d->tag = str(j["tag"], here, "tag");
        if (j.contains("active")) d->active = boolean(j["active"], here, "active");
        if (j.contains("survivesLoads"))
            d->survivesLoads = boolean(j["survivesLoads"], here, "survivesLoads");
        if (j.contains("position"))
            d->position = readVec3(j["position"], file_, "object '" + here + "'", "position");
        if (j.contains("rotation")) {
            glm::vec3 e = readVec3(j["rotation"], file_, "object '" + here + "'", "rotation");
            // The file gives Euler angles in degrees, and glm expects radians: [0, 90, 0] becomes
            // a quarter turn about Y, with w and y both about 0.707. A placement's rotation
            // replaces the prefab root's and is not combined with it.
            d->rotation = glm::quat(glm::radians(e));
        }
        // On a placement these components are added after those copied from the prefab. To change
        // an existing component, 'overrides' is used instead.
        if (j.contains("components")) {
            if (!j["components"].is_array())
                fail(file_, "object '" + here + "'", "'components' must be a list");
            for (auto& cj : j["components"])
                d->components.push_back(readComponent(cj, here, myBase));
        }
        // Runs after 'components' and before 'children', so an override can reach the prefab's own
        // objects and components added just above, but not children added by this placement. Those
        // are read as objects in their own right and set their fields directly.
        if (j.contains("overrides")) {
            if (!j.contains("prefab"))
                fail(file_, "object '" + here + "'", "'overrides' belong to a prefab placement");
            applyOverrides(*d, j["overrides"], here, myBase);
        }
        if (j.contains("children")) {
            if (!j["children"].is_array()) fail(file_, "object '" + here + "'", "'children' must be a list");
            for (auto& cj : j["children"])
                d->children.push_back(readObject(cj, d.get(), myBase, here));
        }
        return d;
    }

    // Must be set before readObject is called on a prefab's root, because it decides the base
    // stored with every field value read from the file.
    bool isPrefabFile_ = false;

private:
    std::string str(const json& j, const std::string& where, const char* key) {
        if (!j.is_string())
            fail(file_, where.empty() ? "" : "object '" + where + "'",
                 std::string("'") + key + "' must be a string");
        return j.get<std::string>();
    }
    bool boolean(const json& j, const std::string& where, const char* key) {
        if (!j.is_boolean())
            fail(file_, "object '" + where + "'", std::string("'") + key + "' must be true or false");
        return j.get<bool>();
    }

    ComponentDesc readComponent(const json& cj, const std::string& here, const ObjectDesc* base) {
        std::string where = "object '" + here + "'";
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            fail(file_, where, "a component needs a 'type' naming a registered component");
        for (auto& [k, v] : cj.items())
            if (k != "type" && k != "fields" && k != "enabled")
                fail(file_, where, "unknown key '" + k + "' in a component");
        std::string typeName = cj["type"].get<std::string>();
        ComponentDesc cd;
        // The type is needed before the fields can be read, since setFields looks up every key in
        // it.
        cd.type = ComponentRegistry::find(typeName);
        if (!cd.type) fail(file_, where + ", component '" + typeName + "'", "unknown component type");
        if (cj.contains("enabled")) {
            if (!cj["enabled"].is_boolean())
                fail(file_, where + ", component '" + typeName + "'", "'enabled' must be true or false");
            cd.enabled = cj["enabled"].get<bool>();
        }
        if (cj.contains("fields")) setFields(cd, cj["fields"], where, base);
        return cd;
    }

    // Stores raw JSON values with their field, base and file; checking them against the field's
    // type is left to validateTree. Serves both a component's own fields and overrides.
    void setFields(ComponentDesc& cd, const json& fields, const std::string& where, const ObjectDesc* base) {
        std::string at = where + ", component '" + cd.type->name + "'";
        if (!fields.is_object()) fail(file_, at, "'fields' must be a JSON object");
        for (auto& [k, v] : fields.items()) {
            const FieldInfo* f = cd.type->field(k);
            if (!f) fail(file_, at + ", field '" + k + "'", "unknown field");
            if (f->isStatic)
                fail(file_, at + ", field '" + k + "'", "a static field is not set from scene data");
            // Keeps one entry per field. An override replaces the whole entry, including base and
            // file, so its paths are resolved from the overriding file's base and errors name that
            // file, not the prefab's.
            auto existing =
                std::find_if(cd.fields.begin(), cd.fields.end(), [&](auto& x) { return x.field == f; });
            FieldValueDesc fv{f, v, base, file_};
            if (existing != cd.fields.end())
                *existing = fv;
            else
                cd.fields.push_back(fv);
        }
    }

    // Changes fields of components inside a freshly placed prefab copy. The target path starts at
    // the placed object, whereas paths within the new values start at base, which belongs to the
    // file that holds the override.
    void applyOverrides(ObjectDesc& placed, const json& overrides, const std::string& here,
                        const ObjectDesc* base) {
        std::string where = "object '" + here + "'";
        if (!overrides.is_object()) fail(file_, where, "'overrides' must map \"Child/Path:Type\" to fields");
        for (auto& [key, fields] : overrides.items()) {
            // Splits at the last colon, so "Door/Lock:Hinge" gives the path "Door/Lock" and the
            // type "Hinge". ":Hinge" gives an empty path, which means the placed object itself.
            auto colon = key.rfind(':');
            if (colon == std::string::npos)
                fail(file_, where, "override key '" + key + "' must be \"Child/Path:Type\"");
            std::string path = key.substr(0, colon), typeName = key.substr(colon + 1);
            const ObjectDesc* target = nullptr;
            try {
                target = &resolveDescPath(nullptr, &placed, path);
            } catch (const DataError& e) {
                fail(file_, where + ", override '" + key + "'", e.what());
            }
            // resolveDescPath returns a const object, but it was reached from placed, which is a
            // modifiable copy, so casting the const away is valid here.
            auto& comps = const_cast<ObjectDesc*>(target)->components;
            // The type name must match exactly, so naming a base type does not find a derived
            // component. With several components of one type on the object, the first is changed.
            auto it =
                std::find_if(comps.begin(), comps.end(), [&](auto& c) { return c.type->name == typeName; });
            if (it == comps.end())
                fail(file_, where + ", override '" + key + "'", "no component '" + typeName + "' there");
            setFields(*it, fields, "object '" + here + (path.empty() || path == "." ? "" : "/" + path) + "'",
                      base);
        }
    }

    SceneLibrary& lib_;
    std::string file_;
    std::vector<std::string>& stack_;
};

namespace {
// Checks every stored field value of a finished tree. It must run after the whole file is read, so
// that a path may lead to an object further down. Copied prefab values are checked again in each
// file that places them, because overrides may have changed them.
void validateTree(SceneLibrary& lib, const SceneDesc* scene, const ObjectDesc& d,
                  std::vector<std::string>& stack) {
    for (auto& cd : d.components)
        for (auto& fv : cd.fields) {
            // A context is made per value because neighbouring fields can have different bases,
            // for example a prefab's own value next to one overridden from a scene.
            DescReadContext ctx(lib, scene, fv.base, stack);
            try {
                fv.field->type->read(nullptr, fv.value, ctx);
            } catch (const DataError& e) {
                // Uses the file stored with the value, which for a copied prefab field is the
                // prefab's file even when a scene is being read.
                throw DataError(fv.file + ": object '" + d.path() + "', component '" + cd.type->name +
                                "', field '" + fv.field->name + "': " + e.what());
            }
        }
    for (auto& c : d.children)
        validateTree(lib, scene, *c, stack);
}
} // namespace

SceneLibrary::SceneLibrary(fs::path dataRoot) : root_(std::move(dataRoot)) {}

// Reads the list on first use and keeps it. The position of an entry is its build index, so the
// order in the file matters.
const std::vector<SceneListEntry>& SceneLibrary::sceneList() {
    std::lock_guard lock(mutex_);
    if (list_) return *list_;
    fs::path file = root_ / "scenes" / "scenes.json";
    json j = readJsonFile(file);
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        fail(file.string(), "",
             "must hold {\"scenes\": [{\"name\": ..., \"file\": ...}, ...]} in build order");
    std::vector<SceneListEntry> list;
    for (auto& e : j["scenes"]) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
            !e["file"].is_string())
            fail(file.string(), "", "each scene needs a 'name' and a 'file'");
        list.push_back({e["name"].get<std::string>(), root_ / "scenes" / e["file"].get<std::string>()});
    }
    // Stored only once every entry has been accepted, so after a failure the next call reads the
    // file again.
    list_ = std::move(list);
    return *list_;
}

// Returns -1 when no scene has the name. If a name is listed twice, the lower index is returned.
int SceneLibrary::buildIndexOf(std::string_view name) {
    const auto& list = sceneList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

std::unique_ptr<SceneDesc> SceneLibrary::readScene(int buildIndex) {
    const auto& list = sceneList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size()))
        throw DataError("no scene with build index " + std::to_string(buildIndex));
    return readSceneFile(list[static_cast<size_t>(buildIndex)].file,
                         list[static_cast<size_t>(buildIndex)].name, buildIndex);
}

// An empty name is replaced by the file name without its extension. The build index is stored as
// given and is not checked against the scene list.
std::unique_ptr<SceneDesc> SceneLibrary::readSceneFile(const fs::path& file, std::string name,
                                                       int buildIndex) {
    json j = readJsonFile(file);
    auto scene = std::make_unique<SceneDesc>();
    scene->file = file.string();
    scene->name = name.empty() ? file.stem().string() : std::move(name);
    scene->buildIndex = buildIndex;
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
        fail(scene->file, "", "a scene file holds {\"objects\": [...]}");
    for (auto& [k, v] : j.items())
        if (k != "objects") fail(scene->file, "", "unknown key '" + k + "'");
    // Starts empty, since no prefab is being loaded yet. Reading and validation share it, and both
    // may load prefabs.
    std::vector<std::string> stack;
    DescReader reader(*this, scene->file, stack);
    for (auto& oj : j["objects"])
        scene->roots.push_back(reader.readObject(oj, nullptr, nullptr, ""));
    // A separate loop after all roots are read, because a value under the first root may name an
    // object under the last.
    for (auto& r : scene->roots)
        validateTree(*this, scene.get(), *r, stack);
    return scene;
}

Prefab SceneLibrary::prefab(const std::string& name) {
    std::vector<std::string> stack;
    return Prefab(name, loadPrefab(name, stack));
}

// Prefabs may sit in folders ("world/Building"), but a name never leaves prefabs/: each piece is a
// plain file or folder name.
bool SceneLibrary::isPrefabName(std::string_view name) {
    // Splitting at '/' makes a leading, trailing or doubled slash produce an empty piece, so "/a",
    // "a/" and "a//b" are all refused.
    if (name.empty()) return false;
    size_t start = 0;
    while (true) {
        const size_t slash = name.find('/', start);
        const std::string_view seg = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        if (seg.empty() || seg == "." || seg == ".." || seg.find('\\') != std::string_view::npos)
            return false;
        // The cast keeps bytes above 0x7F, as in UTF-8 names, from being seen as negative and
        // refused as control characters where char is signed.
        if (std::any_of(seg.begin(), seg.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// Returns the cached prefab or reads, expands and validates it. Nested prefabs come back here on
// the same thread, through readObject or resolvePrefab, while the lock is still held, so mutex_
// has to be a recursive one.
std::shared_ptr<const ObjectDesc> SceneLibrary::loadPrefab(const std::string& name,
                                                           std::vector<std::string>& stack) {
    std::lock_guard lock(mutex_);
    auto it = prefabs_.find(name);
    if (it != prefabs_.end()) return it->second;
    fs::path file = root_ / "prefabs" / (name + ".json");
    // The stack holds the prefabs now being loaded, outermost first. These are not in the cache
    // yet, so a cycle always arrives at this test: with A and B on the stack, asking for A reports
    // "A -> B -> A".
    if (std::find(stack.begin(), stack.end(), name) != stack.end()) {
        std::string chain;
        for (auto& s : stack)
            chain += s + " -> ";
        throw DataError(file.string() + ": prefab '" + name + "' contains itself (" + chain + name + ")");
    }
    if (!isPrefabName(name))
        throw UnknownPrefab("bad prefab name '" + name + "' (a name under prefabs/, folders split by '/', no '..')");
    std::error_code ec;
    if (!fs::exists(file, ec)) throw UnknownPrefab("missing prefab '" + name + "' (no " + file.string() + ")");
    stack.push_back(name);
    json j = readJsonFile(file);
    DescReader reader(*this, file.string(), stack);
    reader.isPrefabFile_ = true;
    std::shared_ptr<ObjectDesc> root = reader.readObject(j, nullptr, nullptr, "");
    // There is no scene here, so paths in a prefab can only lead to objects within it. The name
    // stays on the stack during this step, so that field values referring to prefabs take part in
    // the cycle check.
    validateTree(*this, nullptr, *root, stack);
    stack.pop_back();
    // Cached only after validation, so a prefab that failed is never handed out. From here on the
    // tree is shared and must not be changed.
    prefabs_[name] = root;
    return root;
}

bool SceneLibrary::hasPicture(std::string_view name) {
    std::lock_guard lock(mutex_);
    // The folder is scanned once, and files added later are not seen. With the error_code form a
    // missing folder yields no entries, so every name is then unknown.
    if (!pictures_) {
        pictures_.emplace();
        std::error_code ec;
        for (auto& e : fs::recursive_directory_iterator(root_ / "pictures", ec)) {
            if (!e.is_regular_file()) continue;
            auto rel = fs::relative(e.path(), root_ / "pictures", ec);
            // Drops the extension but keeps the folder, so "ui/icon.png" is known as "ui/icon".
            // generic_string writes forward slashes on every platform, so names in data files
            // match everywhere.
            auto stem = rel.parent_path() / rel.stem();
            pictures_->insert(stem.generic_string());
        }
    }
    return pictures_->count(name) > 0;
}
