/*
 * Reads two optional configuration objects: numeric and boolean limits, and the way each named
 * statistic is aggregated. One table drives the limits, giving each key its range and a setter
 * that writes into either Limits or HttpServerOptions. ApplyServerLimits finds the row, checks the
 * value and only then calls the setter, while ServerLimitKeys lists the keys of the same table.
 * Anything unknown or ill-typed throws std::runtime_error naming the setting, so a misspelt key is
 * not silently ignored.
 */
#include "server/ServerConfig.h"

#include <functional>
#include <limits>
#include <stdexcept>

namespace server {

using nlohmann::json;

namespace {

// One accepted key with its inclusive range. `set` receives both targets and writes to one of
// them; it does no checking, so it relies on the range having been enforced first.
struct Setting {
    const char* key;
    int64_t min;
    int64_t max;
    std::function<void(int64_t, Limits&, HttpServerOptions&)> set;
};

const std::vector<Setting>& Settings() {
    // The largest bound for settings stored as int, so the setters' casts cannot lose digits. A
    // row with a higher maximum must write to a wider field.
    constexpr int64_t kInt = std::numeric_limits<int>::max();
    static const std::vector<Setting> settings = {
        {"MaxBodyBytes", 1024, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.maxBodyBytes = static_cast<size_t>(v); }},
        {"MaxKeysPerWrite", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.maxKeysPerWrite = static_cast<int>(v); }},
        {"MaxKeysPerRead", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.maxKeysPerRead = static_cast<int>(v); }},
        {"MaxValueBytes", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.maxValueBytes = static_cast<size_t>(v); }},
        {"MaxKeyLength", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.maxKeyLength = static_cast<size_t>(v); }},
        {"KeyWritesPerWindow", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.keyWritesPerWindow = static_cast<int>(v); }},
        {"KeyWriteWindowSeconds", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.keyWriteWindowSeconds = static_cast<int>(v); }},
        {"MaxCloudArgumentBytes", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.maxCloudArgumentBytes = static_cast<size_t>(v); }},
        {"InventoryWritesPerWindow", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.inventoryWritesPerWindow = static_cast<int>(v); }},
        {"InventoryWriteWindowSeconds", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.inventoryWriteWindowSeconds = static_cast<int>(v); }},
        {"FailedLoginsPerAccount", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.failedLoginsPerAccount = static_cast<int>(v); }},
        {"FailedLoginsPerAddress", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.failedLoginsPerAddress = static_cast<int>(v); }},
        {"FailedLoginWindowSeconds", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.failedLoginWindowSeconds = static_cast<int>(v); }},
        {"ConcurrentPasswordHashes", 0, 1024, [](int64_t v, Limits& l, HttpServerOptions&) { l.concurrentPasswordHashes = static_cast<int>(v); }},
        {"SignUpsPerAddress", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.signUpsPerAddress = static_cast<int>(v); }},
        {"SignUpWindowSeconds", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.signUpWindowSeconds = static_cast<int>(v); }},
        {"Workers", 1, 4096, [](int64_t v, Limits&, HttpServerOptions& h) { h.workers = static_cast<int>(v); }},
        {"EventThreads", 1, 256, [](int64_t v, Limits&, HttpServerOptions& h) { h.eventThreads = static_cast<int>(v); }},
        {"MaxConnections", 1, 1000000, [](int64_t v, Limits&, HttpServerOptions& h) { h.maxConnections = static_cast<int>(v); }},
        {"MaxConnectionsPerAddress", 0, 1000000, [](int64_t v, Limits&, HttpServerOptions& h) { h.maxConnectionsPerAddress = static_cast<int>(v); }},
        {"MaxBytesInFlightPerAddress", 0, kInt, [](int64_t v, Limits&, HttpServerOptions& h) { h.maxBytesInFlightPerAddress = static_cast<size_t>(v); }},
        {"MaxBytesInFlight", 0, 1LL << 40, [](int64_t v, Limits&, HttpServerOptions& h) { h.maxBytesInFlight = static_cast<size_t>(v); }},
        {"IdleTimeoutSeconds", 1, 3600, [](int64_t v, Limits&, HttpServerOptions& h) { h.idleTimeoutSeconds = static_cast<int>(v); }},
        {"RequestTimeoutSeconds", 1, 3600, [](int64_t v, Limits&, HttpServerOptions& h) { h.requestTimeoutSeconds = static_cast<int>(v); }},
        {"TrustForwardedFor", 0, 1, [](int64_t v, Limits&, HttpServerOptions& h) { h.trustForwardedFor = v != 0; }},
        {"MaxUserDataKeysPerPlayer", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.maxUserDataKeysPerPlayer = static_cast<int>(v); }},
        {"MaxUserDataBytesPerPlayer", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.maxUserDataBytesPerPlayer = static_cast<size_t>(v); }},
        {"MaxStatisticsPerWrite", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.maxStatisticsPerWrite = static_cast<int>(v); }},
        {"MaxStatisticsPerPlayer", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.maxStatisticsPerPlayer = static_cast<int>(v); }},
        {"AddLogsPerWindow", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.addLogsPerWindow = static_cast<int>(v); }},
        {"AddLogWindowSeconds", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.addLogWindowSeconds = static_cast<int>(v); }},
        {"MaxSessionsPerPlayer", 1, kInt, [](int64_t v, Limits& l, HttpServerOptions&) { l.maxSessionsPerPlayer = static_cast<int>(v); }},
    };
    return settings;
}

}  // namespace

