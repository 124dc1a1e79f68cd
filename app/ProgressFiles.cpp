#include "app/ProgressFiles.h"

#include "platform/input/Actions.h"

#include <filesystem>
#include <iostream>

std::optional<ProgressFiles> ProgressFiles::open(const std::optional<std::string>& dataDir) {
    std::filesystem::path dir =
        resolveDataDirectory(dataDir ? std::optional<std::filesystem::path>(*dataDir) : std::nullopt);
    ProgressFiles files;
    try {
        std::filesystem::create_directories(dir);
        std::string lockError;
        files.lock = DataDirectoryLock::acquire(dir, lockError);
        if (!files.lock) {
            std::cerr << "haulage: " << lockError << "\n";
            return std::nullopt;
        }
        files.store = SettingsStore::open(dir);
        // A remap the player saved replaces the default bindings; one that cannot be read says
        // why in the log and is kept for them to mend.
        std::string bindingsError;
        Actions::usePlayerFile(dir / "bindings.txt", bindingsError);
    } catch (const std::exception& e) {
        std::cerr << "haulage: " << e.what() << "\n";
        return std::nullopt;
    }
    return files;
}
