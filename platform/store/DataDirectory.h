// Where the game keeps what it saves between runs, and the lock that keeps a second running game off the
// same directory (two games writing one store would each overwrite the other's progress).
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// The option if given, else $HAULAGE_DATA_DIR, else $XDG_DATA_HOME/haulage, else
// $HOME/.local/share/haulage. Throws std::runtime_error when none of them names a place.
std::filesystem::path resolveDataDirectory(const std::optional<std::filesystem::path>& option);

class DataDirectoryLock {
public:
    // Creates the directory if missing and locks dir/haulage.lock for as long as the result lives. On
    // refusal returns null and says why in `error`, naming the directory.
    static std::unique_ptr<DataDirectoryLock> acquire(const std::filesystem::path& dir, std::string& error);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    const std::filesystem::path& directory() const { return dir_; }

private:
    DataDirectoryLock(std::filesystem::path dir, int fd) : dir_(std::move(dir)), fd_(fd) {}

    std::filesystem::path dir_;
    int fd_;
};