// Changes only the fields whose keys are present, so the caller's defaults stand for the rest.
// Settings are applied one by one: if a later key is refused, the earlier ones have already been
// written, and after an exception both structures may be partly changed.
void ApplyServerLimits(const json& object, Limits& limits, HttpServerOptions& http) {
    // A null object means nothing was configured and is not an error; an empty object has the same
    // effect.
    if (object.is_null()) return;
    if (!object.is_object()) throw std::runtime_error("\"ServerLimits\" must be an object");
    for (auto it = object.begin(); it != object.end(); ++it) {
        const Setting* setting = nullptr;
        // The scan does not stop at a match, so keys in the table must be unique: with a repeated
        // key the later row would win.
        for (const auto& s : Settings())
            if (it.key() == s.key) setting = &s;
        if (!setting) throw std::runtime_error("\"ServerLimits\" has no setting \"" + it.key() + "\"");
        const std::string where = "\"ServerLimits\".\"" + it.key() + "\"";
        int64_t value = 0;
        // The range 0 to 1 is what marks a setting as boolean; there is no separate type flag.
        // TrustForwardedFor therefore takes true or false and refuses the number 1. A new numeric
        // setting must not use exactly this range, or it would refuse numbers.
        if (setting->max == 1 && setting->min == 0) {
            if (!it->is_boolean()) throw std::runtime_error(where + " must be true or false");
            value = it->get<bool>() ? 1 : 0;
        } else {
            if (!it->is_number_integer()) throw std::runtime_error(where + " must be a whole number");
            // Large unsigned values are caught before the signed conversion, where
            // 18446744073709551615 would become -1 and be reported against the wrong bound. The
            // cast of `max` is sound because every maximum in the table is positive.
            if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(setting->max))
                throw std::runtime_error(where + " must be at most " + std::to_string(setting->max));
            value = it->get<int64_t>();
            // Covers negative numbers and values under the minimum. For example, MaxBodyBytes of
            // 512 fails against 1024, while 1024 itself passes.
            if (value < setting->min || value > setting->max)
                throw std::runtime_error(where + " must be between " + std::to_string(setting->min) + " and " +
                                         std::to_string(setting->max));
        }
        setting->set(value, limits, http);
    }
}

// Builds a fresh map and returns it only when every entry is valid, so a refused entry leaves the
// caller with no partial result. Null gives an empty map, and statistics that are not named simply
// have no entry.
std::map<std::string, StatisticAggregation> ReadStatisticAggregation(const json& object) {
    std::map<std::string, StatisticAggregation> out;
    if (object.is_null()) return out;
    if (!object.is_object())
        throw std::runtime_error("\"StatisticAggregation\" must be an object of statistic names to \"Max\", \"Last\" or \"Sum\"");
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string where = "\"StatisticAggregation\".\"" + it.key() + "\"";
        if (it.key().empty()) throw std::runtime_error("\"StatisticAggregation\" has an empty statistic name");
        // A value that is not a string becomes empty text, matches none of the names and so ends
        // in the same refusal as an unknown word. The comparison is case-sensitive: "Sum" is
        // accepted and "sum" is not.
        const std::string method = it->is_string() ? it->get<std::string>() : std::string();
        if (method == "Max") out[it.key()] = StatisticAggregation::Max;
        else if (method == "Last") out[it.key()] = StatisticAggregation::Last;
        else if (method == "Sum") out[it.key()] = StatisticAggregation::Sum;
        else throw std::runtime_error(where + " must be \"Max\", \"Last\" or \"Sum\"");
    }
    return out;
}

// Returns the accepted keys in table order, read from the table itself, so the list cannot drift
// from what ApplyServerLimits accepts.
std::vector<std::string> ServerLimitKeys() {
    std::vector<std::string> keys;
    for (const auto& s : Settings()) keys.push_back(s.key);
    return keys;
}

}  // namespace server
