/*
 * Covers the folders the engine writes to, the key-value files kept in them and the device id. The
 * four fixture names are all TempHome, so every test starts with fresh folders and with Settings
 * and ProtectedStorage reset. Most tests write through one object or by hand and then read back
 * from disk through a new store, a Reload or a Reset, since a store answers from what it has
 * loaded. LogCapture counts the messages where damage must be reported, or a secret must not be.
 */
#include <nlohmann/json.hpp>

#include <cfloat>

#include "temp_home_fixture.h"
#include "engine/platform/Paths.h"

using namespace engine;

namespace {

using PathsTest = TempHome;
using SettingsTest = TempHome;
using ProtectedStorageTest = TempHome;
using DeviceTest = TempHome;

TEST_F(PathsTest, FoldersFollowXdgAndAreMadePrivate) {
    EXPECT_EQ(Paths::AppName(), "shield-defence");
    EXPECT_EQ(Paths::ConfigDir(), root_ / "config" / "shield-defence");
    EXPECT_EQ(Paths::DataDir(), root_ / "data" / "shield-defence");
    // The DataDir call just above makes the folder; nothing in the test does.
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "data" / "shield-defence"));
    EXPECT_EQ(Mode(root_ / "data" / "shield-defence"), 0700u);
}

// The variables change after SetUp and the next call already follows them, so the paths are worked
// out from the environment at each call.
TEST_F(PathsTest, DefaultsUnderHomeWhenUnsetOrRelative) {
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
    EXPECT_EQ(Paths::ConfigDir(), root_ / "home" / ".config" / "shield-defence");
    EXPECT_EQ(Paths::DataDir(), root_ / "home" / ".local" / "share" / "shield-defence");
}

TEST_F(PathsTest, AppNameChangesTheFolder) {
    Paths::SetAppName("other-app");
    EXPECT_EQ(Paths::ConfigDir(), root_ / "config" / "other-app");
    // The name is shared by the whole process and TempHome does not reset it, so the test puts it
    // back for those that follow.
    Paths::SetAppName("shield-defence");
}

TEST_F(PathsTest, WriteFileAtomicallyReplacesTheWholeFile) {
    // Neither a nor b exists yet; the write has to make them.
    auto file = root_ / "a" / "b" / "out.txt";
    ASSERT_TRUE(WriteFileAtomically(file, "first version, rather long"));
    // Shorter than the first text, so that writing over the old file in place would leave a tail
    // behind.
    ASSERT_TRUE(WriteFileAtomically(file, "second"));
    EXPECT_EQ(ReadFile(file), "second");
    EXPECT_EQ(Mode(file), 0644u);
    // The last argument makes the file private. It must take effect even though the file already
    // exists with mode 0644.
    ASSERT_TRUE(WriteFileAtomically(file, "secret", true));
    EXPECT_EQ(Mode(file), 0600u);
    // No temporary file is left beside it.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(file.parent_path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(PathsTest, WriteFileAtomicallyReportsFailure) {
    WriteFile(root_ / "plain-file", "x");
    LogCapture log;
    // A plain file stands where the parent folder should be, so no folder can be made there. The
    // failure is returned and logged once.
    EXPECT_FALSE(WriteFileAtomically(root_ / "plain-file" / "inside.txt", "data"));
    EXPECT_EQ(log.Count("inside.txt"), 1);
}

