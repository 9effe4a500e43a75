/*
 * Holds typed key-value pairs in memory, mirrors them to a JSON file, and hands out two shared
 * stores that are created on first use, one for plain settings and one for owner-only data.
 * Loading replaces the whole map, and an accepted change rewrites the whole file, so the getters
 * work from memory alone. The last part supplies the device id, taken from the override, the
 * cache, the id file or a new random value, in that order. The mutexes cover creating or resetting
 * the shared stores and the device state; calls on a store itself take no lock.
 */
#include "engine/platform/Settings.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Paths.h"
#include "engine/text/Format.h"

namespace engine {

namespace {

// Leaves out untouched on failure. An empty file counts as read: copying nothing sets the fail bit
// of ss, not of in, and out becomes empty.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

// The double whose JSON text is the float's shortest form, when it reads back to the same float;
// else the float's exact value (always reads back).
double FloatForJson(float f) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    // to_chars writes no terminating zero, so the text goes through a std::string before strtod.
    // For 0.1f the text is "0.1", which reads back to the same float, so the file shows 0.1 and
    // not 0.10000000149011612.
    double d = std::strtod(std::string(buf, res.ptr).c_str(), nullptr);
    return static_cast<float>(d) == f ? d : static_cast<double>(f);
}

void MakePrivateFolder(const std::filesystem::path& dir) {
    // A file given as a bare name has no parent path; the current folder is then left as it is.
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Warning("Cannot create " + dir.string() + ": " + ec.message());
        return;
    }
    // create_directories does not change a folder that already exists, so the mode is set
    // separately. This restricts the last folder of the path, not its parents.
    if (::chmod(dir.c_str(), 0700) != 0) {
        Log::Warning("Cannot restrict " + dir.string() + " to its owner: " + std::strerror(errno));
    }
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file, bool private_to_user, bool log_values)
    : file_(std::move(file)), private_(private_to_user), log_values_(log_values) {
    // Done before Load, so that the folder is there and closed to other users before the store
    // reads or writes its file.
    if (private_) MakePrivateFolder(file_.parent_path());
    Load();
}

void KeyValueStore::Reload() { Load(); }

// The map is cleared first, so a missing, unreadable or corrupt file leaves it empty and the
// getters return their callers' defaults. Nothing is written here: a corrupt file stays on disk
// until the next Save replaces it.
void KeyValueStore::Load() {
    values_.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    if (private_) {
        struct stat st {};
        // 077 selects the group and other bits: mode 0644 gives 044 and is cut to 0600, while 0600
        // gives 0 and is left alone. A failed chmod is logged and loading goes on.
        if (::stat(file_.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
            if (::chmod(file_.c_str(), 0600) != 0) {
                Log::Warning("Cannot restrict " + file_.string() + " to its owner: " + std::strerror(errno));
            }
        }
    }
    std::string text;
    if (!ReadWholeFile(file_, text)) {
        Log::Warning("Cannot read " + file_.string() + "; using defaults");
        return;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's message quotes the text it read: leave it out where values are secret.
        std::string why = log_values_ ? std::string(e.what()) : "invalid JSON at byte " + std::to_string(e.byte);
        Log::Warning(file_.string() + " is corrupt (" + why + "); using defaults");
        return;
    }
    if (!doc.is_object()) {
        Log::Warning(file_.string() + " is corrupt (not a JSON object); using defaults");
        return;
    }
    // Skipped keys also vanish from the file at the next Save, which writes values_ and nothing
    // else.
    std::vector<std::string> skipped;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (v.is_number_integer()) {
            // Signed or unsigned; anything beyond int is not one of ours.
            bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                               : (v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX);
            // 3000000000 is above INT_MAX (2147483647) and is skipped, while -5 arrives as a
            // signed number and is stored. The range check has to come before the cast, which
            // would otherwise change the value.
            if (fits) values_[it.key()] = static_cast<int>(v.get<int64_t>());
            else skipped.push_back(it.key());
        } else if (v.is_number_float()) {
            values_[it.key()] = static_cast<float>(v.get<double>());
        } else if (v.is_string()) {
            values_[it.key()] = v.get<std::string>();
        } else {
            skipped.push_back(it.key());
        }
    }
    if (!skipped.empty()) {
        std::string keys;
        for (const auto& k : skipped) keys += (keys.empty() ? "" : ", ") + k;
        // Lists keys without their values, so the message suits the store with secrets too.
        Log::Warning(file_.string() + ": ignoring entries that are not an int, float or string: " + keys);
    }
}

