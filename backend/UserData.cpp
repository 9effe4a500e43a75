#include "backend/UserData.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A float written as its shortest decimal form (0.8f as 0.8, not 0.800000011920929), which reads
// back to the same float.
double ShortestDouble(float f) {
    if (!std::isfinite(f)) return 0.0;
    std::array<char, 64> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), f);
    if (ec != std::errc()) return static_cast<double>(f);
    double d = 0.0;
    std::from_chars(buf.data(), end, d);
    return d;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::optional<int> ParseIntText(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Each reader answers the value or nullopt with a reason.
struct Why {
    std::string text;
};

std::optional<int> ReadInt(const Json& j, Why& why) {
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
            return static_cast<int>(v);
        why.text = "integer outside 32 bits";
        return std::nullopt;
    }
    if (j.is_number_unsigned()) {
        why.text = "integer outside 32 bits";
        return std::nullopt;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (std::trunc(d) == d && d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max())
            return static_cast<int>(d);
        why.text = "not a whole 32-bit number";
        return std::nullopt;
    }
    if (j.is_string()) {
        if (auto v = ParseIntText(j.get_ref<const std::string&>())) return v;
        why.text = "text that is no 32-bit integer";
        return std::nullopt;
    }
    why.text = std::string("a ") + j.type_name() + " where an integer belongs";
    return std::nullopt;
}

std::optional<float> ReadFloat(const Json& j, Why& why) {
    if (j.is_number()) {
        const double d = j.get<double>();
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
        why.text = "number outside the float range";
        return std::nullopt;
    }
    if (j.is_string()) {
        std::string_view s = Trim(j.get_ref<const std::string&>());
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        float f = 0.0f;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), f);
        if (!s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(f)) return f;
        why.text = "text that is no number";
        return std::nullopt;
    }
    why.text = std::string("a ") + j.type_name() + " where a number belongs";
    return std::nullopt;
}

std::optional<bool> ReadBool(const Json& j, Why& why) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_string()) {
        std::string s(Trim(j.get_ref<const std::string&>()));
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (s == "true") return true;
        if (s == "false") return false;
        why.text = "text that is no flag";
        return std::nullopt;
    }
    why.text = std::string("a ") + j.type_name() + " where a flag belongs";
    return std::nullopt;
}

std::optional<engine::DateTime> ReadDate(const Json& j, Why& why) {
    if (j.is_string()) {
        if (auto d = engine::DateTime::Parse(j.get_ref<const std::string&>())) return d;
        why.text = "text that is no date";
        return std::nullopt;
    }
    why.text = std::string("a ") + j.type_name() + " where a date belongs";
    return std::nullopt;
}

std::optional<ItemRating> RatingFromName(std::string_view s) {
    static constexpr std::array<std::string_view, 5> kNames = {"Normal", "Rare", "Unique", "Legend", "Epic"};
    s = Trim(s);
    for (size_t i = 0; i < kNames.size(); ++i)
        if (s == kNames[i]) return static_cast<ItemRating>(i);
    return std::nullopt;
}

// A rating by name ("Legend") or number (3, "3").
std::optional<ItemRating> ReadRating(const Json& j, Why& why) {
    if (j.is_string())
        if (auto r = RatingFromName(j.get_ref<const std::string&>())) return r;
    Why ignored;
    if (auto n = ReadInt(j, ignored); n && *n >= 0 && *n <= static_cast<int>(ItemRating::Epic))
        return static_cast<ItemRating>(*n);
    why.text = "no rating";
    return std::nullopt;
}

std::optional<std::string> ReadString(const Json& j, Why& why) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_number() || j.is_boolean()) return j.dump();
    why.text = std::string("a ") + j.type_name() + " where a text belongs";
    return std::nullopt;
}

// Reads the members of one JSON object, recording what was missing or replaced.
class MemberReader {
public:
    MemberReader(const Json& object, UserData::ReadResult& result, std::string prefix = "")
        : object_(object), result_(result), prefix_(std::move(prefix)) {}

    // Sets `out` from the member when it reads, else from `fallback`.
    template <class T, class Read>
    void Scalar(const char* name, T& out, T fallback, Read read) {
        const Json* j = Find(name);
        if (!j) {
            out = fallback;
            return;
        }
        Why why;
        if (auto v = read(*j, why)) {
            out = *v;
        } else {
            out = fallback;
            Problem(name, why.text);
        }
    }

    // The member when it is an array; null when it is missing, or (reported) no array.
    const Json* ArrayMember(const char* name) {
        const Json* j = Find(name);
        if (j && !j->is_array()) {
            Problem(name, std::string("a ") + j->type_name() + " where an array belongs");
            return nullptr;
        }
        return j;
    }

