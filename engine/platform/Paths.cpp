/*
 * Finds the app's per-user folders and the assets root, and replaces files in one step, so that a
 * reader sees the old content or the new but no mix. ConfigDir and DataDir take a base from
 * XdgBase, which falls back on Home, and AppFolder adds the app name and creates the folder when
 * it is not there. The app name and the assets root are statics that can be set at run time, each
 * under its own mutex.
 */
#include "engine/platform/Paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

std::mutex& NameMutex() {
    static std::mutex m;
    return m;
}

std::string& NameRef() {
    static std::string name = "shield-defence";
    return name;
}

std::mutex& AssetsMutex() {
    static std::mutex m;
    return m;
}

std::filesystem::path& AssetsRef() {
    static std::filesystem::path root = GAME_ASSETS_DIR;
    return root;
}

std::filesystem::path Home() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* result = nullptr;
    // getpwuid_r returns 0 with a null result when the user has no entry, hence both tests. pw_dir
    // points into buf and is copied into the returned path before buf goes away.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_dir) {
        return result->pw_dir;
    }
    return std::filesystem::current_path();
}

// $<var> when it is an absolute path (relative values are to be ignored), else ~/<fallback>.
std::filesystem::path XdgBase(const char* var, const char* fallback) {
    if (const char* v = std::getenv(var); v && *v) {
        std::filesystem::path p(v);
        if (p.is_absolute()) return p;
    }
    return Home() / fallback;
}

std::filesystem::path AppFolder(const std::filesystem::path& base) {
    std::filesystem::path dir = base / Paths::AppName();
    std::error_code ec;
    // Only a folder created here gets mode 0700; an existing one keeps its mode. The path is
    // returned even when creation fails, so it does not prove that the folder exists.
    if (!std::filesystem::is_directory(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            Log::Warning("Paths: cannot create " + dir.string() + ": " + ec.message());
        } else {
            ::chmod(dir.c_str(), 0700);
        }
    }
    return dir;
}

}  // namespace

void Paths::SetAppName(const std::string& name) {
    std::lock_guard<std::mutex> lock(NameMutex());
    NameRef() = name;
}

const std::string& Paths::AppName() {
    std::lock_guard<std::mutex> lock(NameMutex());
    return NameRef();
}

std::filesystem::path Paths::ConfigDir() { return AppFolder(XdgBase("XDG_CONFIG_HOME", ".config")); }

std::filesystem::path Paths::DataDir() { return AppFolder(XdgBase("XDG_DATA_HOME", ".local/share")); }

std::filesystem::path Paths::AssetsRoot() {
    std::lock_guard<std::mutex> lock(AssetsMutex());
    return AssetsRef();
}

// Config keeps its parsed defaults, so a new root reaches it only after Config::Reload.
void Paths::SetAssetsRoot(const std::filesystem::path& root) {
    std::lock_guard<std::mutex> lock(AssetsMutex());
    AssetsRef() = root;
}

// Writes a temporary file, syncs it, renames it over the target and then syncs the folder. A
// failure up to and including the rename returns false and leaves the old file as it was.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& content, bool private_to_user) {
    auto fail = [&](const std::string& what, int err) {
        Log::Error("Cannot write " + file.string() + ": " + what + (err ? std::string(": ") + std::strerror(err) : ""));
        return false;
    };
    if (file.empty() || !file.has_filename()) return fail("no file name", 0);
    std::filesystem::path dir = file.parent_path();
    // A bare name such as "a.json" has an empty parent, which stands for the current folder.
    if (dir.empty()) dir = ".";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return fail("cannot create the folder", ec.value());

    // The temp file sits in the same folder so that the rename stays on one file system.
    std::string tmpl = (dir / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    // mkstemp fills in the X's in place, so it needs a writable buffer ending in a null;
    // afterwards name holds the real file name.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());  // created 0600
    if (fd < 0) return fail("cannot create a temporary file", errno);
    // For failures while fd is open. The error number comes in as an argument, so errno is read
    // before close and unlink can change it.
    auto abandon = [&](const std::string& what, int err) {
        ::close(fd);
        ::unlink(name.data());
        return fail(what, err);
    };
    if (!private_to_user && ::fchmod(fd, 0644) != 0) return abandon("cannot set the file mode", errno);
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon("write failed", errno);
        }
        // write may take only part of the data: if 4 of 10 bytes go out, p moves on by 4 and the
        // loop writes the other 6.
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Must come before the rename, or a crash could leave the final name on content that never
    // reached the disk.
    if (::fsync(fd) != 0) return abandon("fsync failed", errno);
    // A descriptor must not be closed again after a failed close, so this path unlinks by itself
    // and does not use abandon.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(name.data());
        return fail("close failed", err);
    }
    if (::rename(name.data(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(name.data());
        return fail("rename failed", err);
    }
    // Make the rename itself durable.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open the folder does not change the result, as the new file is already in place.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