void KeyValueStore::Save() const {
    // Starting from an object makes an empty map come out as {}; a default json value would be
    // written as null, which Load rejects.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        // The held type decides the JSON type. A float of 1 is written as 1.0, so it loads as a
        // float again and not as an int.
        if (const int* i = std::get_if<int>(&value)) doc[key] = *i;
        else if (const float* f = std::get_if<float>(&value)) doc[key] = FloatForJson(*f);
        else doc[key] = std::get<std::string>(value);
    }
    // Non-UTF-8 bytes in a string would make dump throw: replace them rather than lose the file.
    std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // When the write fails, the new value still holds in memory for the rest of the run.
    WriteFileAtomically(file_, text, private_);
}

// A value of another type counts as absent: a stored 2.5 or "7" gives def and is not converted.
int KeyValueStore::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    return def;
}

float KeyValueStore::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    // A hand-edited "fSfx": 1 reads back as an integer.
    if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return def;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const std::string* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

// True for a value of any type, so a getter may still return its default for a key that exists.
bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void KeyValueStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    if (log_values_) Log::Debug(file_.filename().string() + ": " + key + " = " + std::to_string(value));
    else Log::Debug(file_.filename().string() + ": " + key + " set");
    Save();
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    // JSON has no form for NaN or infinity: the library would write null, which Load skips.
    // Refusing here keeps the previous value.
    if (!std::isfinite(value)) {
        Log::Warning(file_.filename().string() + ": " + key + " not stored (not a finite number)");
        return;
    }
    values_[key] = value;
    if (log_values_) Log::Debug(file_.filename().string() + ": " + key + " = " + ToStringDefault(value));
    else Log::Debug(file_.filename().string() + ": " + key + " set");
    Save();
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    if (log_values_) Log::Debug(file_.filename().string() + ": " + key + " = \"" + value + "\"");
    else Log::Debug(file_.filename().string() + ": " + key + " set");
    Save();
}

void KeyValueStore::DeleteKey(const std::string& key) {
    // Deleting an absent key neither logs nor writes the file.
    if (values_.erase(key) == 0) return;
    Log::Debug(file_.filename().string() + ": " + key + " deleted");
    Save();
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    Log::Debug(file_.filename().string() + ": all keys deleted");
    Save();
}

// ---- shared instances ----

namespace {

// The store is optional so that no file is read before the first Instance call.
struct StoreHolder {
    std::mutex mutex;
    std::optional<KeyValueStore> store;
};

using PathFn = std::filesystem::path (*)();

// defaultPath is called just when the store is created, so a later change of the default folder
// has no effect until Reset. A private store is created with value logging off.
KeyValueStore& Shared(StoreHolder& h, PathFn defaultPath, bool privateToUser) {
    std::lock_guard<std::mutex> lock(h.mutex);
    if (!h.store) h.store.emplace(defaultPath(), privateToUser, !privateToUser);
    return *h.store;
}

void ResetShared(StoreHolder& h, const std::filesystem::path& file, PathFn defaultPath, bool privateToUser) {
    std::lock_guard<std::mutex> lock(h.mutex);
    // The default path is worked out again here, so a reset without a file follows the current
    // folders.
    std::filesystem::path p = file.empty() ? defaultPath() : file;
    // Assign in place: references taken from Instance() stay valid.
    if (h.store) *h.store = KeyValueStore(p, privateToUser, !privateToUser);
    else h.store.emplace(p, privateToUser, !privateToUser);
}

std::filesystem::path SettingsPath() { return Paths::ConfigDir() / "settings.json"; }
std::filesystem::path ProtectedPath() { return Paths::DataDir() / "protected.json"; }

// A static inside the function is built at its first use, which lets initializers in other source
// files call Instance without depending on their order.
StoreHolder& SettingsHolder() {
    static StoreHolder h;
    return h;
}

StoreHolder& ProtectedHolder() {
    static StoreHolder h;
    return h;
}

}  // namespace

KeyValueStore& Settings::Instance() { return Shared(SettingsHolder(), &SettingsPath, false); }
void Settings::Reset(const std::filesystem::path& file) { ResetShared(SettingsHolder(), file, &SettingsPath, false); }

KeyValueStore& ProtectedStorage::Instance() { return Shared(ProtectedHolder(), &ProtectedPath, true); }
void ProtectedStorage::Reset(const std::filesystem::path& file) {
    ResetShared(ProtectedHolder(), file, &ProtectedPath, true);
}

// ---- device id ----

