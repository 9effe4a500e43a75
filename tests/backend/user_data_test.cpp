// The player record: its JSON form, the tolerant reader and the nesting guard.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "server/Service.h"

namespace {

using engine::DateTime;
using nlohmann::json;

// The 55 members in the order the record is written.
const std::vector<std::string> kMemberOrder = {
    "strDeviceId", "strUserName", "fBGMScale", "fSFXScale", "nLanguageIndex", "timeGameDate",
    "timeGameDateNextMonday", "timeLastUpdate", "timeLastIdleRewardTime", "nPlayerLevel", "nCurPlayerExp",
    "bIsOpenSkill", "nPlayerSkillLevel", "nSelectSummonPetListIndex", "timeBattlePassRemainingDays",
    "nBattlePassScore", "nDailyBattlePassExp", "bIsGetBattlePassReward_Premium", "bIsGetBattlePassReward_Normal",
    "petDataInfoList", "bIsClearMission", "nCurMissionCount", "bIsReceiveStageReward", "bIsCanReceiveStageReward",
    "nWeeklyPurchaseRestrictions", "nDailyDungeonClearLevel", "nDailyDungeonCurSelectLevel", "bIsDailyDungeonClear",
    "nCurPlayerPetDrawCount", "nPlayerMaxStage", "nTutorialTalkIndex", "nAttendanceDay", "bIsCanAttendance",
    "bIsCanFreeRuneDraw", "bIsCanFreeGold", "bIsCanFreeRoulette", "nStageSweepCountLeft", "nDailyRouletteCount",
    "bIsOpenBox", "nCurMissionScore", "nCurSelectStage", "nCurSelectDailyStage", "eLegendPet",
    "nSpecialEquipmentClearLevel", "nCurSelectSpecialEquipmentLevel", "nEnergyRecoveryCount", "nSlotCnt", "itemList",
    "nRuneSlotCnt", "runeIdList", "nEquipItemId", "eEquipItemRating", "nPlayerEquipUpgradeValue", "nSuportPetIndex",
    "nPlayerShieldLevel"};

// A record in which every member differs from its default and from its neighbours.
UserData FullRecord() {
    // The stored file records/full_record.json holds this same record and is compared with it byte
    // for byte, so a value changed here must be changed there too. The order of the assignments
    // does not matter; the writer sets the order of the members.
    UserData d;
    d.strDeviceId = "device-7f3a";
    d.strUserName = "용사Kim";
    d.fBGMScale = 0.8f;
    d.fSFXScale = 0.35f;
    d.nLanguageIndex = 1;
    d.timeGameDate = DateTime(2026, 12, 30);
    d.timeGameDateNextMonday = DateTime(2027, 1, 4);
    d.timeLastUpdate = DateTime(2026, 12, 30, 9, 41, 7);
    d.timeLastIdleRewardTime = DateTime(2026, 12, 29, 23, 59, 59);
    d.timeBattlePassRemainingDays = DateTime(2027, 1, 31, 12, 0, 0);
    d.nBattlePassScore = 777;
    // The two reward lists exist by default, with 10 normal and 20 premium entries, so single
    // elements can be set without assigning the list first. Index 19 is the last premium one and
    // would be out of range in the normal list.
    d.bIsGetBattlePassReward_Normal[3] = true;
    d.bIsGetBattlePassReward_Premium[19] = true;
    d.nDailyBattlePassExp = 42;
    d.nPlayerLevel = 17;
    d.nCurPlayerExp = 1234;
    d.bIsOpenSkill = std::vector<bool>{true, false, true, true, false, false, false, false, false, true};
    d.nPlayerSkillLevel = std::vector<int>{5, 0, 3, 1, 0, 0, 0, 0, 0, 2};
    PetDataInfo pet;
    pet.bIsOpenPet = true;
    pet.nLevel = 33;
    pet.nAwakeCount = 4;
    // Growth rates such as 0.7 and 2.1 have no exact binary form, so they show whether a float
    // survives being written as text and read back.
    pet.fStrGrowthRate = 1.25f;
    pet.fDexGrowthRate = 0.7f;
    pet.fIntGrowthRate = 2.1f;
    pet.fTotalGrowthRate = 1.35f;
    pet.nDuplicateCount = 9;
    pet.nRuneId = {101, 0, 205, 0, 0, 308};
    // The second pet is left at its defaults, so the list holds both a filled entry and an
    // untouched one, and its length of 2 is checked after reading.
    d.petDataInfoList = std::vector<PetDataInfo>{pet, PetDataInfo()};
    d.nSelectSummonPetListIndex = std::vector<int>{0, -1, 1, -1, -1};
    // This list is optional and has no default, so it must be given a value before it is
    // dereferenced to set its last element, index 10 of 11.
    d.bIsClearMission = std::vector<bool>(11, false);
    (*d.bIsClearMission)[10] = true;
    d.nCurMissionCount = std::vector<int>{3, 0, 0, 1, 0, 0, 0, 0, 0, 0, 12};
    d.bIsOpenBox = std::vector<bool>{true, true, false, false};
    d.nCurMissionScore = 60;
    d.nCurSelectStage = 12;
    d.nCurSelectDailyStage = 2;
    d.bIsReceiveStageReward = std::vector<bool>{true, true, false};
    d.bIsCanReceiveStageReward = std::vector<bool>{true, true, true};
    d.nWeeklyPurchaseRestrictions = std::vector<int>(12, 0);
    // The default is already twelve zeros, so one changed element is needed to tell a list that
    // was read from one that fell back to its default. Being the last element, it also shows a
    // list that was cut short.
    d.nWeeklyPurchaseRestrictions[11] = 3;
    d.nDailyDungeonClearLevel = std::vector<int>{4, 2, 0};
    d.nDailyDungeonCurSelectLevel = std::vector<int>{3, 1, 0};
    d.bIsDailyDungeonClear = true;
    d.nCurPlayerPetDrawCount = 150;
    d.nPlayerMaxStage = 14;
    d.nTutorialTalkIndex = 23;
    d.nAttendanceDay = 8;
    d.bIsCanAttendance = true;
    d.bIsCanFreeRuneDraw = false;
    d.bIsCanFreeGold = true;
    d.bIsCanFreeRoulette = false;
    d.nStageSweepCountLeft = 2;
    d.nDailyRouletteCount = 7;
    d.eLegendPet = PetType::MutationPanda;
    d.nSpecialEquipmentClearLevel = 6;
    d.nCurSelectSpecialEquipmentLevel = 5;
    d.nEnergyRecoveryCount = 1;
    d.itemList = {{10003, ItemRating::Legend}, {20000, ItemRating::Normal}, {90005, ItemRating::Epic}};
    d.nSlotCnt = 45;
    d.runeIdList = {101, 205, 205, 308};
    d.nRuneSlotCnt = 60;
    // The slots are positions and -1 is an empty one. The ratings below run in parallel: slot 0
    // holds item 10003 as Legend, and slot 5 holds 60008 as Epic.
    d.nEquipItemId = std::vector<int>{10003, -1, 30001, -1, -1, 60008};
    d.eEquipItemRating = std::vector<ItemRating>{ItemRating::Legend, ItemRating::Normal, ItemRating::Rare,
                                                 ItemRating::Normal, ItemRating::Normal, ItemRating::Epic};
    d.nPlayerEquipUpgradeValue = std::vector<int>{10, 0, 3, 0, 0, 1};
    d.nSuportPetIndex = std::vector<int>{1, -1, 0};
    d.nPlayerShieldLevel = 11;
    return d;
}

std::vector<std::string> MemberNames(const std::string& text) {
    std::vector<std::string> names;
    // ordered_json keeps the members as they stand in the text. The plain json type sorts its keys
    // by name, so it could not show the order in which they were written.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
    for (auto it = j.begin(); it != j.end(); ++it) names.push_back(it.key());
    return names;
}

TEST(UserDataWriter, WritesTheMembersInOrderOnOneLine) {
    const std::string text = FullRecord().ToJson();
    EXPECT_EQ(MemberNames(text), kMemberOrder);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const json j = json::parse(text);
    EXPECT_EQ(j["timeLastUpdate"], "2026-12-30 09:41:07");
    EXPECT_EQ(j["timeGameDate"], "2026-12-30 00:00:00");
    // Enumerations are stored as numbers, so giving an existing enumerator another value would
    // change the meaning of records already saved.
    EXPECT_EQ(j["eLegendPet"], 56);
    // The six slots are Legend, Normal, Rare, Normal, Normal, Epic, hence 3, 0, 1, 0, 0, 4. Epic
    // has a higher number than Legend, so the numbers must not be taken from the order of the
    // names elsewhere.
    EXPECT_EQ(j["eEquipItemRating"], json::parse("[3,0,1,0,0,4]"));
    EXPECT_EQ(j["itemList"][0], json::parse(R"({"nItemID":10003,"eItemRating":3})"));
    EXPECT_EQ(MemberNames(nlohmann::ordered_json::parse(text)["petDataInfoList"][0].dump()),
              (std::vector<std::string>{"bIsOpenPet", "nLevel", "nAwakeCount", "fStrGrowthRate", "fDexGrowthRate",
                                        "fIntGrowthRate", "fTotalGrowthRate", "nDuplicateCount", "nRuneId"}));
    // Volumes as a reader types them, not as their binary expansion.
    EXPECT_NE(text.find("\"fBGMScale\":0.8,"), std::string::npos) << text.substr(0, 120);
}

// The server's default quotas leave room above the largest record the game can write: every
// species owned with six runes, a full bag, a full rune inventory, wide numbers everywhere.
TEST(UserDataWriter, TheLargestRecordFitsTheServersDefaultsWithRoom) {
    // FullRecord supplies the lists of fixed length; the three lists that grow with play, pets,
    // bag and runes, are then replaced by long ones with wide numbers.
    UserData d = FullRecord();
    PetDataInfo pet;
    pet.bIsOpenPet = true;
    pet.nLevel = 2000000000;
    pet.nAwakeCount = 10;
    pet.fStrGrowthRate = pet.fDexGrowthRate = pet.fIntGrowthRate = pet.fTotalGrowthRate = 1.23456789f;
    pet.nDuplicateCount = 2000000000;
    pet.nRuneId = {1000001, 1000002, 1000003, 1000004, 1000005, 1000006};
    d.petDataInfoList = std::vector<PetDataInfo>(kPetTypeCount, pet);
    d.itemList = std::vector<UserData::ItemEntry>(200, {2000000000, ItemRating::Legend});
    d.runeIdList = std::vector<int>(300, 2000000000);
    const size_t bytes = d.ToJson().size();
    const server::Limits limits;
    std::cout << "largest record: " << bytes << " bytes\n";
    // Room means a factor here: three such records would fit into the limit for one value, and ten
    // into the player's whole quota below. A new member that makes the record longer uses up that
    // margin first.
    EXPECT_LE(bytes * 3, limits.maxValueBytes);
    // The record is one key; mail takes the rest of the player's quota.
    EXPECT_LE(bytes * 10, limits.maxUserDataBytesPerPlayer);
    EXPECT_GE(limits.maxUserDataKeysPerPlayer, 50);
}

TEST(UserDataReader, ReadsBackEveryMemberOfAWrittenRecord) {
    const UserData original = FullRecord();
    const std::string text = original.ToJson();
    const UserData::ReadResult read = UserData::FromJson(text);
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_TRUE(read.missingMembers.empty());
    // The streamed message is evaluated only when the check fails, and then the list has an
    // element, so front() is never called on an empty list.
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();
    // Writing what was read gives the same text: every member survived.
    EXPECT_EQ(read.userData.ToJson(), text);
    // And a few values checked directly, so that a writer and reader wrong the same way still fail.
    const UserData& d = read.userData;
    EXPECT_EQ(d.strUserName, "용사Kim");
    EXPECT_EQ(d.fBGMScale, 0.8f);
    EXPECT_EQ(d.timeLastUpdate, DateTime(2026, 12, 30, 9, 41, 7));
    EXPECT_EQ(d.eLegendPet, PetType::MutationPanda);
    ASSERT_TRUE(d.petDataInfoList);
    // This has to be an ASSERT: it ends the test before the element reads below could go past the
    // end of a shorter list.
    ASSERT_EQ(d.petDataInfoList->size(), 2u);
    EXPECT_EQ((*d.petDataInfoList)[0].fDexGrowthRate, 0.7f);
    EXPECT_EQ((*d.petDataInfoList)[0].nRuneId, (std::array<int, 6>{101, 0, 205, 0, 0, 308}));
    EXPECT_EQ(d.itemList, original.itemList);
    EXPECT_EQ(d.runeIdList, original.runeIdList);
    EXPECT_EQ(d.eEquipItemRating, original.eEquipItemRating);
    EXPECT_EQ(d.nSuportPetIndex, original.nSuportPetIndex);
}

// FullRecord() as an earlier build of the game stored it. Reading it and writing it again must give
// the same record and the same bytes, so that a change to the writer or the reader cannot slip by
// with both wrong the same way.
std::string StoredFullRecord() {
    // __FILE__ is spelled as the compiler was given it, so it can be a relative path. It is then
    // resolved against the build directory and not against the directory the test happens to run
    // in.
    std::filesystem::path here(__FILE__);
    if (here.is_relative()) here = std::filesystem::path(GAME_BINARY_DIR) / here;  // as the build named it
    const auto path = here.parent_path() / "records" / "full_record.json";
    // Binary mode keeps the bytes as they are, with no translation of line ends. The text is
    // compared with ToJson, which writes a single line, so the file must not end in a newline
    // either.
    std::ifstream in(path, std::ios::binary);
    // An ASSERT cannot be used in a function that returns a value. A file that does not open gives
    // an empty string, and the caller stops on that.
    EXPECT_TRUE(in) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(UserDataStored, ARecordStoredByAnEarlierBuildReadsBackEqualAndIsWrittenTheSame) {
    const std::string stored = StoredFullRecord();
    ASSERT_FALSE(stored.empty());
    const UserData::ReadResult read = UserData::FromJson(stored);
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_TRUE(read.missingMembers.empty());
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();
    // Three separate comparisons: the reader against the expected values, reader and writer
    // together against the stored bytes, and the writer alone against them. Matching mistakes in
    // reader and writer would pass the second but not the other two.
    EXPECT_TRUE(read.userData == FullRecord());
    EXPECT_EQ(read.userData.ToJson(), stored);
    EXPECT_EQ(FullRecord().ToJson(), stored);
}

TEST(UserDataReader, AnEmptyObjectGivesTheDefaultsAndReportsEveryMemberMissing) {
    // An absent member is listed in missingMembers and is not a problem; problems are for members
    // that are present but cannot be read. That is why an empty object reads without an error.
    const UserData::ReadResult read = UserData::FromJson("{}");
    ASSERT_TRUE(read.Ok());
    EXPECT_TRUE(read.problems.empty());
    // The equal count, together with the loop below, shows that the reader knows the names in
    // kMemberOrder and reports no others. A new member has to be added to that list, or this check
    // fails.
    EXPECT_EQ(read.missingMembers.size(), kMemberOrder.size());
    for (const std::string& m : kMemberOrder) EXPECT_TRUE(read.IsMissing(m)) << m;

    const UserData& d = read.userData;
    EXPECT_EQ(d.fBGMScale, 1.0f);
    EXPECT_EQ(d.fSFXScale, 1.0f);
    EXPECT_TRUE(d.bIsCanFreeRuneDraw);
    EXPECT_TRUE(d.bIsCanFreeGold);
    EXPECT_TRUE(d.bIsCanFreeRoulette);
    EXPECT_FALSE(d.bIsCanAttendance);
    EXPECT_EQ(d.nStageSweepCountLeft, 5);
    EXPECT_EQ(d.nDailyRouletteCount, 10);
    EXPECT_EQ(d.eLegendPet, PetType::Panda);
    EXPECT_EQ(d.nWeeklyPurchaseRestrictions, std::vector<int>(12, 0));
    EXPECT_EQ(d.bIsGetBattlePassReward_Premium, std::vector<bool>(20, false));
    EXPECT_EQ(d.bIsGetBattlePassReward_Normal, std::vector<bool>(10, false));
    EXPECT_EQ(d.nPlayerLevel, 0);
    EXPECT_EQ(d.timeGameDate, DateTime());
    EXPECT_EQ(d.strUserName, "");
    EXPECT_TRUE(d.itemList.empty());
    EXPECT_TRUE(d.runeIdList.empty());
    // Arrays without a default of their own are missing, not empty, so nobody indexes them by position.
    EXPECT_FALSE(d.bIsOpenSkill);
    EXPECT_FALSE(d.nPlayerSkillLevel);
    EXPECT_FALSE(d.petDataInfoList);
    EXPECT_FALSE(d.nSelectSummonPetListIndex);
    EXPECT_FALSE(d.bIsClearMission);
    EXPECT_FALSE(d.nDailyDungeonClearLevel);
    EXPECT_FALSE(d.nEquipItemId);
    EXPECT_FALSE(d.eEquipItemRating);
    EXPECT_FALSE(d.nPlayerEquipUpgradeValue);
    EXPECT_FALSE(d.nSuportPetIndex);
}

// One damaged member takes its default, is reported, and the rest of the record still reads.
TEST(UserDataReader, OneBadMemberNeverFailsTheRead) {
    struct Case {
        const char* member;
        const char* stored;
        const char* problem;  // the reported line starts with this
    };
    // The number 4294967296 is 2^32: cut to 32 bits it would become 0 and look like a valid level,
    // so it has to be reported as out of range. A stored null counts as a bad value, not as a
    // missing member.
    const Case cases[] = {
        {"nPlayerLevel", R"("seventeen")", "nPlayerLevel: "},
        {"nPlayerLevel", "4294967296", "nPlayerLevel: "},
        {"nPlayerLevel", "null", "nPlayerLevel: "},
        {"fBGMScale", R"("loud")", "fBGMScale: "},
        {"bIsCanFreeGold", R"("maybe")", "bIsCanFreeGold: "},
        {"timeLastUpdate", R"("yesterday")", "timeLastUpdate: "},
        {"timeLastUpdate", "17", "timeLastUpdate: "},
        {"bIsOpenSkill", R"({"a":1})", "bIsOpenSkill: "},
        {"nEquipItemId", "null", "nEquipItemId: "},
        {"petDataInfoList", "5", "petDataInfoList: "},
        {"itemList", R"("none")", "itemList: "},
    };
    for (const Case& c : cases) {
        // The plain json type sorts its members by name, so the text handed to the reader is no
        // longer in the written order. The reader has to find members by name, not by position.
        json j = json::parse(FullRecord().ToJson());
        j[c.member] = json::parse(c.stored);
        const UserData::ReadResult read = UserData::FromJson(j.dump());
        SCOPED_TRACE(std::string(c.member) + " = " + c.stored);
        ASSERT_TRUE(read.Ok()) << read.error;
        // Exactly one problem: the damaged member may not disturb its neighbours or be reported
        // twice. The ASSERT also guards the read of problems[0] below.
        ASSERT_EQ(read.problems.size(), 1u);
        // rfind with position 0 can match only at the start of the text, so this is a test for the
        // prefix, which is the member's name and a colon.
        EXPECT_EQ(read.problems[0].rfind(c.problem, 0), 0u) << read.problems[0];
        EXPECT_FALSE(read.IsMissing(c.member));
        // Everything else is intact.
        EXPECT_EQ(read.userData.strUserName, "용사Kim");
        EXPECT_EQ(read.userData.nPlayerShieldLevel, 11);
    }
    // The defaults taken: the table's value for scalars, "missing" for arrays without a default.
    json j = json::parse(FullRecord().ToJson());
    j["nStageSweepCountLeft"] = "lots";
    j["bIsCanFreeGold"] = nullptr;
    j["nEquipItemId"] = "none";
    j["itemList"] = 3;
    const UserData d = UserData::FromJson(j.dump()).userData;
    EXPECT_EQ(d.nStageSweepCountLeft, 5);
    EXPECT_TRUE(d.bIsCanFreeGold);
    // The two kinds of list differ here: nEquipItemId becomes an optional without a value, which
    // callers must test before they index it, while itemList has a default and is simply empty.
    EXPECT_FALSE(d.nEquipItemId);
    EXPECT_TRUE(d.itemList.empty());
}

TEST(UserDataReader, BadElementsKeepTheirPlaceOrAreDropped) {
    json j = json::parse(FullRecord().ToJson());
    j["nEquipItemId"] = json::parse(R"([10003, "x", 30001, null, -1, 60008])");
    // Ratings are accepted as a name, a number or a number in quotes: "Legend", 1 and "4" give
    // Legend, Rare and Epic. "Shiny" and 9 are no ratings and become Normal in their place, so the
    // list stays in step with the slots.
    j["eEquipItemRating"] = json::parse(R"(["Legend", "Shiny", 1, 9, "4", 0])");
    j["runeIdList"] = json::parse(R"([101, "?", 205])");
    j["petDataInfoList"] = json::parse(R"([{"nLevel": 3, "nRuneId": [1,2,3,4,5,6,7]}, null, {"nLevel": "x", "nRuneId": 5}])");
    const UserData::ReadResult read = UserData::FromJson(j.dump());
    ASSERT_TRUE(read.Ok());
    const UserData& d = read.userData;
    // Equipment slots are positions: a bad slot is an empty slot, the others stay where they are.
    EXPECT_EQ(d.nEquipItemId, (std::vector<int>{10003, -1, 30001, -1, -1, 60008}));
    EXPECT_EQ(d.eEquipItemRating, (std::vector<ItemRating>{ItemRating::Legend, ItemRating::Normal, ItemRating::Rare,
                                                           ItemRating::Normal, ItemRating::Epic, ItemRating::Normal}));
    // A rune that cannot be read is no rune.
    EXPECT_EQ(d.runeIdList, (std::vector<int>{101, 205}));
    // Pets: one entry per stored object; bad fields take the pet defaults; slots are fixed at six.
    ASSERT_TRUE(d.petDataInfoList);
    // Three entries are stored and the null is dropped, so index 1 below is the third stored
    // entry, the one with the bad level and the bad rune list.
    ASSERT_EQ(d.petDataInfoList->size(), 2u);
    EXPECT_EQ((*d.petDataInfoList)[0].nLevel, 3);
    // Seven runes were stored; the first six are kept and the seventh is cut off, which counts as
    // one problem.
    EXPECT_EQ((*d.petDataInfoList)[0].nRuneId, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ((*d.petDataInfoList)[1].nLevel, 0);
    EXPECT_EQ((*d.petDataInfoList)[1].nRuneId, (std::array<int, 6>{}));
    EXPECT_FALSE((*d.petDataInfoList)[1].bIsOpenPet);
    // Each replacement is reported once.
    EXPECT_EQ(read.problems.size(), 9u);
}

TEST(UserDataReader, AcceptsTheStoredFormsOtherWritersUse) {
    // Numbers and booleans may come as text, with spaces around them or in other letter case, and
    // 40.0 is accepted as a whole number. Unknown members such as somethingNew are passed over
    // without failing the read.
    const UserData::ReadResult read = UserData::FromJson(R"({
        "nPlayerLevel": "12", "nCurPlayerExp": " -7 ", "bIsCanAttendance": "true", "bIsCanFreeGold": "FALSE",
        "fBGMScale": "0.25", "nSlotCnt": 40.0,
        "timeGameDate": "2026-12-30T15:00:00Z",
        "itemList": [{"nItemID": 10001, "eItemRating": "Legend"}, {"nItemID": 10002, "eItemRating": 3},
                     {"nItemID": 10003, "eItemRating": "Mythic"}, 7, {"eItemRating": 2}],
        "somethingNew": {"nested": [1, 2, 3]}, "nPlayerShieldLevel": 4})");
    ASSERT_TRUE(read.Ok()) << read.error;
    const UserData& d = read.userData;
    EXPECT_EQ(d.nPlayerLevel, 12);
    EXPECT_EQ(d.nCurPlayerExp, -7);
    EXPECT_TRUE(d.bIsCanAttendance);
    EXPECT_FALSE(d.bIsCanFreeGold);
    EXPECT_EQ(d.fBGMScale, 0.25f);
    EXPECT_EQ(d.nSlotCnt, 40);
    EXPECT_EQ(d.timeGameDate, DateTime(2026, 12, 30, 15, 0, 0));
    // Five items are stored and four remain: the bare 7 is no object and is dropped, the unknown
    // rating "Mythic" becomes Normal, and the entry without an id keeps its rating 2, Unique, with
    // id 0.
    EXPECT_EQ(d.itemList, (std::vector<UserData::ItemEntry>{{10001, ItemRating::Legend},
                                                            {10002, ItemRating::Legend},
                                                            {10003, ItemRating::Normal},
                                                            {0, ItemRating::Unique}}));
    EXPECT_EQ(d.nPlayerShieldLevel, 4);
}

TEST(UserDataReader, RefusesTextThatIsNoRecord) {
    // The brackets are one level fewer than the name says, because the object they are placed in
    // adds the last one: 63 + 1 = 64 is still accepted, 64 + 1 = 65 is not.
    const std::string deep64 = std::string(63, '[') + std::string(63, ']');
    const std::string deep65 = std::string(64, '[') + std::string(64, ']');
    struct Case {
        std::string text;
        bool ok;
    };
    const Case cases[] = {
        {"", false},
        {"not json", false},
        {R"({"nPlayerLevel": 3)", false},
        {"[1, 2]", false},
        {"\"PlayerData\"", false},
        {"null", false},
        {R"({"x":)" + deep64 + "}", true},  // 64 levels with the record itself
        {R"({"x":)" + deep65 + "}", false},
        {R"({"x":)" + std::string(200000, '[') + "}", false},
    };
    for (const Case& c : cases) {
        const UserData::ReadResult read = UserData::FromJson(c.text);
        // The text is cut to 40 characters for the message, since one case is more than 200,000
        // characters long.
        EXPECT_EQ(read.Ok(), c.ok) << c.text.substr(0, 40) << " -> " << read.error;
        if (!c.ok) {
            EXPECT_FALSE(read.error.empty());
        }
    }
}

TEST(JsonNestingDepth, CountsOnlyStructureOutsideStrings) {
    struct Case {
        const char* text;
        int limit;
        int depth;
    };
    // In the fourth case each opening adds a level: object 1, array 2, object 3, array 4. An
    // escaped quote does not end a string, so the brackets after it do not count. An escaped
    // backslash leaves the next quote free to end the string, so the arrays after it do count,
    // which gives 3.
    const Case cases[] = {
        {"", 64, 0},
        {"17", 64, 0},
        {"{}", 64, 1},
        {R"({"a":[{"b":[]}]})", 64, 4},
        {R"({"a":"[[[[{{{{"})", 64, 1},
        {R"({"a":"\"[[[["})", 64, 1},
        {R"(["\\", [[]]])", 64, 3},
        {"[[[[[[", 2, 3},  // past the limit: limit + 1, without reading further
    };
    for (const Case& c : cases) EXPECT_EQ(JsonNestingDepth(c.text, c.limit), c.depth) << c.text;
}

}  // namespace
