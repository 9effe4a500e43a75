#pragma once
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

// A JSON file kept on the device for work that is not confirmed yet (paid, owed, unsent). It is
// written atomically and readable only by this user. A file that cannot be read is never written
// over: it is set aside beside itself, and logged, so that what it held can still be read by hand.
class DeviceJournal {
public:
    // `what` starts every log line ("paid changes"); the set-aside copy is "<file><asideSuffix>".
    DeviceJournal(std::filesystem::path file, std::string what, std::string asideSuffix = ".damaged");

    // The file's JSON; nothing when there is no file, or when it cannot be read (then set aside).
    std::optional<nlohmann::json> Read() const;
    // Written atomically, mode 0600. False, with a log line, when it could not be written.
    [[nodiscard]] bool Write(const nlohmann::json& content) const;
    // False, with a log line, when the file is still there.
    bool Remove() const;
    // Moves the file to "<file><suffix>" ("<file><suffix>.2", … when an earlier one is there) and
    // logs why. The path it now has; empty when it could not be moved.
    std::filesystem::path SetAside(const std::string& why) const;

    const std::filesystem::path& File() const { return file_; }
    const std::string& What() const { return what_; }

private:
    std::filesystem::path file_;
    std::string what_;
    std::string asideSuffix_;
};

// A journal that holds a list of entries, each under an id of its own.
template <class T>
class JournalList {
public:
    struct Shape {
        std::function<nlohmann::json(const T&)> write;
        std::function<bool(const nlohmann::json&, T&)> read;  // false: the entry cannot be read
        std::function<std::string(const T&)> id;
        std::string member{};  // empty: the file is the list; else the list is this member of an object
        // An entry that cannot be read sets the whole file aside (its readable entries are still
        // answered, and written anew at the next change); else it is logged and skipped.
        bool asideOnBadEntry = false;
    };

    JournalList(DeviceJournal file, Shape shape) : file_(std::move(file)), shape_(std::move(shape)) {}

    // Every readable entry, in the order kept.
    std::vector<T> Load() const {
        std::vector<T> out;
        const std::optional<nlohmann::json> j = file_.Read();
        if (!j) return out;
        const nlohmann::json* list = &*j;
        if (!shape_.member.empty()) {
            const auto it = j->is_object() ? j->find(shape_.member) : j->end();
            list = it != j->end() ? &*it : nullptr;
        }
        if (!list || !list->is_array()) {
            file_.SetAside("no list");
            return out;
        }
        bool bad = false;
        for (const nlohmann::json& e : *list) {
            T entry{};
            if (shape_.read(e, entry)) {
                out.push_back(std::move(entry));
                continue;
            }
            bad = true;
            Log::Error(file_.What() + ": an entry of " + file_.File().string() + " cannot be read" +
                       (shape_.asideOnBadEntry ? "" : " and is skipped") + ": " + e.dump());
        }
        if (bad && shape_.asideOnBadEntry) file_.SetAside("an entry cannot be read");
        return out;
    }

    // The whole list; an empty one removes the file.
    [[nodiscard]] bool Save(const std::vector<T>& entries) const {
        if (entries.empty()) return file_.Remove();
        nlohmann::json list = nlohmann::json::array();
        for (const T& e : entries) list.push_back(shape_.write(e));
        if (shape_.member.empty()) return file_.Write(list);
        return file_.Write(nlohmann::json{{shape_.member, std::move(list)}});
    }

    // Takes the place of the entry with its id, or is added at the end: one write either way.
    [[nodiscard]] bool Put(const T& entry) const {
        std::vector<T> all = Load();
        const std::string id = shape_.id(entry);
        bool replaced = false;
        for (T& e : all)
            if (shape_.id(e) == id) {
                e = entry;
                replaced = true;
                break;
            }
        if (!replaced) all.push_back(entry);
        return Save(all);
    }

    // False when it could not be written (the entry is then still kept).
    bool Forget(const std::string& id) const {
        std::vector<T> all = Load();
        const auto before = all.size();
        std::erase_if(all, [&](const T& e) { return shape_.id(e) == id; });
        return all.size() == before || Save(all);
    }

    const DeviceJournal& File() const { return file_; }

private:
    DeviceJournal file_;
    Shape shape_;
};

}  // namespace engine