namespace {

struct DeviceState {
    std::mutex mutex;
    // Wins over both the cache and the file, and is never written to disk.
    std::optional<std::string> override;
    // The file cachedId belongs to. When the data folder changes, the paths differ and the id is
    // read again.
    std::filesystem::path cachedFor;
    std::string cachedId;
};

DeviceState& Dev() {
    static DeviceState s;
    return s;
}

// Exactly the shape NewId produces, 16 bytes as 32 lower-case hex digits. It is stricter than
// IsValidIdentifier, which checks overrides.
bool IsHexId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Drops the newline StoreNewId puts after the id. The casts matter because isspace is undefined
// for negative char values.
std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// getrandom may deliver fewer bytes than asked for or be interrupted by a signal, so the loop goes
// on until n bytes are there. After any other error the contents of out must not be used.
bool SystemRandom(unsigned char* out, size_t n) {
    size_t got = 0;
    while (got < n) {
        ssize_t r = ::getrandom(out + got, n - got, 0);
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        got += static_cast<size_t>(r);
    }
    return true;
}

std::string NewId() {
    unsigned char bytes[16];
    if (!SystemRandom(bytes, sizeof bytes)) {
        // Fallback when the system call fails: all 16 bytes are drawn again, including those
        // already filled.
        std::random_device rd;
        for (auto& b : bytes) b = static_cast<unsigned char>(rd());
    }
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        // High half first: byte 0xA7 gives index 10, 'a', and then index 7, '7'.
        id.push_back(hex[b >> 4]);
        id.push_back(hex[b & 15]);
    }
    return id;
}

// invalid separates a file that was read but holds no id from one that is missing or unreadable.
// StoreNewId overwrites the file in the first case alone.
std::optional<std::string> ReadId(const std::filesystem::path& file, bool& invalid) {
    invalid = false;
    std::string text;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) || !ReadWholeFile(file, text)) return std::nullopt;
    std::string id = Trimmed(text);
    if (IsHexId(id)) return id;
    invalid = true;
    return std::nullopt;
}

// Stores the id unless another process stored one first (then that one wins).
std::string StoreNewId(const std::filesystem::path& file, bool replaceInvalid) {
    std::string id = NewId();
    // The link used further down would fail on the damaged file because its name is taken, so this
    // case replaces the file instead.
    if (replaceInvalid) {
        if (!WriteFileAtomically(file, id + "\n", true)) {
            Log::Warning("The device id could not be stored; it will change on the next start");
        }
        return id;
    }
    std::filesystem::path dir = file.parent_path();
    // The temporary file sits in the target's folder because a hard link cannot cross file
    // systems. mkstemp replaces the X's in place, hence the writable, zero-terminated copy, and
    // creates the file with mode 0600.
    std::string tmpl = (dir / ".device-id.tmp-XXXXXX").string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    bool ok = fd >= 0;
    if (ok) {
        std::string line = id + "\n";
        // A short write counts as a failure. Syncing before the link means the final name appears
        // only once the full line has been flushed.
        ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
        // close stands first so that it runs even after a failed write, and the earlier failure is
        // kept.
        ok = ::close(fd) == 0 && ok;
        // link refuses an existing name, where rename would replace it, so of two processes
        // starting together just one can set the id. The content stays under the new name when the
        // temporary one is removed.
        if (ok && ::link(name.data(), file.c_str()) != 0) {
            ok = false;
            if (errno == EEXIST) {
                ::unlink(name.data());
                bool invalid = false;
                // The other process's id is returned without a warning, so both use the same one.
                // If it does not read as an id, this process goes on with its own and warns.
                if (auto other = ReadId(file, invalid)) return *other;
            }
        }
        ::unlink(name.data());
    }
    if (!ok) Log::Warning("The device id could not be stored in " + file.string() + "; it will change on the next start");
    return id;
}

}  // namespace

std::string Device::UniqueIdentifier() {
    DeviceState& s = Dev();
    // Held during the file work as well, so two threads cannot each make an id.
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.override) return *s.override;
    std::filesystem::path file = Paths::DataDir() / "device-id";
    if (s.cachedFor == file && !s.cachedId.empty()) return s.cachedId;
    bool invalid = false;
    std::optional<std::string> id = ReadId(file, invalid);
    if (!id) {
        if (invalid) Log::Warning(file.string() + " does not hold a device id; making a new one");
        id = StoreNewId(file, invalid);
        Log::Info("Made a new device id");
    }
    s.cachedFor = file;
    // Cached even when storing failed, so the id stays the same for the rest of this run.
    s.cachedId = *id;
    return *id;
}

bool Device::IsValidIdentifier(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

void Device::SetOverride(const std::string& id) {
    // A refused id leaves an earlier override in force.
    if (!IsValidIdentifier(id)) {
        Log::Error("Device id override refused: use 1 to 64 letters, digits, '-' or '_'");
        return;
    }
    DeviceState& s = Dev();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.override = id;
}

// The next UniqueIdentifier call goes back to the cached or stored id.
void Device::ClearOverride() {
    DeviceState& s = Dev();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.override.reset();
}

}  // namespace engine
