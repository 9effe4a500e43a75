/*
 * Turns locale variables from an environment into language codes and picks the game's locale from
 * them. GameLocale walks the list that Preferred builds, and Preferred puts its candidate names
 * through LanguageOf. The environment comes in as a function, so a caller can supply its own
 * variables.
 */
#include "engine/assets/SystemLanguage.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {
const char* Get(const SystemLanguage::Environment& env, const char* name) {
    const char* v = env ? env(name) : nullptr;
    return v && *v ? v : nullptr;
}

// The encoding and modifier are cut off first, so "C.UTF-8" counts as the C locale too.
bool IsCLocale(std::string_view name) {
    std::string_view base = name.substr(0, name.find_first_of(".@"));
    return base == "C" || base == "POSIX";
}
}  // namespace

SystemLanguage::Environment SystemLanguage::ProcessEnvironment() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

std::string SystemLanguage::LanguageOf(std::string_view name) {
    if (IsCLocale(name)) return "";
    std::string_view code = name.substr(0, name.find_first_of("_-.@"));
    // "english" and the empty entry in "ja::en" end here and give no code.
    if (code.size() < 2 || code.size() > 3) return "";
    std::string out;
    for (char c : code) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return "";
        out.push_back(c);
    }
    return out;
}

std::vector<std::string> SystemLanguage::Preferred(const Environment& env) {
    const char* locale = Get(env, "LC_ALL");
    if (!locale) locale = Get(env, "LC_MESSAGES");
    if (!locale) locale = Get(env, "LANG");
    std::vector<std::string> out;
    auto add = [&](std::string_view name) {
        std::string code = LanguageOf(name);
        if (!code.empty() && std::find(out.begin(), out.end(), code) == out.end()) out.push_back(code);
    };
    if (!locale || IsCLocale(locale)) return out;  // gettext reads no LANGUAGE in the C locale
    if (const char* list = Get(env, "LANGUAGE")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            size_t colon = rest.find(':');
            add(rest.substr(0, colon));
            // Without the npos test, npos + 1 would wrap to 0 and the last entry would be read
            // forever.
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
    }
    // The locale counts only when LANGUAGE gave no code: ko_KR with LANGUAGE=ja gives just "ja".
    if (out.empty()) add(locale);
    return out;
}

Locale SystemLanguage::GameLocale(const Environment& env) {
    for (const std::string& code : Preferred(env)) {
        if (code == "en") return Locale::English;
        if (code == "ja") return Locale::Japanese;
        if (code == "ko") return Locale::Korean;
    }
    return Locale::English;
}

}  // namespace engine
