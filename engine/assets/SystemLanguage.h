#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/LocaleTable.h"

namespace engine {

// The language the user's locale settings ask for, read as the C library and gettext read them:
// LC_ALL, else LC_MESSAGES, else LANG names the locale ("ko_KR.UTF-8"); when that is set and is
// not "C" or "POSIX", LANGUAGE ("ja:en", a list by preference) comes before it. Empty variables
// count as unset.
class SystemLanguage {
public:
    // Reads one environment variable; null when unset. The default reads the process's own.
    using Environment = std::function<const char*(const char*)>;
    static Environment ProcessEnvironment();

    // Lower-case language codes ("en", "ja", "ko"), most wanted first, without repeats; empty
    // when the settings ask for none (unset, or the C locale).
    static std::vector<std::string> Preferred(const Environment& env = ProcessEnvironment());

    // The game's locale: the first preferred language among English, Japanese and Korean;
    // English when the settings name none of them.
    static Locale GameLocale(const Environment& env = ProcessEnvironment());

    // The language of one locale name: "ko_KR.UTF-8@euro" -> "ko", "ja" -> "ja";
    // "" for "C", "POSIX" and names that hold no language code.
    static std::string LanguageOf(std::string_view localeName);
};

}  // namespace engine
