// Whether the record kept on the device still stands on the server's: judged by the server's
// "PlayerData" itself, by the records sent without an answer, and by the data version for files
// written before the record's fingerprint was kept.
#include <gtest/gtest.h>

#include <fstream>

#include "backend/UnsentRecord.h"
#include "support/files.h"
#include "support/quiet_log.h"
#include "support/scratch_dir.h"

namespace {

TEST(UnsentRecord, StandsOnTheServersRecordOrOnOneItSentWithoutAnAnswer) {
    const std::string base = R"({"nPlayerLevel":3})", sent = R"({"nPlayerLevel":4})", other = R"({"nPlayerLevel":9})";
    // In order: player id, data version, the kept record, the fingerprint of the server record it
    // was made on, and the fingerprints of records sent without an answer.
    UnsentRecord onBase{"A1", 7, R"({"nPlayerLevel":5})", UnsentRecord::Fingerprint(base), {UnsentRecord::Fingerprint(sent)}};
    // The fingerprint of "no record" is not an empty fingerprint: this one stands at version 9
    // although it was made at 7, while an empty one falls back to comparing versions.
    UnsentRecord onNone{"A1", 7, R"({"nPlayerLevel":5})", UnsentRecord::Fingerprint(std::nullopt), {}};
    UnsentRecord legacy{"A1", 7, R"({"nPlayerLevel":5})", "", {}};
    struct Case {
        const char* what;
        const UnsentRecord& unsent;
        std::optional<std::string> server;
        uint32_t version;
        bool stands;
    };
    // Where a base fingerprint exists, the version has no say: onBase, made at 7, stands at 12
    // against the same record and fails at 7 against a different one.
    const Case cases[] = {
        {"the record unchanged, other entries changed", onBase, base, 12, true},
        {"a record sent without an answer was written", onBase, sent, 12, true},
        {"the record changed elsewhere", onBase, other, 7, false},
        {"the record gone", onBase, std::nullopt, 7, false},
        {"no record then, none now", onNone, std::nullopt, 9, true},
        {"no record then, one now", onNone, base, 7, false},
        {"an older file, same version", legacy, other, 7, true},
        {"an older file, another version", legacy, base, 8, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.unsent.MadeOn(c.server, c.version), c.stands) << c.what;
}

TEST(UnsentRecord, TheStoreKeepsWhatItStandsOnAndReadsAnOlderFile) {
    testsupport::ScratchDir dir("unsent-record");
    const UnsentRecordStore store(dir.Path() / "unsent-record.json");
    const UnsentRecord kept{"A1", 7, "{}", UnsentRecord::Fingerprint(std::string("x")), {"1:aa", "2:bb"}};
    ASSERT_TRUE(store.Keep(kept));
    auto read = store.Load();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->baseFingerprint, kept.baseFingerprint);
    EXPECT_EQ(read->sentFingerprints, kept.sentFingerprints);
    EXPECT_EQ(read->record, "{}");

    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // Load opens it. It also replaces the text that Keep wrote, and the new text has no
    // fingerprints.
    std::ofstream(store.File()) << R"({"PlayFabId":"A1","DataVersion":7,"PlayerData":"{}"})";
    read = store.Load();
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->baseFingerprint.empty());
    EXPECT_EQ(read->dataVersion, 7u);
}

TEST(UnsentRecord, ADamagedFileIsSetAsideSoThatTheRecordInItIsNotLost) {
    testsupport::QuietLog quiet;
    testsupport::ScratchDir dir("unsent-record");
    const UnsentRecordStore store(dir.Path() / "unsent-record.json");
    // The text is cut short: the inner quotes are escaped, so the PlayerData string never ends and
    // the last brace still belongs to it.
    const std::string damaged = R"({"PlayFabId":"A1","DataVersion":7,"PlayerData":"{\"nPlayerLevel\":40})";
    std::ofstream(store.File()) << damaged;
    EXPECT_FALSE(store.Load().has_value());
    // With the damaged text gone from this path, a later Keep here cannot overwrite it.
    EXPECT_FALSE(std::filesystem::exists(store.File()));
    EXPECT_EQ(testsupport::ReadFile(dir.Path() / "unsent-record.json.damaged"), damaged);
}

}  // namespace
