// Feeds arbitrary bytes to the scene and prefab reader as a scene file beside the game's own data, so
// the prefabs it names resolve against the real ones. Any outcome but a scene or a DataError is a fault.
#include "platform/SceneLibrary.h"
#include "platform/TypeDesc.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

SceneLibrary& library() {
    static SceneLibrary lib(fs::path(HAULAGE_SOURCE_DIR) / "data");
    return lib;
}

const fs::path& inputFile() {
    static const fs::path file = [] {
        const char* shm = "/dev/shm";
        fs::path dir = fs::exists(shm) ? fs::path(shm) : fs::temp_directory_path();
        return dir / ("haulage-fuzz-scene-" + std::to_string(getpid()) + ".json");
    }();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(inputFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        library().readSceneFile(inputFile(), "Fuzzed");
    } catch (const DataError&) {
        // The reader's answer to bad data: a message, which is the point.
    }
    return 0;
}
