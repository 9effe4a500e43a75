#pragma once
#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/CoreEnums.h"

// Texts and back-end ids several subsystems share. Never changed after start-up.
class GlobalStrings {
public:
    // Daily-dungeon titles in DailyStageType order; string-table keys.
    static const std::array<std::string, kDailyStageTypeCount> DailyStageTitle;

    // Currency names in CurrencyType order.
    static const std::array<std::string, kCurrencyTypeCount> CurrencyString;

    // Loading-screen tips; string-table keys.
    static const std::array<std::string, 8> Tip;

    // Back-end catalog item id of each currency, in CurrencyType order. The ids belong to the
    // deployment, so they come from the "CurrencyID" setting (read once, on first use).
    // An entry the setting does not give as a lower-case GUID stays empty and is logged.
    static const std::array<std::string, kCurrencyTypeCount>& CurrencyID();

    // Checks a "CurrencyID" setting value: an array of 8 lower-case GUID texts. Bad entries
    // come back empty, each with an error line in the log.
    static std::array<std::string, kCurrencyTypeCount> ReadCurrencyID(const nlohmann::json& value);

    // 36 characters: 8-4-4-4-12 lower-case hexadecimal digits joined by hyphens.
    static bool IsCurrencyIdText(std::string_view text);
};