TEST_F(SettingsTest, ValuesSurviveANewInstance) {
    auto file = root_ / "s" / "settings.json";
    {
        KeyValueStore s(file);
        s.SetInt("nCount", -42);
        s.SetFloat("fSfx", 0.7f);
        // 1/3 has no exact decimal form, and it is compared with == below, so the written digits
        // must be enough to give back the very same float.
        s.SetFloat("fThird", 1.0f / 3.0f);
        s.SetFloat("fTiny", 1e-8f);
        s.SetFloat("fMax", FLT_MAX);
        // Quotes, a line break and Korean text have to survive JSON escaping and UTF-8.
        s.SetString("strName", "방패 \"용사\"\n2");
        s.SetString("empty", "");
    }
    KeyValueStore s(file);
    EXPECT_EQ(s.GetInt("nCount"), -42);
    EXPECT_EQ(s.GetFloat("fSfx"), 0.7f);
    EXPECT_EQ(s.GetFloat("fThird"), 1.0f / 3.0f);
    EXPECT_EQ(s.GetFloat("fTiny"), 1e-8f);
    EXPECT_EQ(s.GetFloat("fMax"), FLT_MAX);
    EXPECT_EQ(s.GetString("strName"), "방패 \"용사\"\n2");
    // An empty text is a stored value and not a missing key, so the default "def" is not used.
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "def"), "");
    // The file is plain JSON with the short form of the float.
    auto doc = nlohmann::json::parse(ReadFile(file));
    // 0.7f widened to a double would print as 0.699999988079071; the store has to write the
    // shortest decimal that still reads back as the same float.
    EXPECT_EQ(doc["fSfx"].dump(), "0.7");
    EXPECT_EQ(doc["nCount"], -42);
}

TEST_F(SettingsTest, MissingAndMismatchedKeysGiveTheDefault) {
    KeyValueStore s(root_ / "settings.json");
    EXPECT_FALSE(s.HasKey("nope"));
    EXPECT_EQ(s.GetInt("nope", 5), 5);
    EXPECT_EQ(s.GetFloat("nope", 1.5f), 1.5f);
    EXPECT_EQ(s.GetString("nope", "x"), "x");
    s.SetFloat("f", 2.5f);
    s.SetString("str", "12");
    s.SetInt("n", 3);
    // Types are not converted on reading, apart from integer to float: 2.5 is not cut to 2, and
    // the text "12" is not parsed as a number.
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetInt("str", -1), -1);
    EXPECT_EQ(s.GetString("n", "d"), "d");
    EXPECT_EQ(s.GetFloat("n"), 3.0f);  // an integer reads as a float (hand-edited "1")
    s.SetString("n", "now text");     // a Set replaces the type too
    EXPECT_EQ(s.GetString("n"), "now text");
}

TEST_F(SettingsTest, DeletesArePersisted) {
    auto file = root_ / "settings.json";
    KeyValueStore s(file);
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.DeleteKey("a");
    s.DeleteKey("never-there");
    // Each check opens a new store while s is still alive, so a delete must reach the disk at once
    // and not when s is destroyed.
    EXPECT_FALSE(KeyValueStore(file).HasKey("a"));
    EXPECT_TRUE(KeyValueStore(file).HasKey("b"));
    s.DeleteAll();
    EXPECT_FALSE(KeyValueStore(file).HasKey("b"));
}

TEST_F(SettingsTest, CorruptFileIsReportedOnceThenReplaced) {
    auto file = root_ / "settings.json";
    WriteFile(file, "{\"fSfx\": 0.5, oops");
    LogCapture log;
    KeyValueStore s(file);
    // The constructor loads the file, so the warning is there before a value is asked for.
    EXPECT_EQ(log.Count("settings.json"), 1);
    EXPECT_EQ(log.Lines().at(0).first, LogLevel::Warning);
    // The text before the damage, fSfx 0.5, is not salvaged: a file that does not parse counts as
    // empty.
    EXPECT_FALSE(s.HasKey("fSfx"));
    EXPECT_EQ(s.GetFloat("fSfx", 1.0f), 1.0f);
    EXPECT_EQ(s.GetFloat("fBgm", 1.0f), 1.0f);
    // The first Set writes a whole valid file over the damaged one, which is why the next store
    // loads without a message.
    s.SetFloat("fBgm", 0.25f);
    log.Clear();
    KeyValueStore again(file);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(again.GetFloat("fBgm"), 0.25f);
}

