// The paid changes kept on the device: kept and forgotten one by one, read back whole, and a
// damaged file set aside instead of written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/PaidChanges.h"
#include "engine/base/Log.h"
#include "support/scratch_dir.h"

namespace {

// Fills every field that KeptChangesReadBackWholeUntilForgotten compares after reading back, so a
// value changed here must change there too. The ids and ratings are two lists of equal length.
PaidChange Sale(const std::string& id) {
    PaidChange c;
    c.strId = id;
    c.strAccount = "entity-1";
    c.eKind = PaidChange::Kind::ItemSale;
    c.eCurrency = CurrencyType::UpgradeStone;
    c.nAmount = 200;
    c.nIds = {10001, 10002};
    c.nRatings = {4, 4};
    return c;
}

// Uses another account, kind and currency than Sale and leaves the id lists unset, so two unlike
// entries share one file. IsPayment() must be true for the sale and false for this kind.
PaidChange LevelUp(const std::string& id) {
    PaidChange c;
    c.strId = id;
    c.strAccount = "entity-2";
    c.eKind = PaidChange::Kind::PetLevelUp;
    c.eCurrency = CurrencyType::PetExp;
    c.nAmount = 820;
    c.nPetIndex = 2;
    c.nLevels = 10;
    return c;
}

// Keeps the order of the list, so a comparison with {"a", "b"} fails on a wrong order as well as
// on a lost or extra entry.
std::vector<std::string> Ids(const std::vector<PaidChange>& changes) {
    std::vector<std::string> out;
    for (const PaidChange& c : changes) out.push_back(c.strId);
    return out;
}

TEST(PaidChanges, KeptChangesReadBackWholeUntilForgotten) {
    testsupport::ScratchDir dir{"paid-changes"};
    const PaidChangeStore store(dir.Path() / "paid-changes.json");
    EXPECT_TRUE(store.Load().empty());
    ASSERT_TRUE(store.Keep(Sale("a")));
    ASSERT_TRUE(store.Keep(LevelUp("b")));
    const std::vector<PaidChange> both = store.Load();
    ASSERT_EQ(Ids(both), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(both[0].IsPayment());
    EXPECT_EQ(both[0].strAccount, "entity-1");
    EXPECT_EQ(both[0].eCurrency, CurrencyType::UpgradeStone);
    EXPECT_EQ(both[0].nAmount, 200);
    EXPECT_EQ(both[0].nIds, (std::vector<int>{10001, 10002}));
    EXPECT_EQ(both[0].nRatings, (std::vector<int>{4, 4}));
    EXPECT_FALSE(both[1].IsPayment());
    EXPECT_EQ(both[1].eKind, PaidChange::Kind::PetLevelUp);
    EXPECT_EQ(both[1].nPetIndex, 2);
    EXPECT_EQ(both[1].nLevels, 10);

    store.Forget("a");
    EXPECT_EQ(Ids(store.Load()), (std::vector<std::string>{"b"}));
    // An id that was never kept must leave the list as it is.
    store.Forget("unknown");
    EXPECT_EQ(Ids(store.Load()), (std::vector<std::string>{"b"}));
    store.Forget("b");
    EXPECT_TRUE(store.Load().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "paid-changes.json")) << "nothing left, no file";
}

TEST(PaidChanges, ADamagedFileIsSetAsideNotWrittenOver) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> read;  // the entries still read
        // True when the text as a whole is no usable list. With one bad entry among good ones the
        // file stays in place and "a" is still read, but the damage is logged all the same.
        bool setAside;
    };
    const Case cases[] = {
        {"no JSON", "{not json", {}, true},
        {"no list", "{\"Id\":\"a\"}", {}, true},
        {"one entry damaged",
         "[{\"Id\":\"a\",\"Account\":\"e\",\"Kind\":2,\"Currency\":3,\"Amount\":3500,\"Pet\":-1,\"Levels\":0,\"Ids\":[50017],"
         "\"Ratings\":[]},{\"Id\":\"b\",\"Kind\":9}]",
         {"a"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh directory for each case, or the ".damaged" file of an earlier case would still
        // be there when the next one checks for it.
        testsupport::ScratchDir dir{"paid-changes"};
        const std::filesystem::path file = dir.Path() / "paid-changes.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load() reads it.
        std::ofstream(file) << c.text;
        const PaidChangeStore store(file);
        engine::LogCapture log;
        EXPECT_EQ(Ids(store.Load()), c.read);
        EXPECT_TRUE(log.Contains("paid changes:")) << "the damage is logged";
        std::filesystem::path aside = file;
        // Appends to the file name itself, giving "paid-changes.json.damaged" in the same
        // directory.
        aside += ".damaged";
        EXPECT_EQ(std::filesystem::exists(aside), c.setAside);
        if (c.setAside) {
            std::ifstream in(aside);
            const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(kept, c.text);
            // With the damaged text moved away, Keep() starts a new list that holds "new" and
            // nothing else.
            ASSERT_TRUE(store.Keep(LevelUp("new")));
            EXPECT_EQ(Ids(store.Load()), (std::vector<std::string>{"new"}));
        }
    }
}

}  // namespace
