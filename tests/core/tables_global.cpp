/*
 * Holds the game's constant tables against what they must agree with: names against their enums,
 * currency ids against the configuration, skill levels against the skill database and text keys
 * against the string table. The fixture points the settings at a scratch directory and reloads the
 * configuration around each test. The bad-id test hands its JSON straight to the reader, so it
 * leaves the loaded configuration alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "data/PlayerSkillData.h"
#include "data/PlayerSkillDatabase.h"
#include "data/GlobalInt.h"
#include "data/GlobalStrings.h"
#include "engine/assets/LocaleTable.h"
#include "engine/base/Log.h"
#include "engine/platform/Config.h"
#include "engine/platform/Settings.h"

namespace {

// Keeps the user's own settings file out of the configuration lookups.
class GlobalTablesTest : public ::testing::Test {
protected:
    // The settings move to the scratch file before the reload, so that the reload already runs
    // against them. The seed is the same for all tests of a run, so they share one directory name,
    // and TearDown removes it each time.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tables_global_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(dir_);
        engine::Settings::Reset(dir_ / "settings.json");
        engine::Config::Reload();
    }
    // The settings let go of the scratch file before its directory is deleted.
    void TearDown() override {
        engine::Settings::Reset();
        engine::Config::Reload();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

// The enum value is the index into the name array, so an entry inserted or moved in just one of
// the two shifts the names, and these samples from different places show it.
TEST_F(GlobalTablesTest, CurrencyNamesFollowCurrencyType) {
    EXPECT_EQ(GlobalStrings::CurrencyString[static_cast<int>(CurrencyType::Energy)], "Energy");
    EXPECT_EQ(GlobalStrings::CurrencyString[static_cast<int>(CurrencyType::Gold)], "Gold");
    EXPECT_EQ(GlobalStrings::CurrencyString[static_cast<int>(CurrencyType::ShieldUpgradeStone)], "ShieldUpgradeStone");
    EXPECT_EQ(GlobalStrings::CurrencyString[static_cast<int>(CurrencyType::Mileage)], "Mileage");
    EXPECT_EQ(GlobalStrings::DailyStageTitle[static_cast<int>(DailyStageType::PetExp)], "펫 경험치 던전");
    EXPECT_EQ(GlobalStrings::DailyStageTitle[static_cast<int>(DailyStageType::ShieldUpgradeStone)], "방어벽 강화석 던전");
    EXPECT_EQ(GlobalStrings::Tip.size(), 8u);
}

TEST_F(GlobalTablesTest, CurrencyIdsComeFromTheDeploymentSettings) {
    const nlohmann::json configured = engine::Config::Get("CurrencyID");
    ASSERT_TRUE(configured.is_array());
    const auto& ids = GlobalStrings::CurrencyID();
    ASSERT_EQ(ids.size(), 8u);
    // Each id must be well formed and also sit at the same index as in the configuration.
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_TRUE(GlobalStrings::IsCurrencyIdText(ids[i])) << i;
        EXPECT_EQ(ids[i], configured[i].get<std::string>()) << i;
    }
}

TEST_F(GlobalTablesTest, BadCurrencyIdSettingsAreReportedAndLeftEmpty) {
    const std::string good = "7c63f30f-ed34-5def-b84b-484490464ca4";
    struct Case {
        const char* name;
        nlohmann::json value;
        // How many ids survive. A bad entry costs its own slot and no other, so seven good ones
        // and the number 42 give 7, while a value that is no array gives 0.
        int nValid;
    };
    // The id without hyphens is padded to 36 characters, the length of a proper one, so a check of
    // the length alone would let it through. The upper-case one differs from the good id in case
    // alone.
    const Case cases[] = {
        {"missing", nlohmann::json(), 0},
        {"not an array", nlohmann::json("7c63f30f"), 0},
        {"short array", nlohmann::json::array({good, good, good}), 3},
        {"upper case", nlohmann::json::array({good, good, good, good, good, good, good,
                                              "7C63F30F-ED34-5DEF-B84B-484490464CA4"}), 7},
        {"no hyphens", nlohmann::json::array({good, good, good, good, good, good, good,
                                              "7c63f30fed345defb84b484490464ca4abcd"}), 7},
        {"not a string", nlohmann::json::array({good, good, good, good, good, good, good, 42}), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        auto ids = GlobalStrings::ReadCurrencyID(c.value);
        int valid = 0;
        for (const auto& id : ids) {
            // A refused or absent id shows as an empty string, so the ones that are filled are
            // counted.
            if (!id.empty()) {
                EXPECT_EQ(id, good);
                ++valid;
            }
        }
        EXPECT_EQ(valid, c.nValid);
        EXPECT_TRUE(log.Contains("CurrencyID"));
    }
}

TEST_F(GlobalTablesTest, SkillOpenLevelsCoverEveryHeroSkill) {
    const std::array<int, 10> expected = {0, 0, 0, 5, 7, 9, 12, 15, 18, 20};
    EXPECT_EQ(GlobalInt::nSkillOpenLevel, expected);
    // Ties the level list to the database: a skill added there without an opening level fails
    // here.
    EXPECT_EQ(GlobalInt::nSkillOpenLevel.size(), PlayerSkillDatabase::Get().listPlayerSkill.size());
}

TEST_F(GlobalTablesTest, EveryTextKeyIsInTheStringTable) {
    engine::LocaleTable& table = engine::LocaleTable::Instance();
    // The key is the Korean text itself, so Korean must give it back unchanged, while an English
    // or Japanese result equal to the key counts as a missing translation.
    auto check = [&](const std::string& key) {
        EXPECT_TRUE(table.Has(key)) << key;
        EXPECT_FALSE(table.Get(key, engine::Locale::English).empty()) << key;
        EXPECT_NE(table.Get(key, engine::Locale::English), key) << key;
        EXPECT_NE(table.Get(key, engine::Locale::Japanese), key) << key;
        EXPECT_EQ(table.Get(key, engine::Locale::Korean), key) << key;
    };
    for (const auto& key : GlobalStrings::DailyStageTitle) check(key);
    for (const auto& key : GlobalStrings::Tip) check(key);
    for (const auto& key : PlayerSkillData::strPlayerSkillNameKr) check(key);
    for (const auto& row : PlayerSkillData::strSkillLevelEffectDesKr)
        for (const auto& key : row) check(key);
}

}  // namespace
