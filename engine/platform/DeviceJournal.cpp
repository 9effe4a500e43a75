/*
 * Reads, replaces and removes one JSON file. Read moves a file it cannot open or parse to another
 * name through SetAside, so that the next Write starts a new file and the old bytes stay under
 * that name. No content is cached: each Read goes to the disk.
 */
#include "engine/platform/DeviceJournal.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/platform/Paths.h"

namespace engine {

DeviceJournal::DeviceJournal(std::filesystem::path file, std::string what, std::string asideSuffix)
    : file_(std::move(file)), what_(std::move(what)), asideSuffix_(std::move(asideSuffix)) {}

std::optional<nlohmann::json> DeviceJournal::Read() const {
    std::error_code ec;
    // A missing file gives false with ec clear, which is the normal empty case; only a failed
    // look-up is logged.
    if (!std::filesystem::exists(file_, ec)) {
        if (ec) Log::Error(what_ + ": " + file_.string() + " cannot be looked at: " + ec.message());
        return std::nullopt;
    }
    std::ifstream in(file_, std::ios::binary);
    std::stringstream ss;
    if (in) ss << in.rdbuf();
    if (!in || in.bad()) {
        // There but not readable: moved away rather than written over by the next change.
        SetAside("it cannot be opened");
        return std::nullopt;
    }
    in.close();
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    // An empty file ends here too, since empty text is not JSON, whereas a file holding null is
    // returned as a JSON null.
    if (j.is_discarded()) {
        SetAside("no JSON");
        return std::nullopt;
    }
    return j;
}

bool DeviceJournal::Write(const nlohmann::json& content) const {
    if (WriteFileAtomically(file_, content.dump(), /*private_to_user=*/true)) return true;
    Log::Error(what_ + ": " + file_.string() + " cannot be written");
    return false;
}

bool DeviceJournal::Remove() const {
    std::error_code ec;
    std::filesystem::remove(file_, ec);
    // remove reports no error for a file that is already gone, so removing twice succeeds.
    if (!ec) return true;
    Log::Error(what_ + ": " + file_.string() + " cannot be removed: " + ec.message());
    return false;
}

std::filesystem::path DeviceJournal::SetAside(const std::string& why) const {
    // An earlier copy set aside is kept too: it may hold what this one does not.
    std::filesystem::path aside;
    std::error_code ec;
    // For "a.json" with ".damaged" the names tried are "a.json.damaged", "a.json.damaged.2" and so
    // on; the limit of 100 ends the loop.
    for (int n = 1;; ++n) {
        aside = file_;
        aside += asideSuffix_;
        if (n > 1) aside += "." + std::to_string(n);
        if (!std::filesystem::exists(aside, ec) || n >= 100) break;
    }
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        Log::Error(what_ + ": " + file_.string() + " cannot be read (" + why + ") nor set aside: " + ec.message());
        return {};
    }
    Log::Error(what_ + ": " + file_.string() + " cannot be read (" + why + "); kept as " + aside.string());
    return aside;
}

}  // namespace engine
