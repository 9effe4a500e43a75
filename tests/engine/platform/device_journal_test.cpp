// The files kept on the device for unconfirmed work: a list read back whole, private to the user,
// and a file that cannot be read set aside (never written over) with its damage logged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/DeviceJournal.h"
#include "support/files.h"
#include "support/scratch_dir.h"

namespace {

struct Note {
    std::string id;
    int n = 0;
};

// Describes a Note to JournalList, in this order: entry to JSON, JSON to entry, the key that tells
// entries apart, the member holding the list (empty when the whole file is the list), and whether
// one bad entry sends the file aside.
engine::JournalList<Note>::Shape NoteShape(std::string member = "", bool asideOnBadEntry = false) {
    return {[](const Note& e) { return nlohmann::json{{"Id", e.id}, {"N", e.n}}; },
            [](const nlohmann::json& j, Note& e) {
                // Each contains stands before its j["..."]: on a const json object, operator[]
                // with a missing key is undefined. An entry without N, such as {"Id":"b"},
                // therefore returns false.
                if (!j.is_object() || !j.contains("Id") || !j["Id"].is_string() || !j.contains("N") ||
                    !j["N"].is_number_integer())
                    return false;
                // Assigned only after all checks, so a refused entry leaves e as it was.
                e = {j["Id"].get<std::string>(), j["N"].get<int>()};
                return true;
            },
            [](const Note& e) { return e.id; },
            std::move(member),
            asideOnBadEntry};
}

// Flattens a list into one string that shows both order and values: {a,3},{b,2} gives "a=3 b=2 ",
// with a blank after the last entry, and an empty list gives "".
std::string Kept(const std::vector<Note>& notes) {
    std::string out;
    for (const Note& e : notes) out += e.id + "=" + std::to_string(e.n) + " ";
    return out;
}

TEST(DeviceJournal, AListReadsBackWholeIsPrivateAndGoesWithItsLastEntry) {
    // Both rounds share this folder, so the second starts with no file only because the first
    // one's last Forget removed it.
    testsupport::ScratchDir dir("journal");
    const std::filesystem::path file = dir.Path() / "data" / "notes.json";
    for (const std::string member : {"", "Notes"}) {
        SCOPED_TRACE(member.empty() ? "the file is the list" : "the list is a member");
        const engine::JournalList<Note> list(engine::DeviceJournal(file, "notes"), NoteShape(member));
        EXPECT_EQ(Kept(list.Load()), "") << "no file, nothing kept";
        ASSERT_TRUE(list.Put({"a", 1}));
        ASSERT_TRUE(list.Put({"b", 2}));
        // Put goes by the key: the second "a" replaces the value 1 with 3 and stays ahead of "b".
        ASSERT_TRUE(list.Put({"a", 3}));  // in its own place, not twice
        EXPECT_EQ(Kept(list.Load()), "a=3 b=2 ");
        EXPECT_EQ(testsupport::Mode(file), 0600u) << "private to the user";
        const nlohmann::json written = nlohmann::json::parse(testsupport::ReadFile(file));
        // Compared as parsed JSON, so spacing in the file does not matter. at() throws if the
        // named member was not written.
        EXPECT_EQ(member.empty() ? written : written.at(member),
                  nlohmann::json::parse(R"([{"Id":"a","N":3},{"Id":"b","N":2}])"));

        EXPECT_TRUE(list.Forget("a"));
        // Forgetting an id that is not there counts as success and leaves "b" alone.
        EXPECT_TRUE(list.Forget("unknown"));
        EXPECT_EQ(Kept(list.Load()), "b=2 ");
        EXPECT_TRUE(list.Forget("b"));
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing left, no file";
        // An empty folder also rules out a leftover temporary file or a copy set aside.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 0) << "no stray files";
    }
}

TEST(DeviceJournal, AFileThatCannotBeReadIsSetAsideAndLogged) {
    struct Case {
        const char* what;
        std::string member;
        bool asideOnBadEntry;
        std::string text;
        std::string read;  // the entries still answered
        bool setAside;
    };
    // The first entry is good and the second lacks N, so NoteShape refuses just that one.
    const std::string oneBad = R"([{"Id":"a","N":1},{"Id":"b"}])";
    // The first four rows are damage to the file as a whole, which sets it aside even with
    // asideOnBadEntry false. The flag decides only the last two, and in both the good entry "a=1 "
    // is still answered.
    const Case cases[] = {
        {"no JSON", "", false, "[{\"Id\":", "", true},
        {"empty", "", false, "", "", true},
        {"no list", "", false, R"({"Id":"a","N":1})", "", true},
        {"no member", "Notes", false, R"([{"Id":"a","N":1}])", "", true},
        {"one bad entry, skipped", "", false, oneBad, "a=1 ", false},
        {"one bad entry, set aside", "Notes", true, R"({"Notes":)" + oneBad + "}", "a=1 ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScratchDir dir("journal");
        const std::filesystem::path file = dir.Path() / "notes.json";
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load reads it.
        std::ofstream(file) << c.text;
        const engine::JournalList<Note> list(engine::DeviceJournal(file, "notes", ".bad"), NoteShape(c.member, c.asideOnBadEntry));
        // The capture starts after the list is built, so the message it finds comes from Load and
        // not from the constructor.
        engine::LogCapture log;
        EXPECT_EQ(Kept(list.Load()), c.read);
        EXPECT_TRUE(log.Contains("notes: ")) << "the damage is logged";
        const std::filesystem::path aside = dir.Path() / "notes.json.bad";
        ASSERT_EQ(std::filesystem::exists(aside), c.setAside);
        // A skipped entry leaves the file where it is, so the checks on the copy do not apply.
        if (!c.setAside) continue;
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(testsupport::ReadFile(aside), c.text) << "set aside as it was";
        EXPECT_TRUE(log.Contains(aside.string())) << "the log says where it went";

        // The next change starts a new file, and a second damaged one does not go over the first.
        ASSERT_TRUE(list.Put({"new", 5}));
        EXPECT_EQ(Kept(list.Load()), "new=5 ");
        std::ofstream(file) << "{";
        EXPECT_EQ(Kept(list.Load()), "");
        // notes.json.bad is already taken by the first damaged file, so the second gets the suffix
        // .2 and the first keeps its text.
        EXPECT_EQ(testsupport::ReadFile(dir.Path() / "notes.json.bad.2"), "{");
        EXPECT_EQ(testsupport::ReadFile(aside), c.text);
    }
}

TEST(DeviceJournal, AWriteThatFailsIsReported) {
    testsupport::ScratchDir dir("journal");
    // A folder where the file should be: the new file cannot be renamed over it.
    const engine::DeviceJournal blocked(dir.Path(), "notes");
    engine::LogCapture log;
    // Write answers false instead of throwing, so a caller has to look at the result to know that
    // its work was not kept.
    EXPECT_FALSE(blocked.Write(nlohmann::json::array()));
    EXPECT_TRUE(log.Contains("notes: " + dir.Path().string() + " cannot be written"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path()));
}

}  // namespace