    // An array member; a bad element takes `elementFallback` so that positions stay as stored.
    // Answers nullopt when the member is missing or is no array.
    template <class T, class Read>
    std::optional<std::vector<T>> Array(const char* name, T elementFallback, Read read) {
        const Json* j = ArrayMember(name);
        if (!j) return std::nullopt;
        std::vector<T> out;
        out.reserve(j->size());
        for (size_t i = 0; i < j->size(); ++i) {
            Why why;
            if (auto v = read((*j)[i], why)) {
                out.push_back(*v);
            } else {
                out.push_back(elementFallback);
                Problem(std::string(name) + "[" + std::to_string(i) + "]", why.text);
            }
        }
        return out;
    }

    // The array member, or `fallback` when it is missing or no array.
    template <class T, class Read>
    void ArrayOr(const char* name, std::vector<T>& out, std::vector<T> fallback, T elementFallback, Read read) {
        if (auto v = Array(name, elementFallback, read))
            out = std::move(*v);
        else
            out = std::move(fallback);
    }

    // An array of objects, each read by `read(object, prefix)`; anything else in it is skipped.
    // Answers nullopt when the member is missing or is no array.
    template <class T, class ReadEntry>
    std::optional<std::vector<T>> Objects(const char* name, ReadEntry read) {
        const Json* j = ArrayMember(name);
        if (!j) return std::nullopt;
        std::vector<T> out;
        for (size_t i = 0; i < j->size(); ++i) {
            const Json& e = (*j)[i];
            const std::string at = std::string(name) + "[" + std::to_string(i) + "]";
            if (e.is_object())
                out.push_back(read(e, prefix_ + at + "."));
            else
                Problem(at, std::string("a ") + e.type_name() + " skipped");
        }
        return out;
    }

    template <class T, class Read>
    void OptionalArray(const char* name, std::optional<std::vector<T>>& out, T elementFallback, Read read) {
        out = Array(name, elementFallback, read);
    }

    // The member if it is present; a missing member is recorded.
    const Json* Find(const char* name) {
        auto it = object_.find(name);
        if (it == object_.end()) {
            if (prefix_.empty()) result_.missingMembers.insert(name);
            return nullptr;
        }
        return &*it;
    }

    void Problem(const std::string& name, const std::string& why) { result_.problems.push_back(prefix_ + name + ": " + why); }

private:
    const Json& object_;
    UserData::ReadResult& result_;
    std::string prefix_;
};

PetDataInfo ReadPet(const Json& o, UserData::ReadResult& result, const std::string& prefix) {
    MemberReader r(o, result, prefix);
    PetDataInfo p;
    r.Scalar("bIsOpenPet", p.bIsOpenPet, false, ReadBool);
    r.Scalar("nLevel", p.nLevel, 0, ReadInt);
    r.Scalar("nAwakeCount", p.nAwakeCount, 0, ReadInt);
    r.Scalar("fStrGrowthRate", p.fStrGrowthRate, 0.0f, ReadFloat);
    r.Scalar("fDexGrowthRate", p.fDexGrowthRate, 0.0f, ReadFloat);
    r.Scalar("fIntGrowthRate", p.fIntGrowthRate, 0.0f, ReadFloat);
    r.Scalar("fTotalGrowthRate", p.fTotalGrowthRate, 0.0f, ReadFloat);
    r.Scalar("nDuplicateCount", p.nDuplicateCount, 0, ReadInt);
    // The slots are fixed in memory: a shorter stored list leaves empty slots, a longer one is cut.
    p.nRuneId.fill(0);
    if (auto runes = r.Array("nRuneId", 0, ReadInt)) {
        if (runes->size() > p.nRuneId.size())
            r.Problem("nRuneId", std::to_string(runes->size()) + " slots, kept " + std::to_string(p.nRuneId.size()));
        for (size_t i = 0; i < runes->size() && i < p.nRuneId.size(); ++i) p.nRuneId[i] = (*runes)[i];
    }
    return p;
}

OrderedJson BoolArray(const std::vector<bool>& v) {
    OrderedJson a = OrderedJson::array();
    for (bool b : v) a.push_back(b);
    return a;
}

template <class T>
OrderedJson IntArray(const std::vector<T>& v) {
    OrderedJson a = OrderedJson::array();
    for (const T& x : v) a.push_back(static_cast<int>(x));
    return a;
}

