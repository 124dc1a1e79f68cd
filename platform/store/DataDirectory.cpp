#include "platform/store/DataDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one mean the same, as the XDG rules say.
std::optional<std::string> env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

std::optional<fs::path> homeDirectory() {
    if (auto home = env("HOME")) return fs::path(*home);
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buf(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return fs::path(found->pw_dir);
    return std::nullopt;
}

// The holder writes its process id into the lock file, so a refused game can say who holds it.
std::string holderOf(int fd) {
    char buf[32] = {};
    ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return {};
    std::string text(buf, static_cast<size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return {};
    return text;
}

} // namespace

fs::path resolveDataDirectory(const std::optional<fs::path>& option) {
    if (option && !option->empty()) return *option;
    if (auto dir = env("HAULAGE_DATA_DIR")) return fs::path(*dir);
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (auto xdg = env("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute())
        return fs::path(*xdg) / "haulage";
    if (auto home = homeDirectory()) return *home / ".local" / "share" / "haulage";
    throw std::runtime_error("cannot tell where to keep the game's data: set HAULAGE_DATA_DIR or HOME, "
                             "or pass a data directory");
}

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::acquire(const fs::path& dir, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        error = "cannot create the data directory " + dir.string() + ": " +
                (ec ? ec.message() : "something else is in its place");
        return nullptr;
    }
    const fs::path file = dir / "haulage.lock";
    // Close-on-exec, so a program the game starts (a browser) cannot keep the lock after the game is gone.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A read-only data directory still holds progress worth playing with (the store opens it
        // read-only); the directory itself takes the lock, so two such games still exclude each other.
        fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (fd < 0) {
        error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // flock belongs to the open file description: the kernel drops it when the process ends however it
    // ends, so a crashed game never leaves a stale lock behind.
    int rc;
    while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        int err = errno;
        if (err == EWOULDBLOCK) {
            std::string holder = holderOf(fd);
            error = "another Haulage" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                    " is already running on " + dir.string();
        } else {
            error = "cannot lock " + file.string() + ": " + std::strerror(err);
        }
        ::close(fd);
        return nullptr;
    }
    std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(dir, fd));
}

// The file itself stays: removing it would let a newcomer lock a fresh file while someone still holds
// the old, unlinked one.
DataDirectoryLock::~DataDirectoryLock() {
    ::close(fd_);
}
