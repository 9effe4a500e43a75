// The save pump: order, retries, the rate window; and the unsent record kept on the device.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "backend/SavePump.h"
#include "backend/UnsentRecord.h"
#include "support/scratch_dir.h"

namespace {

using Result = SavePump::Result;

// A back end that the test answers by hand.
struct FakeSender {
    struct Send {
        std::string record;
        bool retry;
        SavePump::Done done;
    };
    std::vector<Send> sends;
    // Saves sent and not yet answered.
    int open = 0;

    SavePump::Sender Make() {
        return [this](const std::string& record, bool retry, SavePump::Done done) {
            sends.push_back({record, retry, std::move(done)});
            ++open;
        };
    }
    // Answers the latest send, which is the right one as long as the pump keeps a single save in
    // flight.
    void Answer(Result r, int retryAfter = 0, uint32_t version = 0) {
        ASSERT_GT(open, 0) << "no save in flight";
        // Lowered before the answer is given, because the pump may send its next save from inside
        // that call and raise it again.
        --open;
        // Copied out first: a save sent from inside the call grows the vector, which may move its
        // elements and destroy the function while it runs.
        auto done = sends.back().done;
        done({r, version, retryAfter});
    }
    std::vector<std::string> Records() const {
        std::vector<std::string> out;
        for (const auto& s : sends) out.push_back(s.record);
        return out;
    }
};

TEST(SavePump, OneSaveInFlightAndTheNewestSnapshotGoesNext) {
    FakeSender back;
    SavePump pump(back.Make());
    std::vector<uint32_t> confirmed;
    // Both arguments go into one number: version 7 confirmed while a newer snapshot waits is noted
    // as 1007, version 8 as the newest stays 8.
    pump.onSaved = [&](uint32_t v, bool newest) { confirmed.push_back(newest ? v : 1000 + v); };

    pump.Submit("A");
    pump.Submit("B");
    pump.Submit("C");
    EXPECT_EQ(back.Records(), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(pump.IsInFlight());
    back.Answer(Result::Saved, 0, 7);
    // B was overtaken by C before it could go: it is never sent after C.
    EXPECT_EQ(back.Records(), (std::vector<std::string>{"A", "C"}));
    back.Answer(Result::Saved, 0, 8);
    EXPECT_FALSE(pump.IsInFlight());
    // The first confirmation came while C waited: not the newest.
    EXPECT_EQ(confirmed, (std::vector<uint32_t>{1007, 8}));
    EXPECT_EQ(pump.SavesInWindow(), 2);
}

TEST(SavePump, APassingFailureIsSentAgainWithTheNewestSnapshot) {
    struct Case {
        const char* name;
        bool newerArrives;
        int retryAfter;
        double firstWait;
    };
    // The first wait is the longer of 5 s and the server's own: with 12 from the server it is 12,
    // without one it is 5.
    const Case cases[] = {
        {"same snapshot again", false, 0, 5.0},
        {"a newer snapshot instead", true, 0, 5.0},
        {"the server's wait is longer", false, 12, 12.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSender back;
        SavePump pump(back.Make());
        pump.Submit("A");
        if (c.newerArrives) pump.Submit("B");
        back.Answer(Result::Retry, c.retryAfter);
        const std::string expected = c.newerArrives ? "B" : "A";
        pump.Tick(c.firstWait - 0.01);
        EXPECT_EQ(back.sends.size(), 1u) << "sent before the wait was over";
        pump.Tick(0.01);
        ASSERT_EQ(back.sends.size(), 2u);
        EXPECT_EQ(back.sends[1].record, expected);
        // The flag marks the attempt and not the record: B is sent as a retry although it never
        // went out before.
        EXPECT_TRUE(back.sends[1].retry);
        // A second failure waits 1 s; a success ends the chain.
        back.Answer(Result::Retry);
        pump.Tick(0.99);
        EXPECT_EQ(back.sends.size(), 2u);
        pump.Tick(0.01);
        ASSERT_EQ(back.sends.size(), 3u);
        back.Answer(Result::Saved);
        pump.Submit("Z");
        ASSERT_EQ(back.sends.size(), 4u);
        // Z goes at once and not as a retry, so the success has cleared both the wait and the
        // flag.
        EXPECT_FALSE(back.sends[3].retry);
    }
}

TEST(SavePump, AtMostThirteenSavesPerWindowOfRealTime) {
    FakeSender back;
    SavePump pump(back.Make());
    std::vector<bool> veil;
    pump.onWindowWait = [&](bool w) { veil.push_back(w); };
    for (int i = 0; i < 13; ++i) {
        pump.Submit("S" + std::to_string(i));
        back.Answer(Result::Saved);
        pump.Tick(0.5);
    }
    // 6.5 s in: the 14th waits behind the veil until the first window ends at 15 s.
    pump.Submit("S13");
    EXPECT_EQ(back.sends.size(), 13u);
    EXPECT_TRUE(pump.IsWaitingForWindow());
    EXPECT_EQ(veil, (std::vector<bool>{true}));
    // 6.5 + 8.49 = 14.99 s, just short of the window's end; the next 0.01 s reaches 15 and lets
    // the save go.
    pump.Tick(8.49);
    EXPECT_EQ(back.sends.size(), 13u);
    pump.Tick(0.01);
    ASSERT_EQ(back.sends.size(), 14u);
    EXPECT_EQ(back.sends[13].record, "S13");
    // The callback tells of changes only: once when the wait begins and once when it ends.
    EXPECT_EQ(veil, (std::vector<bool>{true, false}));
    back.Answer(Result::Saved);
    // It counts in the new window, which lasts 13 s.
    EXPECT_EQ(pump.SavesInWindow(), 1);
    pump.Tick(12.99);
    EXPECT_EQ(pump.SavesInWindow(), 1);
    pump.Tick(0.01);
    EXPECT_EQ(pump.SavesInWindow(), 0);
}

// Failed costs one snapshot and the pump goes on with the next; Stop ends the pump, with whatever
// waits and whatever comes later.
TEST(SavePump, ARefusedSnapshotIsDroppedAndAStoppedPumpSendsNothing) {
    FakeSender back;
    SavePump pump(back.Make());
    pump.Submit("A");
    pump.Submit("B");
    back.Answer(Result::Failed);
    EXPECT_EQ(back.Records(), (std::vector<std::string>{"A", "B"}));
    back.Answer(Result::Failed);
    // Longer than any retry wait or window in these tests, so a retry would have shown by now.
    pump.Tick(30);
    EXPECT_EQ(back.sends.size(), 2u) << "a refused snapshot is not retried";

    pump.Submit("C");
    pump.Submit("D");
    back.Answer(Result::Stop);
    EXPECT_TRUE(pump.IsStopped());
    EXPECT_FALSE(pump.Pending());
    pump.Submit("E");
    pump.Tick(30);
    // D was waiting when the stop came and E was submitted after it; neither may go out.
    EXPECT_EQ(back.Records(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(UnsentRecordStore, KeepsTheNewestRecordPrivatelyAndForgetsADamagedFile) {
    testsupport::ScratchDir dir("unsent");
    // The test does not make the data directory, so Keep has to.
    UnsentRecordStore store(dir.Path() / "data" / "unsent-record.json");
    EXPECT_FALSE(store.Load());
    ASSERT_TRUE(store.Keep({"P1", 41, R"({"nPlayerLevel":3})"}));
    ASSERT_TRUE(store.Keep({"P1", 42, R"({"nPlayerLevel":4})"}));
    auto u = store.Load();
    ASSERT_TRUE(u);
    EXPECT_EQ(u->playFabId, "P1");
    EXPECT_EQ(u->dataVersion, 42u);
    EXPECT_EQ(u->record, R"({"nPlayerLevel":4})");
    // The mask leaves only the read, write and execute bits, which must be 0600: the owner reads
    // and writes, nobody else does anything.
    EXPECT_EQ(std::filesystem::status(store.File()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // The id has the wrong type and the closing brace is missing. Load must answer nothing and
    // remove the file, so the next start does not meet it again.
    std::ofstream(store.File()) << "{\"PlayFabId\": 3";
    EXPECT_FALSE(store.Load());
    EXPECT_FALSE(std::filesystem::exists(store.File()));
    // Kept again so that Clear has a readable record to remove.
    store.Keep({"P1", 1, "x"});
    store.Clear();
    EXPECT_FALSE(store.Load());
}

}  // namespace