template <class V>
OrderedJson OptArray(const std::optional<V>& v, OrderedJson (*f)(const V&)) {
    return v ? f(*v) : OrderedJson::array();
}

}  // namespace

int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit) return limit + 1;
            }
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth;
        }
    }
    return deepest;
}

std::string UserData::ToJson() const {
    OrderedJson j;
    j["strDeviceId"] = strDeviceId;
    j["strUserName"] = strUserName;
    j["fBGMScale"] = ShortestDouble(fBGMScale);
    j["fSFXScale"] = ShortestDouble(fSFXScale);
    j["nLanguageIndex"] = nLanguageIndex;
    j["timeGameDate"] = timeGameDate.ToString();
    j["timeGameDateNextMonday"] = timeGameDateNextMonday.ToString();
    j["timeLastUpdate"] = timeLastUpdate.ToString();
    j["timeLastIdleRewardTime"] = timeLastIdleRewardTime.ToString();
    j["nPlayerLevel"] = nPlayerLevel;
    j["nCurPlayerExp"] = nCurPlayerExp;
    j["bIsOpenSkill"] = OptArray(bIsOpenSkill, BoolArray);
    j["nPlayerSkillLevel"] = OptArray(nPlayerSkillLevel, IntArray<int>);
    j["nSelectSummonPetListIndex"] = OptArray(nSelectSummonPetListIndex, IntArray<int>);
    j["timeBattlePassRemainingDays"] = timeBattlePassRemainingDays.ToString();
    j["nBattlePassScore"] = nBattlePassScore;
    j["nDailyBattlePassExp"] = nDailyBattlePassExp;
    j["bIsGetBattlePassReward_Premium"] = BoolArray(bIsGetBattlePassReward_Premium);
    j["bIsGetBattlePassReward_Normal"] = BoolArray(bIsGetBattlePassReward_Normal);
    OrderedJson pets = OrderedJson::array();
    if (petDataInfoList) {
        for (const PetDataInfo& p : *petDataInfoList) {
            OrderedJson o;
            o["bIsOpenPet"] = p.bIsOpenPet;
            o["nLevel"] = p.nLevel;
            o["nAwakeCount"] = p.nAwakeCount;
            o["fStrGrowthRate"] = ShortestDouble(p.fStrGrowthRate);
            o["fDexGrowthRate"] = ShortestDouble(p.fDexGrowthRate);
            o["fIntGrowthRate"] = ShortestDouble(p.fIntGrowthRate);
            o["fTotalGrowthRate"] = ShortestDouble(p.fTotalGrowthRate);
            o["nDuplicateCount"] = p.nDuplicateCount;
            o["nRuneId"] = IntArray(std::vector<int>(p.nRuneId.begin(), p.nRuneId.end()));
            pets.push_back(std::move(o));
        }
    }
    j["petDataInfoList"] = std::move(pets);
    j["bIsClearMission"] = OptArray(bIsClearMission, BoolArray);
    j["nCurMissionCount"] = OptArray(nCurMissionCount, IntArray<int>);
    j["bIsReceiveStageReward"] = OptArray(bIsReceiveStageReward, BoolArray);
    j["bIsCanReceiveStageReward"] = OptArray(bIsCanReceiveStageReward, BoolArray);
    j["nWeeklyPurchaseRestrictions"] = IntArray(nWeeklyPurchaseRestrictions);
    j["nDailyDungeonClearLevel"] = OptArray(nDailyDungeonClearLevel, IntArray<int>);
    j["nDailyDungeonCurSelectLevel"] = OptArray(nDailyDungeonCurSelectLevel, IntArray<int>);
    j["bIsDailyDungeonClear"] = bIsDailyDungeonClear;
    j["nCurPlayerPetDrawCount"] = nCurPlayerPetDrawCount;
    j["nPlayerMaxStage"] = nPlayerMaxStage;
    j["nTutorialTalkIndex"] = nTutorialTalkIndex;
    j["nAttendanceDay"] = nAttendanceDay;
    j["bIsCanAttendance"] = bIsCanAttendance;
    j["bIsCanFreeRuneDraw"] = bIsCanFreeRuneDraw;
    j["bIsCanFreeGold"] = bIsCanFreeGold;
    j["bIsCanFreeRoulette"] = bIsCanFreeRoulette;
    j["nStageSweepCountLeft"] = nStageSweepCountLeft;
    j["nDailyRouletteCount"] = nDailyRouletteCount;
    j["bIsOpenBox"] = OptArray(bIsOpenBox, BoolArray);
    j["nCurMissionScore"] = nCurMissionScore;
    j["nCurSelectStage"] = nCurSelectStage;
    j["nCurSelectDailyStage"] = nCurSelectDailyStage;
    j["eLegendPet"] = static_cast<int>(eLegendPet);
    j["nSpecialEquipmentClearLevel"] = nSpecialEquipmentClearLevel;
    j["nCurSelectSpecialEquipmentLevel"] = nCurSelectSpecialEquipmentLevel;
    j["nEnergyRecoveryCount"] = nEnergyRecoveryCount;
    j["nSlotCnt"] = nSlotCnt;
    OrderedJson items = OrderedJson::array();
    for (const ItemEntry& it : itemList) {
        OrderedJson o;
        o["nItemID"] = it.nItemID;
        o["eItemRating"] = static_cast<int>(it.eItemRating);
        items.push_back(std::move(o));
    }
    j["itemList"] = std::move(items);
    j["nRuneSlotCnt"] = nRuneSlotCnt;
    j["runeIdList"] = IntArray(runeIdList);
    j["nEquipItemId"] = OptArray(nEquipItemId, IntArray<int>);
    j["eEquipItemRating"] = OptArray(eEquipItemRating, IntArray<ItemRating>);
    j["nPlayerEquipUpgradeValue"] = OptArray(nPlayerEquipUpgradeValue, IntArray<int>);
    j["nSuportPetIndex"] = OptArray(nSuportPetIndex, IntArray<int>);
    j["nPlayerShieldLevel"] = nPlayerShieldLevel;
    return j.dump();
}

