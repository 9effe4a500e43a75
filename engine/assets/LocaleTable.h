#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Locale { English = 0, Japanese = 1, Korean = 2 };

// The string table "LocaleTable": keyed by the Korean source text, one column per locale.
// Loaded from every assets/locale/*.tsv file (tab-separated: key, English, Japanese, Korean;
// "\n", "\t" and "\\" escapes; lines starting with # are comments). An empty cell falls back to the key.
class LocaleTable {
public:
    static LocaleTable& Instance();  // loads the game's assets on first use

    // Adds the rows of one file or of every .tsv in a folder; later rows override earlier ones.
    bool Load(const std::filesystem::path& file_or_dir);
    void Clear();

    static const std::vector<Locale>& Locales();  // English, Japanese, Korean
    void SetLocale(Locale locale) { locale_ = locale; }
    Locale GetLocale() const { return locale_; }

    // The text of the key in the selected locale; a missing key gives the key itself (logged once).
    std::string Get(std::string_view key) const;
    std::string Get(std::string_view key, Locale locale) const;
    bool Has(std::string_view key) const;
    size_t Size() const { return rows_.size(); }

private:
    struct Row {
        std::string text[3];
    };
    std::map<std::string, Row, std::less<>> rows_;
    Locale locale_ = Locale::Korean;
    mutable std::set<std::string, std::less<>> reported_;
};

// Shorthand for LocaleTable::Instance().Get(key).
std::string L(std::string_view key);

}  // namespace engine
