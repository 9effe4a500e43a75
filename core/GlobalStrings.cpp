/*
 * Holds the shared text tables and turns the "CurrencyID" setting into an array with one slot per
 * currency. CurrencyID() fetches the setting and passes the JSON to ReadCurrencyID, which tests
 * the entries with IsCurrencyIdText and leaves a rejected slot empty, so the other ids keep their
 * positions. The log lines take their names from CurrencyString, so ids must not be read before
 * this file's static tables are constructed.
 */
#include "data/GlobalStrings.h"

#include "engine/base/Log.h"
#include "engine/platform/Config.h"

const std::array<std::string, kDailyStageTypeCount> GlobalStrings::DailyStageTitle = {
    "펫 경험치 던전",
    "장비 강화석 던전",
    "스킬 강화석 던전",
    "방어벽 강화석 던전",
};

const std::array<std::string, kCurrencyTypeCount> GlobalStrings::CurrencyString = {
    "Energy", "PetExp", "Point", "Gold", "UpgradeStone", "SkillUpgradeStone", "ShieldUpgradeStone", "Mileage",
};

const std::array<std::string, 8> GlobalStrings::Tip = {
    "스테이지 클리어가 어렵다면 장비 강화와 스킬 강화, 펫 레벨 업을 이용해보세요.",
    "몬스터 속성을 잘 이용한다면 스테이지 클리어에 도움이 될 수 있습니다.",
    "플레이어 장비는 티어가 올라감에 따라 성능이 증가됩니다.",
    "펫의 성장 등급이 높을 수록 펫 레벨 업 시에 상승 스탯이 증가됩니다.",
    "장비를 강화할 수록 스테이지 시작 시 고기 보유량이 증가됩니다.",
    "플레이어 스킬 레벨이 특정 수치 이상으로 상승하면 특수 기능이 오픈됩니다.",
    "펫은 일정 레벨이 될 때마다 룬 슬롯이 개방됩니다. 룬을 장착하여 펫을 강화해보세요.",
    "일일 던전의 도전 레벨이 늘어날 수록 획득할 수 있는 보상이 증가합니다.",
};

bool GlobalStrings::IsCurrencyIdText(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Hyphens at 8, 13, 18 and 23 leave digit runs of 8, 4, 4, 4 and 12, together the 36
        // characters checked above.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::array<std::string, kCurrencyTypeCount> GlobalStrings::ReadCurrencyID(const nlohmann::json& value) {
    std::array<std::string, kCurrencyTypeCount> ids;
    if (!value.is_array()) {
        engine::Log::Error("CurrencyID setting is missing or not an array; no currency can reach the back end");
        return ids;
    }
    // A wrong length is logged but does not stop the reading: with one entry too few the last slot
    // is reported missing, and surplus entries are ignored.
    if (value.size() != ids.size()) {
        engine::Log::Error("CurrencyID setting has " + std::to_string(value.size()) + " entries, expected " +
                           std::to_string(ids.size()));
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::string name = "CurrencyID[" + std::to_string(i) + "] (" + CurrencyString[i] + ")";
        if (i >= value.size()) {
            engine::Log::Error(name + " is missing");
        } else if (!value[i].is_string() || !IsCurrencyIdText(value[i].get<std::string>())) {
            // is_string() is tested first because get<std::string>() throws on other JSON types;
            // dump() can print whatever was found.
            engine::Log::Error(name + " is not a lower-case GUID: " + value[i].dump());
        } else {
            ids[i] = value[i].get<std::string>();
        }
    }
    return ids;
}

const std::array<std::string, kCurrencyTypeCount>& GlobalStrings::CurrencyID() {
    // A later change of the setting has no effect, since the static is filled once.
    static const std::array<std::string, kCurrencyTypeCount> ids = ReadCurrencyID(engine::Config::Get("CurrencyID"));
    return ids;
}
