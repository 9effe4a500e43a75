/*
 * Checks how the language settings of the environment turn into a list of preferred languages and
 * into one of the game's locales. The variables come from a made-up lookup handed to the
 * functions, so the results do not depend on the machine the tests run on.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/SystemLanguage.h"

using namespace engine;

namespace {

// Stands in for getenv: null for a name that is not in the map, but "" for one set to nothing, so
// both cases can be tested. The closure owns the map, and the returned pointers are valid as long
// as the closure lives.
SystemLanguage::Environment Env(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

}  // namespace

TEST(SystemLanguage, LocaleSettingsChooseTheGamesLocale) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> preferred;
        Locale locale;
    };
    // Each row gives the variables, the expected language list and the expected locale. The two
    // can differ: for "fr" the list keeps French, while the game, which lacks it, falls back to
    // English.
    const Case cases[] = {
        {{{"LANG", "en_US.UTF-8"}}, {"en"}, Locale::English},
        {{{"LANG", "ja_JP.UTF-8"}}, {"ja"}, Locale::Japanese},
        {{{"LANG", "ko_KR.UTF-8"}}, {"ko"}, Locale::Korean},
        {{{"LANG", "fr_FR.UTF-8"}}, {"fr"}, Locale::English},  // any other language
        {{}, {}, Locale::English},                              // nothing set
        {{{"LANG", "C.UTF-8"}}, {}, Locale::English},
        {{{"LANG", "POSIX"}, {"LANGUAGE", "ko"}}, {}, Locale::English},  // the C locale reads no LANGUAGE
        // LC_ALL over LC_MESSAGES over LANG; empty counts as unset.
        {{{"LC_ALL", "ko_KR"}, {"LC_MESSAGES", "ja_JP"}, {"LANG", "en_GB"}}, {"ko"}, Locale::Korean},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "ja_JP@euro"}, {"LANG", "en_GB"}}, {"ja"}, Locale::Japanese},
        // LANGUAGE lists by preference: the first the game has wins.
        {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "fr:ko:en"}}, {"fr", "ko", "en"}, Locale::Korean},
        {{{"LANG", "ko_KR.UTF-8"}, {"LANGUAGE", "ja"}}, {"ja"}, Locale::Japanese},
        {{{"LANG", "ko_KR.UTF-8"}, {"LANGUAGE", ":!!:"}}, {"ko"}, Locale::Korean},  // nothing usable in it
        {{{"LANG", "KO_kr"}}, {"ko"}, Locale::Korean},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (auto& [k, v] : c.env) trace += k + "=" + v + " ";
        // Adds the variables of the row to any failure message inside the loop; without it, a
        // failure would not show which row it came from.
        SCOPED_TRACE(trace);
        EXPECT_EQ(SystemLanguage::Preferred(Env(c.env)), c.preferred);
        EXPECT_EQ(SystemLanguage::GameLocale(Env(c.env)), c.locale);
    }
}

TEST(SystemLanguage, LanguageOfALocaleName) {
    // A code is the two or three letters before the region, encoding or modifier: "ast_ES" gives
    // "ast". One letter, a whole word such as "english" or a digit as in "k1" gives an empty
    // result, as do the C and POSIX names.
    const std::pair<const char*, const char*> cases[] = {
        {"ko_KR.UTF-8@euro", "ko"}, {"ja", "ja"}, {"en-US", "en"}, {"ast_ES", "ast"},
        {"C", ""}, {"POSIX", ""}, {"C.UTF-8", ""}, {"e", ""}, {"english", ""}, {"k1_KR", ""}, {"", ""},
    };
    for (auto& [name, code] : cases) EXPECT_EQ(SystemLanguage::LanguageOf(name), code) << name;
}