TEST_F(SettingsTest, WrongShapesAreIgnored) {
    auto file = root_ / "settings.json";
    WriteFile(file, "[1, 2, 3]");
    {
        LogCapture log;
        KeyValueStore s(file);
        EXPECT_EQ(log.Count("not a JSON object"), 1);
    }
    // Unlike the array above, an object is judged key by key. 99999999999 does not fit an int (at
    // most 2147483647), and a bool or a list is no kind of value the store holds, so those three
    // are dropped while n and s stay.
    WriteFile(file, R"({"n": 7, "big": 99999999999, "flag": true, "list": [1], "s": "ok"})");
    LogCapture log;
    KeyValueStore s(file);
    EXPECT_EQ(s.GetInt("n"), 7);
    EXPECT_EQ(s.GetString("s"), "ok");
    EXPECT_FALSE(s.HasKey("big"));
    EXPECT_FALSE(s.HasKey("flag"));
    EXPECT_FALSE(s.HasKey("list"));
    // One message names all the dropped keys, rather than one message for each.
    EXPECT_EQ(log.Count("big, flag, list"), 1);
}

TEST_F(SettingsTest, ReloadSeesAnotherWriter) {
    auto file = root_ / "settings.json";
    KeyValueStore mine(file);
    // Both stores load before either writes, so mine keeps its old view until Reload reads the
    // file again.
    KeyValueStore theirs(file);
    theirs.SetInt("n", 9);
    EXPECT_FALSE(mine.HasKey("n"));
    mine.Reload();
    EXPECT_EQ(mine.GetInt("n"), 9);
}

TEST_F(SettingsTest, SharedInstanceLivesInTheConfigFolder) {
    KeyValueStore& s = Settings::Instance();
    EXPECT_EQ(s.File(), root_ / "config" / "shield-defence" / "settings.json");
    s.SetFloat("fSfx", 0.5f);
    EXPECT_TRUE(std::filesystem::exists(s.File()));
    // Reset re-points the same object, so references held elsewhere stay good.
    Settings::Reset(root_ / "elsewhere.json");
    EXPECT_EQ(&Settings::Instance(), &s);
    EXPECT_EQ(s.File(), root_ / "elsewhere.json");
    EXPECT_FALSE(s.HasKey("fSfx"));
    Settings::Reset();
    // Reset leaves the old file on disk, so going back to the default path finds the stored 0.5
    // again.
    EXPECT_EQ(s.GetFloat("fSfx"), 0.5f);
}

TEST_F(ProtectedStorageTest, FileAndFolderAreOwnerOnly) {
    KeyValueStore& p = ProtectedStorage::Instance();
    EXPECT_EQ(p.File(), root_ / "data" / "shield-defence" / "protected.json");
    p.SetString("ID", "player@example.com");
    EXPECT_EQ(Mode(p.File()), 0600u);
    EXPECT_EQ(Mode(p.File().parent_path()), 0700u);
}

TEST_F(ProtectedStorageTest, LooseModesAreTightenedOnLoad) {
    auto dir = root_ / "loose";
    auto file = dir / "protected.json";
    WriteFile(file, R"({"PW": "x"})");
    ::chmod(file.c_str(), 0644);
    ::chmod(dir.c_str(), 0755);
    // Pointing the store at the file loads it, and that load tightens the file to 0600 and its
    // folder to 0700 without a write by the test.
    ProtectedStorage::Reset(file);
    EXPECT_EQ(ProtectedStorage::Instance().GetString("PW"), "x");
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(Mode(dir), 0700u);
}

