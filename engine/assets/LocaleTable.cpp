/*
 * Loads tab-separated text tables into one map and looks up a key's text for a locale. Instance
 * fills the shared table from the locale folder on first use, and L reads from it. Load cuts each
 * line into cells before unescaping them, and a later row replaces an earlier one with the same
 * key. Get falls back to the key itself, so a missing translation still shows some text.
 */
#include "engine/assets/LocaleTable.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace {

// "\n", "\t" and "\\"; any other backslash stays as written.
std::string Unescape(std::string_view cell) {
    // Each escape is consumed as a pair, so an escaped backslash followed by n yields a backslash
    // and an n, not a line break. A lone backslash at the end of the cell is kept.
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        char c = cell[i];
        if (c == '\\' && i + 1 < cell.size()) {
            char n = cell[i + 1];
            if (n == 'n') {
                out.push_back('\n');
                ++i;
                continue;
            }
            if (n == 't') {
                out.push_back('\t');
                ++i;
                continue;
            }
            if (n == '\\') {
                out.push_back('\\');
                ++i;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

// Returns at least one cell, even for an empty line, so cells[0] always exists. The views point
// into the caller's line and are valid only until it changes.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

}  // namespace

const std::vector<Locale>& LocaleTable::Locales() {
    static const std::vector<Locale> locales = {Locale::English, Locale::Japanese, Locale::Korean};
    return locales;
}

LocaleTable& LocaleTable::Instance() {
    // Built once and never deleted, so it stays usable while other static objects are destroyed.
    // If loading fails the table stays empty and Get returns keys.
    static LocaleTable* table = [] {
        auto* t = new LocaleTable();
        t->Load(Paths::AssetsRoot() / "locale");
        return t;
    }();
    return *table;
}

void LocaleTable::Clear() {
    rows_.clear();
    // Forgetting the reported keys lets a key still missing after a reload be logged again.
    reported_.clear();
}

// Adds to the rows already held; call Clear first for a fresh start. A folder is read one level
// deep, .tsv files only.
bool LocaleTable::Load(const std::filesystem::path& file_or_dir) {
    std::error_code ec;
    if (std::filesystem::is_directory(file_or_dir, ec)) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(file_or_dir, ec)) {
            if (entry.is_regular_file(ec) && entry.path().extension() == ".tsv") files.push_back(entry.path());
        }
        if (ec) {
            Log::Warning("LocaleTable: cannot list " + file_or_dir.string() + ": " + ec.message());
            return false;
        }
        // File name order, so that which row wins does not depend on the file system.
        std::sort(files.begin(), files.end());
        bool ok = true;
        // Load stands left of && so that one failed file does not keep the later ones from being
        // read.
        for (const auto& f : files) ok = Load(f) && ok;
        return ok;
    }
    std::ifstream in(file_or_dir, std::ios::binary);
    if (!in) {
        Log::Warning("LocaleTable: cannot read " + file_or_dir.string());
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string_view view(line);
        // Left in place, the mark would become part of the first key or hide a leading '#'.
        if (lineNo == 1 && view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);  // UTF-8 BOM
        if (!view.empty() && view.back() == '\r') view.remove_suffix(1);
        if (view.empty() || view.front() == '#') continue;
        std::vector<std::string_view> cells = SplitTabs(view);
        if (cells[0].empty()) {
            Log::Warning("LocaleTable: " + file_or_dir.filename().string() + ":" + std::to_string(lineNo) +
                         ": a row without a key is skipped");
            continue;
        }
        if (cells.size() > 4) {
            Log::Warning("LocaleTable: " + file_or_dir.filename().string() + ":" + std::to_string(lineNo) +
                         ": more than 4 columns; the extra ones are ignored");
        }
        Row row;
        // Cells 1 to 3 become texts 0 to 2. A short row leaves the others empty, which Get answers
        // with the key.
        for (size_t c = 1; c < cells.size() && c <= 3; ++c) row.text[c - 1] = Unescape(cells[c]);
        // Replaces the whole row: texts of an earlier duplicate are not merged in.
        rows_[Unescape(cells[0])] = std::move(row);
    }
    return true;
}

std::string LocaleTable::Get(std::string_view key) const { return Get(key, locale_); }

std::string LocaleTable::Get(std::string_view key, Locale locale) const {
    auto it = rows_.find(key);
    if (it == rows_.end()) {
        // Logs each missing key once, not at every lookup; this writes reported_ although the
        // method is const.
        if (reported_.find(key) == reported_.end()) {
            reported_.emplace(key);
            Log::Warning("LocaleTable: no entry for \"" + std::string(key) + "\"");
        }
        return std::string(key);
    }
    int index = static_cast<int>(locale);
    // A locale value outside 0..2 reads the Korean column instead of running past the array.
    if (index < 0 || index > 2) index = static_cast<int>(Locale::Korean);
    const std::string& text = it->second.text[index];
    return text.empty() ? it->first : text;
}

bool LocaleTable::Has(std::string_view key) const { return rows_.find(key) != rows_.end(); }

std::string L(std::string_view key) { return LocaleTable::Instance().Get(key); }

}  // namespace engine