UserData::ReadResult UserData::FromJson(std::string_view text) {
    ReadResult result;
    if (JsonNestingDepth(text, kMaxNestingDepth) > kMaxNestingDepth) {
        result.error = "the record is nested deeper than " + std::to_string(kMaxNestingDepth) + " levels";
        return result;
    }
    Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        result.error = "the record is no JSON text";
        return result;
    }
    if (!root.is_object()) {
        result.error = std::string("the record is a JSON ") + root.type_name() + ", not an object";
        return result;
    }

    UserData& d = result.userData;
    MemberReader r(root, result);
    const engine::DateTime zero;
    r.Scalar("strDeviceId", d.strDeviceId, std::string(), ReadString);
    r.Scalar("strUserName", d.strUserName, std::string(), ReadString);
    r.Scalar("fBGMScale", d.fBGMScale, 1.0f, ReadFloat);
    r.Scalar("fSFXScale", d.fSFXScale, 1.0f, ReadFloat);
    r.Scalar("nLanguageIndex", d.nLanguageIndex, 0, ReadInt);
    r.Scalar("timeGameDate", d.timeGameDate, zero, ReadDate);
    r.Scalar("timeGameDateNextMonday", d.timeGameDateNextMonday, zero, ReadDate);
    r.Scalar("timeLastUpdate", d.timeLastUpdate, zero, ReadDate);
    r.Scalar("timeLastIdleRewardTime", d.timeLastIdleRewardTime, zero, ReadDate);
    r.Scalar("nPlayerLevel", d.nPlayerLevel, 0, ReadInt);
    r.Scalar("nCurPlayerExp", d.nCurPlayerExp, 0, ReadInt);
    r.OptionalArray("bIsOpenSkill", d.bIsOpenSkill, false, ReadBool);
    r.OptionalArray("nPlayerSkillLevel", d.nPlayerSkillLevel, 0, ReadInt);
    r.OptionalArray("nSelectSummonPetListIndex", d.nSelectSummonPetListIndex, -1, ReadInt);
    r.Scalar("timeBattlePassRemainingDays", d.timeBattlePassRemainingDays, zero, ReadDate);
    r.Scalar("nBattlePassScore", d.nBattlePassScore, 0, ReadInt);
    r.Scalar("nDailyBattlePassExp", d.nDailyBattlePassExp, 0, ReadInt);
    r.ArrayOr("bIsGetBattlePassReward_Premium", d.bIsGetBattlePassReward_Premium,
              std::vector<bool>(kBattlePassPremiumCount, false), false, ReadBool);
    r.ArrayOr("bIsGetBattlePassReward_Normal", d.bIsGetBattlePassReward_Normal,
              std::vector<bool>(kBattlePassNormalCount, false), false, ReadBool);

    // Pets: every object is an entry; anything else in the list is skipped.
    d.petDataInfoList = r.Objects<PetDataInfo>(
        "petDataInfoList", [&](const Json& e, const std::string& at) { return ReadPet(e, result, at); });

    r.OptionalArray("bIsClearMission", d.bIsClearMission, false, ReadBool);
    r.OptionalArray("nCurMissionCount", d.nCurMissionCount, 0, ReadInt);
    r.OptionalArray("bIsReceiveStageReward", d.bIsReceiveStageReward, false, ReadBool);
    r.OptionalArray("bIsCanReceiveStageReward", d.bIsCanReceiveStageReward, false, ReadBool);
    r.ArrayOr("nWeeklyPurchaseRestrictions", d.nWeeklyPurchaseRestrictions, std::vector<int>(kWeeklyLimitedItemCount, 0),
              0, ReadInt);
    r.OptionalArray("nDailyDungeonClearLevel", d.nDailyDungeonClearLevel, 0, ReadInt);
    r.OptionalArray("nDailyDungeonCurSelectLevel", d.nDailyDungeonCurSelectLevel, 0, ReadInt);
    r.Scalar("bIsDailyDungeonClear", d.bIsDailyDungeonClear, false, ReadBool);
    r.Scalar("nCurPlayerPetDrawCount", d.nCurPlayerPetDrawCount, 0, ReadInt);
    r.Scalar("nPlayerMaxStage", d.nPlayerMaxStage, 0, ReadInt);
    r.Scalar("nTutorialTalkIndex", d.nTutorialTalkIndex, 0, ReadInt);
    r.Scalar("nAttendanceDay", d.nAttendanceDay, 0, ReadInt);
    r.Scalar("bIsCanAttendance", d.bIsCanAttendance, false, ReadBool);
    r.Scalar("bIsCanFreeRuneDraw", d.bIsCanFreeRuneDraw, true, ReadBool);
    r.Scalar("bIsCanFreeGold", d.bIsCanFreeGold, true, ReadBool);
    r.Scalar("bIsCanFreeRoulette", d.bIsCanFreeRoulette, true, ReadBool);
    r.Scalar("nStageSweepCountLeft", d.nStageSweepCountLeft, 5, ReadInt);
    r.Scalar("nDailyRouletteCount", d.nDailyRouletteCount, 10, ReadInt);
    r.OptionalArray("bIsOpenBox", d.bIsOpenBox, false, ReadBool);
    r.Scalar("nCurMissionScore", d.nCurMissionScore, 0, ReadInt);
    r.Scalar("nCurSelectStage", d.nCurSelectStage, 0, ReadInt);
    r.Scalar("nCurSelectDailyStage", d.nCurSelectDailyStage, 0, ReadInt);
    int legend = 0;
    r.Scalar("eLegendPet", legend, static_cast<int>(PetType::Panda), ReadInt);
    d.eLegendPet = static_cast<PetType>(legend);
    r.Scalar("nSpecialEquipmentClearLevel", d.nSpecialEquipmentClearLevel, 0, ReadInt);
    r.Scalar("nCurSelectSpecialEquipmentLevel", d.nCurSelectSpecialEquipmentLevel, 0, ReadInt);
    r.Scalar("nEnergyRecoveryCount", d.nEnergyRecoveryCount, 0, ReadInt);
    r.Scalar("nSlotCnt", d.nSlotCnt, 0, ReadInt);

    // Items: every object is an entry; a rating that names none is Normal.
    d.itemList = r.Objects<ItemEntry>("itemList", [&](const Json& e, const std::string& at) {
                      ItemEntry entry;
                      MemberReader ir(e, result, at);
                      ir.Scalar("nItemID", entry.nItemID, 0, ReadInt);
                      ir.Scalar("eItemRating", entry.eItemRating, ItemRating::Normal, ReadRating);
                      return entry;
                  }).value_or(std::vector<ItemEntry>());

    r.Scalar("nRuneSlotCnt", d.nRuneSlotCnt, 0, ReadInt);
    // Runes: an unreadable id is dropped rather than turned into a rune that does not exist.
    d.runeIdList.clear();
    if (auto runes = r.Array("runeIdList", std::numeric_limits<int>::min(), ReadInt)) {
        for (int id : *runes)
            if (id != std::numeric_limits<int>::min()) d.runeIdList.push_back(id);
    }
    r.OptionalArray("nEquipItemId", d.nEquipItemId, -1, ReadInt);
    r.OptionalArray("eEquipItemRating", d.eEquipItemRating, ItemRating::Normal, ReadRating);
    r.OptionalArray("nPlayerEquipUpgradeValue", d.nPlayerEquipUpgradeValue, 0, ReadInt);
    r.OptionalArray("nSuportPetIndex", d.nSuportPetIndex, -1, ReadInt);
    r.Scalar("nPlayerShieldLevel", d.nPlayerShieldLevel, 0, ReadInt);
    return result;
}
