// Reads scene and prefab files into checked object trees. Every problem is a DataError whose
// message names the file, the object path, the component and the field.
#pragma once
#include "platform/Assets.h"
#include "platform/ObjectDesc.h"
#include "platform/TypeDesc.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A prefab name that is malformed or names no file. The file that placed it puts its own name and the
// object in front, so the message says where to look.
class UnknownPrefab : public DataError {
public:
    using DataError::DataError;
};

struct SceneListEntry {
    std::string name;
    std::filesystem::path file;
};

class SceneLibrary {
public:
    // dataRoot holds scenes/scenes.json, scenes/*.json, prefabs/*.json and pictures/.
    explicit SceneLibrary(std::filesystem::path dataRoot);

    const std::filesystem::path& dataRoot() const { return root_; }
    // The build list; read on first use. Throws DataError if the list file is bad.
    const std::vector<SceneListEntry>& sceneList();
    int buildIndexOf(std::string_view name);

    std::unique_ptr<SceneDesc> readScene(int buildIndex);
    std::unique_ptr<SceneDesc> readSceneFile(const std::filesystem::path& file, std::string name = {},
                                             int buildIndex = -1);
    // A template by name (data/prefabs/<name>.json), read once and shared. Thread-safe.
    Prefab prefab(const std::string& name);
    bool hasPicture(std::string_view name);

    // Whether name can be a prefab's: a path inside prefabs/ that stays there.
    static bool isPrefabName(std::string_view name);

private:
    friend class DescReader;
    friend class DescReadContext;
    std::shared_ptr<const ObjectDesc> loadPrefab(const std::string& name, std::vector<std::string>& stack);

    std::filesystem::path root_;
    std::recursive_mutex mutex_;
    std::optional<std::vector<SceneListEntry>> list_;
    std::map<std::string, std::shared_ptr<const ObjectDesc>> prefabs_;
    std::optional<std::set<std::string, std::less<>>> pictures_;
};

// Finds an object in a checked tree by path: from base's children, or from the scene's roots when
// base is null. "" and "." are base itself; "#i" is the i-th child. Throws DataError.
const ObjectDesc& resolveDescPath(const SceneDesc* scene, const ObjectDesc* base, std::string_view path);
