/*
 * Turns the player's record into JSON text and back, driven in both directions by one table of
 * fields per record type. ToJson walks the table and writes each member under its stored name;
 * FromJson checks the nesting depth, parses, then walks the same table and recurses into lists of
 * nested records. A value that does not read is replaced or left out and noted in the shared
 * ReadResult, so one bad member does not cost the rest. Only a text that is too deep, is no JSON
 * or is no object fails as a whole.
 */
#include "data/UserData.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A float written as its shortest decimal form (0.8f as 0.8, not 0.800000011920929), which reads
// back to the same float.
double ShortestDouble(float f) {
    // JSON has no infinity or NaN, so both are written as 0.
    if (!std::isfinite(f)) return 0.0;
    std::array<char, 64> buf{};
    // Without a precision, to_chars gives the shortest digits that still identify the float.
    // Parsing them as a double makes the JSON writer print those same short digits.
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), f);
    if (ec != std::errc()) return static_cast<double>(f);
    double d = 0.0;
    std::from_chars(buf.data(), end, d);
    return d;
}

// The result is a view into the caller's text and lives no longer than it. The casts to unsigned
// char matter because isspace is undefined for negative values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::optional<int> ParseIntText(std::string_view s) {
    s = Trim(s);
    // from_chars takes a leading minus but neither a plus nor spaces, so these are removed first:
    // " +12 " reads as 12.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up: "12a" stops at the a and is refused, and "3000000000" is
    // refused as out of range for an int.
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
        // The range is checked on the 64-bit value before narrowing, so 3000000000 is refused
        // instead of wrapping to a negative int.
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
        // A whole number stored with a fraction part is accepted: 5.0 reads as 5, while 5.5 is
        // refused. The range test must precede the cast, which is undefined for a double that does
        // not fit.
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
        // A double can hold values a float cannot, such as 1e39; they are refused here, before the
        // cast.
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
        why.text = "number outside the float range";
        return std::nullopt;
    }
    if (j.is_string()) {
        std::string_view s = Trim(j.get_ref<const std::string&>());
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        float f = 0.0f;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), f);
        // from_chars also reads words such as "inf" and "nan", hence the isfinite test on top of
        // the check that all characters were used.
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
        // Case does not matter for a flag stored as text: "True" and "TRUE" both read as true.
        // Numbers are not taken as flags, so a stored 1 is reported and replaced.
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
    // The position in kNames is cast straight to ItemRating, so the order of the names must match
    // the enum's values. The comparison is case-sensitive.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (s == kNames[i]) return static_cast<ItemRating>(i);
    return std::nullopt;
}

// A rating by name ("Legend") or number (3, "3").
std::optional<ItemRating> ReadRating(const Json& j, Why& why) {
    // Text that is no rating name is not refused yet: it falls through to ReadInt, which accepts
    // "3".
    if (j.is_string())
        if (auto r = RatingFromName(j.get_ref<const std::string&>())) return r;
    Why ignored;
    // The bounds keep a number without a rating from being cast into the enum. ReadInt's own
    // reason is thrown away because it would speak of integers, not ratings.
    if (auto n = ReadInt(j, ignored); n && *n >= 0 && *n <= static_cast<int>(ItemRating::Epic))
        return static_cast<ItemRating>(*n);
    why.text = "no rating";
    return std::nullopt;
}

std::optional<std::string> ReadString(const Json& j, Why& why) {
    if (j.is_string()) return j.get<std::string>();
    // Numbers and flags are taken as their JSON text, so 42 becomes "42" and true becomes "true".
    // Null, arrays and objects are refused.
    if (j.is_number() || j.is_boolean()) return j.dump();
    why.text = std::string("a ") + j.type_name() + " where a text belongs";
    return std::nullopt;
}

// Reads the members of one JSON object, recording what was missing or replaced.
class MemberReader {
public:
    // The reader keeps references to the object and the result, so both must outlive it. The
    // prefix is the path of a nested object, such as "petDataInfoList[2].", and is empty for the
    // whole record.
    MemberReader(const Json& object, UserData::ReadResult& result, std::string prefix = "")
        : object_(object), result_(result), prefix_(std::move(prefix)) {}

