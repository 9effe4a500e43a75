// The owed grants kept on the device: written and read back whole, and a file that cannot be read
// whole is set aside with what could be read still answered.
#include <gtest/gtest.h>

#include <fstream>

#include "backend/OwedGrants.h"
#include "support/quiet_log.h"
#include "support/scratch_dir.h"

namespace {

// An empty list is stored as no file at all, so Load must take a missing file for an empty list
// and not for an error.
TEST(OwedGrantStore, KeepsAndReadsBackEveryEntryAndAnEmptyListRemovesTheFile) {
    testsupport::ScratchDir dir("owed-grants");
    const OwedGrantStore store(dir.Path() / "owed-grants.json");
    const std::vector<OwedGrant> grants = {{"A1", CurrencyType::Gold, 100, "id-1"},
                                           {"B2", CurrencyType::UpgradeStone, 9, "id-2"}};
    ASSERT_TRUE(store.Keep(grants));
    EXPECT_EQ(store.Load(), grants);
    ASSERT_TRUE(store.Keep({}));
    EXPECT_FALSE(std::filesystem::exists(store.File()));
    EXPECT_TRUE(store.Load().empty());
}

TEST(OwedGrantStore, AFileThatCannotBeReadWholeIsSetAsideWithItsReadableEntriesAnswered) {
    testsupport::QuietLog quiet;
    struct Case {
        const char* what;
        std::string text;
        std::vector<OwedGrant> read;
    };
    // The first text breaks off and the second has a number where the list belongs, so nothing is
    // read. The third parses, but id-2 has currency 99 and id-3 has amount 0, so only id-1 is
    // answered.
    const Case cases[] = {
        {"no JSON", "{\"Grants\": [", {}},
        {"no list", "{\"Grants\": 3}", {}},
        {"one bad entry",
         R"({"Grants":[{"PlayFabId":"A1","Currency":3,"Amount":100,"IdempotencyId":"id-1"},)"
         R"({"PlayFabId":"A1","Currency":99,"Amount":5,"IdempotencyId":"id-2"},)"
         R"({"PlayFabId":"A1","Currency":3,"Amount":0,"IdempotencyId":"id-3"}]})",
         {{"A1", CurrencyType::Gold, 100, "id-1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScratchDir dir("owed-grants");
        const OwedGrantStore store(dir.Path() / "owed-grants.json");
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before Load.
        std::ofstream(store.File()) << c.text;
        EXPECT_EQ(store.Load(), c.read);
        EXPECT_FALSE(std::filesystem::exists(store.File()));
        std::ifstream aside(dir.Path() / "owed-grants.json.unreadable");
        ASSERT_TRUE(aside) << "set aside";
        // The text set aside must equal the original, so the entries that were not answered are
        // still there to be looked at.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), c.text);
    }
}

}  // namespace