TEST_F(ProtectedStorageTest, ValuesNeverReachTheLog) {
    const std::string secret = "hunter2-비밀번호";
    // Set messages come at debug level; with a higher minimum the check would pass without testing
    // anything.
    Log::SetMinLevel(LogLevel::Debug);
    LogCapture log;
    KeyValueStore& p = ProtectedStorage::Instance();
    p.SetString("PW", secret);
    p.SetString("AutoLogIn", "True");
    p.SetInt("LoginType", 1);
    EXPECT_EQ(p.GetString("PW"), secret);
    ProtectedStorage::Reset();
    EXPECT_EQ(ProtectedStorage::Instance().GetString("PW"), secret);
    // A corrupt file: the parser's message would quote the text it read.
    WriteFile(p.File(), "{\"PW\": \"" + secret + "\" oops");
    ProtectedStorage::Reset();
    EXPECT_FALSE(ProtectedStorage::Instance().HasKey("PW"));
    // Count is taken over the file name, so the good reload between the sets and the damage must
    // add no line of its own.
    EXPECT_EQ(log.Count("protected.json"), 4);  // three sets logged by key, one corrupt-file warning
    // The secret's two halves are searched for separately, so a message that quoted just part of
    // it, or escaped the Korean half, would still be caught by the other.
    EXPECT_EQ(log.Count("hunter2"), 0);
    EXPECT_EQ(log.Count("비밀번호"), 0);
    // The ordinary settings do show values at debug level, which is what makes this check real.
    Settings::Instance().SetString("strProbe", "visible");
    EXPECT_EQ(log.Count("visible"), 1);
}

TEST_F(DeviceTest, IdIsMadeOnceAndStored) {
    std::string id = Device::UniqueIdentifier();
    ASSERT_EQ(id.size(), 32u);
    // The id is 32 lowercase hex digits, and the file holds it with a line break at the end.
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    auto file = root_ / "data" / "shield-defence" / "device-id";
    EXPECT_EQ(ReadFile(file), id + "\n");

    // Another data folder is another device; coming back finds the stored id.
    ::setenv("XDG_DATA_HOME", (root_ / "data2").c_str(), 1);
    // The id is not remembered apart from its folder: a changed XDG_DATA_HOME gives a new one
    // within the same process.
    std::string other = Device::UniqueIdentifier();
    EXPECT_NE(other, id);
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    EXPECT_EQ(Device::UniqueIdentifier(), id);
}

TEST_F(DeviceTest, OverrideActsAsAnotherDevice) {
    std::string real = Device::UniqueIdentifier();
    // An override may hold capitals, a hyphen and an underscore, which a made id never does. It is
    // not written over the stored id, so clearing it brings the real one back.
    Device::SetOverride("device-B_2");
    EXPECT_EQ(Device::UniqueIdentifier(), "device-B_2");
    Device::ClearOverride();
    EXPECT_EQ(Device::UniqueIdentifier(), real);
}

TEST_F(DeviceTest, BadOverrideIsRefused) {
    std::string real = Device::UniqueIdentifier();
    // Empty, a blank, a path, one character too long and a non-ASCII letter. The length limit is
    // 64: 65 is refused here and 64 accepted after the loop.
    for (const std::string& bad : {std::string(), std::string("has space"), std::string("../x"),
                                   std::string(65, 'a'), std::string("é")}) {
        EXPECT_FALSE(Device::IsValidIdentifier(bad)) << bad;
        LogCapture log;
        Device::SetOverride(bad);
        EXPECT_EQ(log.Count("override refused"), 1);
        // A refused override changes nothing, so the stored id is still the answer.
        EXPECT_EQ(Device::UniqueIdentifier(), real);
    }
    EXPECT_TRUE(Device::IsValidIdentifier(std::string(64, 'a')));
}

TEST_F(DeviceTest, DamagedIdFileIsReplaced) {
    auto file = root_ / "data" / "shield-defence" / "device-id";
    WriteFile(file, "not-an-id\n");
    LogCapture log;
    // Text that is no valid id is logged once and replaced by a new id, which is stored so that
    // later calls agree.
    std::string id = Device::UniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(log.Count("device-id"), 1);
    EXPECT_EQ(ReadFile(file), id + "\n");
}

TEST_F(DeviceTest, IdWrittenByAnotherProcessIsKept) {
    auto file = root_ / "data" / "shield-defence" / "device-id";
    // The blanks and the line break around the id are trimmed, so a file laid out a little
    // differently is read and not taken for a damaged one.
    WriteFile(file, "  0123456789abcdef0123456789abcdef \n");
    EXPECT_EQ(Device::UniqueIdentifier(), "0123456789abcdef0123456789abcdef");
}

}  // namespace