    // Sets `out` from the member when it reads, else from `fallback`.
    template <class T, class Read>
    void Scalar(const char* name, T& out, T fallback, Read read) {
        const Json* j = Find(name);
        // A missing member takes the fallback without an entry in the problems; those are for
        // members that are present but do not read.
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
                // The index in the problem text is the stored position, which is also the position
                // in the result, since no element is skipped here.
                out.push_back(elementFallback);
                Problem(std::string(name) + "[" + std::to_string(i) + "]", why.text);
            }
        }
        return out;
    }

    // The array member, or `fallback` when it is missing or no array.
    template <class T, class Read>
    void ArrayOr(const char* name, std::vector<T>& out, std::vector<T> fallback, T elementFallback, Read read) {
        // An array that is present but empty counts as a value: it gives an empty vector, not the
        // fallback.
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
            // Skipping closes the gap: an object, a number and another object give two entries,
            // and the problem names index 1. The prefix passed on includes this reader's own, so
            // deeper problems carry their full path.
            if (e.is_object())
                out.push_back(read(e, prefix_ + at + "."));
            else
                Problem(at, std::string("a ") + e.type_name() + " skipped");
        }
        return out;
    }

    template <class T, class Read>
    void OptionalArray(const char* name, std::optional<std::vector<T>>& out, T elementFallback, Read read) {
        // A missing member, or one that is no array, leaves the optional unset, even if it held a
        // value before.
        out = Array(name, elementFallback, read);
    }

    // The member if it is present; a missing member is recorded.
    const Json* Find(const char* name) {
        auto it = object_.find(name);
        if (it == object_.end()) {
            // Only members missing from the top-level record are listed. In nested objects, whose
            // prefix is not empty, a missing member takes its default with no trace.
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

// What a reader does with an element of an array that does not read.
enum class BadElement {
    KeepPlace,  // it takes the field's element default, so that positions stay as stored
    Drop,       // it is left out
};

// Gives the element type of a vector, an optional vector or a fixed array. For everything else it
// gives monostate, which the code below tests to tell single values from lists; a string therefore
// counts as a single value.
template <class T>
struct ElementOfT {
    using type = std::monostate;
};
template <class T>
struct ElementOfT<std::vector<T>> {
    using type = T;
};
template <class T>
struct ElementOfT<std::optional<std::vector<T>>> {
    using type = T;
};
template <class T, size_t N>
struct ElementOfT<std::array<T, N>> {
    using type = T;
};
template <class T>
using ElementOf = typename ElementOfT<T>::type;

// The types that have a FieldsOf table. A new record type needs both an entry here and a table, or
// Write and ReadField will not treat it as a record.
template <class T>
inline constexpr bool kIsRecord =
    std::is_same_v<T, UserData> || std::is_same_v<T, PetDataInfo> || std::is_same_v<T, UserData::ItemEntry>;

// One member of a stored record: its name in the JSON, where it lives, and what a reader takes when
// it is missing or does not read (`fallback`), or when one element of it does not (`element`).
template <class Record, class T>
struct Field {
    const char* name;
    // A pointer to member ties the entry to no particular object, so one table serves both writing
    // from a record and reading into one.
    T Record::*member;
    T fallback;
    // For a single value this is an empty monostate and is not used.
    ElementOf<T> element;
    BadElement bad;
};

// T is deduced from the member pointer alone, because type_identity_t keeps the fallback out of
// deduction. That lets a table pass nullopt or a plain 0 and have it converted to the member's
// type.
template <class Record, class T>
Field<Record, T> Of(const char* name, T Record::*member, std::type_identity_t<T> fallback = T{},
                    ElementOf<T> element = {}, BadElement bad = BadElement::KeepPlace) {
    return {name, member, std::move(fallback), std::move(element), bad};
}

// The tables: each record's members in the order they are written, which is the stored order.
const auto& FieldsOf(std::type_identity<UserData::ItemEntry>) {
    using E = UserData::ItemEntry;
    // Built once, at the first call, and shared by later calls. The empty type_identity argument
    // only selects the overload, so no record is needed to ask for its table.
    static const auto fields = std::make_tuple(Of("nItemID", &E::nItemID), Of("eItemRating", &E::eItemRating));
    return fields;
}

const auto& FieldsOf(std::type_identity<PetDataInfo>) {
    using P = PetDataInfo;
    static const auto fields = std::make_tuple(
        Of("bIsOpenPet", &P::bIsOpenPet), Of("nLevel", &P::nLevel, 0), Of("nAwakeCount", &P::nAwakeCount),
        Of("fStrGrowthRate", &P::fStrGrowthRate), Of("fDexGrowthRate", &P::fDexGrowthRate),
        Of("fIntGrowthRate", &P::fIntGrowthRate), Of("fTotalGrowthRate", &P::fTotalGrowthRate),
        Of("nDuplicateCount", &P::nDuplicateCount), Of("nRuneId", &P::nRuneId));
    return fields;
}

// The names are the keys in stored records: change one and the old value is no longer found, so
// the fallback takes its place. Order affects only the written text, since reading looks members
// up by name. A third argument replaces the type's own default, as in 5 for nStageSweepCountLeft;
// a fourth stands in for single unreadable elements, as in -1 for nEquipItemId.
const auto& FieldsOf(std::type_identity<UserData>) {
    using U = UserData;
    static const auto fields = std::make_tuple(
        Of("strDeviceId", &U::strDeviceId), Of("strUserName", &U::strUserName), Of("fBGMScale", &U::fBGMScale, 1.0f),
        Of("fSFXScale", &U::fSFXScale, 1.0f), Of("nLanguageIndex", &U::nLanguageIndex),
        Of("timeGameDate", &U::timeGameDate), Of("timeGameDateNextMonday", &U::timeGameDateNextMonday),
        Of("timeLastUpdate", &U::timeLastUpdate), Of("timeLastIdleRewardTime", &U::timeLastIdleRewardTime),
        Of("nPlayerLevel", &U::nPlayerLevel), Of("nCurPlayerExp", &U::nCurPlayerExp),
        Of("bIsOpenSkill", &U::bIsOpenSkill), Of("nPlayerSkillLevel", &U::nPlayerSkillLevel),
        Of("nSelectSummonPetListIndex", &U::nSelectSummonPetListIndex, std::nullopt, -1),
        Of("timeBattlePassRemainingDays", &U::timeBattlePassRemainingDays),
        Of("nBattlePassScore", &U::nBattlePassScore), Of("nDailyBattlePassExp", &U::nDailyBattlePassExp),
        Of("bIsGetBattlePassReward_Premium", &U::bIsGetBattlePassReward_Premium,
           std::vector<bool>(U::kBattlePassPremiumCount, false)),
        Of("bIsGetBattlePassReward_Normal", &U::bIsGetBattlePassReward_Normal,
           std::vector<bool>(U::kBattlePassNormalCount, false)),
        Of("petDataInfoList", &U::petDataInfoList), Of("bIsClearMission", &U::bIsClearMission),
        Of("nCurMissionCount", &U::nCurMissionCount), Of("bIsReceiveStageReward", &U::bIsReceiveStageReward),
        Of("bIsCanReceiveStageReward", &U::bIsCanReceiveStageReward),
        Of("nWeeklyPurchaseRestrictions", &U::nWeeklyPurchaseRestrictions,
           std::vector<int>(U::kWeeklyLimitedItemCount, 0)),
        Of("nDailyDungeonClearLevel", &U::nDailyDungeonClearLevel),
        Of("nDailyDungeonCurSelectLevel", &U::nDailyDungeonCurSelectLevel),
        Of("bIsDailyDungeonClear", &U::bIsDailyDungeonClear), Of("nCurPlayerPetDrawCount", &U::nCurPlayerPetDrawCount),
        Of("nPlayerMaxStage", &U::nPlayerMaxStage), Of("nTutorialTalkIndex", &U::nTutorialTalkIndex),
        Of("nAttendanceDay", &U::nAttendanceDay), Of("bIsCanAttendance", &U::bIsCanAttendance),
        Of("bIsCanFreeRuneDraw", &U::bIsCanFreeRuneDraw, true), Of("bIsCanFreeGold", &U::bIsCanFreeGold, true),
        Of("bIsCanFreeRoulette", &U::bIsCanFreeRoulette, true), Of("nStageSweepCountLeft", &U::nStageSweepCountLeft, 5),
        Of("nDailyRouletteCount", &U::nDailyRouletteCount, 10), Of("bIsOpenBox", &U::bIsOpenBox),
        Of("nCurMissionScore", &U::nCurMissionScore), Of("nCurSelectStage", &U::nCurSelectStage),
        Of("nCurSelectDailyStage", &U::nCurSelectDailyStage), Of("eLegendPet", &U::eLegendPet, PetType::Panda),
        Of("nSpecialEquipmentClearLevel", &U::nSpecialEquipmentClearLevel),
        Of("nCurSelectSpecialEquipmentLevel", &U::nCurSelectSpecialEquipmentLevel),
        Of("nEnergyRecoveryCount", &U::nEnergyRecoveryCount), Of("nSlotCnt", &U::nSlotCnt), Of("itemList", &U::itemList),
        Of("nRuneSlotCnt", &U::nRuneSlotCnt),
        // An unreadable rune id is dropped rather than turned into a rune that does not exist.
        Of("runeIdList", &U::runeIdList, {}, 0, BadElement::Drop),
        Of("nEquipItemId", &U::nEquipItemId, std::nullopt, -1),
        Of("eEquipItemRating", &U::eEquipItemRating, std::nullopt, ItemRating::Normal),
        Of("nPlayerEquipUpgradeValue", &U::nPlayerEquipUpgradeValue),
        Of("nSuportPetIndex", &U::nSuportPetIndex, std::nullopt, -1), Of("nPlayerShieldLevel", &U::nPlayerShieldLevel));
    return fields;
}

template <class Record, class Visit>
void ForEachField(Visit&& visit) {
    // The fold over the comma operator visits the fields from left to right, so the table's order
    // is kept. Each field has its own type, so the visitor must be generic.
    std::apply([&](const auto&... field) { (visit(field), ...); }, FieldsOf(std::type_identity<Record>()));
}

// Writing. Unset optional arrays are written as empty arrays.
template <class T>
OrderedJson Write(const T& v) {
    if constexpr (std::is_same_v<T, float>) {
        return ShortestDouble(v);
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        return v.ToString();
    } else if constexpr (std::is_enum_v<T>) {
        // Enums are stored as numbers, which ReadRating and the PetType branch of ReadAs accept.
        return static_cast<int>(v);
    } else if constexpr (kIsRecord<T>) {
        OrderedJson o;
        // ordered_json keeps the order of insertion; the plain Json type would sort the members by
        // name.
        ForEachField<T>([&](const auto& f) { o[f.name] = Write(v.*f.member); });
        return o;
    } else if constexpr (!std::is_same_v<ElementOf<T>, std::monostate>) {
        // Created as an array explicitly, because a default-constructed value would be written as
        // null when there are no elements. Read back, an empty array gives an optional that is set
        // and empty.
        OrderedJson a = OrderedJson::array();
        if constexpr (requires { v.has_value(); }) {
            if (v)
                for (const auto& x : *v) a.push_back(Write(static_cast<ElementOf<T>>(x)));
        } else {
            // The cast makes Write see the declared element type, whatever vector<bool> hands out
            // while iterating.
            for (const auto& x : v) a.push_back(Write(static_cast<const ElementOf<T>&>(x)));
        }
        return a;
    } else {
        return v;
    }
}

// Reading one value of a scalar type.
template <class T>
std::optional<T> ReadAs(const Json& j, Why& why) {
    if constexpr (std::is_same_v<T, std::string>) return ReadString(j, why);
    else if constexpr (std::is_same_v<T, float>) return ReadFloat(j, why);
    else if constexpr (std::is_same_v<T, bool>) return ReadBool(j, why);
    else if constexpr (std::is_same_v<T, int>) return ReadInt(j, why);
    else if constexpr (std::is_same_v<T, engine::DateTime>) return ReadDate(j, why);
    else if constexpr (std::is_same_v<T, ItemRating>) return ReadRating(j, why);
    else if constexpr (std::is_same_v<T, PetType>) {
        // As stored; applying the record checks the range.
        if (auto n = ReadInt(j, why)) return static_cast<PetType>(*n);
        return std::nullopt;
    } else {
        // The condition depends on T, so it fails only when ReadAs is instantiated for a type
        // without a reader. A new member type is thus caught at build time.
        static_assert(!sizeof(T), "no reader for this member type");
    }
}

// Declared ahead because ReadField and ReadRecord call each other. The default argument stands
// here and may not be repeated at the definition.
template <class Record>
Record ReadRecord(const Json& o, UserData::ReadResult& result, const std::string& prefix, Record record = {});

// Picks the way of reading from the member's type at compile time, and for vectors also from the
// field's BadElement setting. Each path assigns the member, so nothing of its earlier value is
// left.
template <class Record, class T>
void ReadField(MemberReader& r, UserData::ReadResult& result, Record& record, const Field<Record, T>& f) {
    T& out = record.*f.member;
    using E = ElementOf<T>;
    // Lists of records are tested first, as ReadAs has no reader for a record. The field's
    // fallback plays no part: a missing list leaves an optional unset and a plain vector empty.
    if constexpr (kIsRecord<E>) {
        // Every object is an entry; anything else in the list is skipped.
        auto entries = r.Objects<E>(f.name, [&](const Json& e, const std::string& at) {
            return ReadRecord<E>(e, result, at);
        });
        if constexpr (requires { out.has_value(); })
            out = std::move(entries);
        else
            out = std::move(entries).value_or(T());
    } else if constexpr (std::is_same_v<E, std::monostate>) {
        r.Scalar(f.name, out, f.fallback, ReadAs<T>);
    } else if constexpr (requires { out.has_value(); }) {
        // The table's fallback is not used for optional arrays; only the element default is.
        r.OptionalArray(f.name, out, f.element, ReadAs<E>);
    } else if constexpr (requires { std::tuple_size<T>::value; }) {
        // The slots are fixed in memory: a shorter stored list leaves the rest at the default, a
        // longer one is cut.
        out = f.fallback;
        // With five slots in memory, three stored values fill the first three and leave two at the
        // default, without a report. Seven stored values lose the last two, and the problem reads
        // "7 slots, kept 5".
        if (auto v = r.Array(f.name, f.element, ReadAs<E>)) {
            if (v->size() > out.size())
                r.Problem(f.name, std::to_string(v->size()) + " slots, kept " + std::to_string(out.size()));
            for (size_t i = 0; i < v->size() && i < out.size(); ++i) out[i] = (*v)[i];
        }
    } else if (f.bad == BadElement::Drop) {
        out = f.fallback;
        // The outer optional tells Array whether the element was read; the inner one lets an empty
        // value mark a bad element. A plain 0 as the mark could not be told from a stored 0.
        auto read = [](const Json& j, Why& why) -> std::optional<std::optional<E>> {
            if (auto v = ReadAs<E>(j, why)) return std::optional<E>(std::move(*v));
            return std::nullopt;
        };
        // For the stored list 7, "x", 9, Array gives 7, an empty mark and 9 and reports index 1;
        // the loop then keeps 7 and 9. The fallback stays only when the member is missing or is no
        // array.
        if (auto v = r.Array(f.name, std::optional<E>(), read)) {
            out.clear();
            for (auto& x : *v)
                if (x) out.push_back(std::move(*x));
        }
    } else {
        r.ArrayOr(f.name, out, f.fallback, f.element, ReadAs<E>);
    }
}

// Starts from the record passed in, or a default one, and overwrites the members named in its
// table; a member outside the table keeps its starting value.
template <class Record>
Record ReadRecord(const Json& o, UserData::ReadResult& result, const std::string& prefix, Record record) {
    MemberReader r(o, result, prefix);
    ForEachField<Record>([&](const auto& f) { ReadField(r, result, record, f); });
    return record;
}

}  // namespace

// Scans the text once without recursion and without building anything, so it can run before the
// parser. It does not check that the text is valid or that the kinds of brackets match. For
// [[1],{}] the depth goes 1, 2, 1, 2, 1, 0 and the answer is 2.
int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // A backslash skips the next character, so an escaped quote does not end the string.
            // Brackets inside strings are not counted.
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
                // Stops at the first level past the limit, so limit + 1 means "too deep" and not
                // the real depth.
                if (deepest > limit) return limit + 1;
            }
        } else if (c == ']' || c == '}') {
            // A stray closing bracket does not take the depth below zero, where it would hide
            // later opening ones.
            if (depth > 0) --depth;
        }
    }
    return deepest;
}

// Gives compact text without line breaks. The string members must be valid UTF-8, as dump() throws
// on anything else.
std::string UserData::ToJson() const { return Write(*this).dump(); }

UserData::ReadResult UserData::FromJson(std::string_view text) {
    ReadResult result;
    // Comes before the parse, so a text past the limit is refused before any tree is built from
    // it.
    if (JsonNestingDepth(text, kMaxNestingDepth) > kMaxNestingDepth) {
        result.error = "the record is nested deeper than " + std::to_string(kMaxNestingDepth) + " levels";
        return result;
    }
    // With exceptions off, bad text gives a discarded value instead of a throw, which the next
    // test turns into an error.
    Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        result.error = "the record is no JSON text";
        return result;
    }
    if (!root.is_object()) {
        result.error = std::string("the record is a JSON ") + root.type_name() + ", not an object";
        return result;
    }

    // The empty prefix marks this as the top level, which is what makes Find list missing members.
    // Replaced values do not set the error; they appear only in the problems.
    result.userData = ReadRecord<UserData>(root, result, "");
    return result;
}
