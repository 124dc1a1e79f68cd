// The player's progress on disk for one run: the data directory, held locked so no second game
// writes into it, and the settings store in it.
#pragma once
#include "platform/store/DataDirectory.h"
#include "platform/store/SettingsStore.h"

#include <memory>
#include <optional>
#include <string>

struct ProgressFiles {
    // The lock is taken before the store opens and must outlive it, so it is declared first.
    std::unique_ptr<DataDirectoryLock> lock;
    std::unique_ptr<SettingsStore> store;

    // Opens the directory given (or the default one), creating it if missing. When it cannot be
    // used it has said why on stderr and returns nothing.
    static std::optional<ProgressFiles> open(const std::optional<std::string>& dataDir);
};
