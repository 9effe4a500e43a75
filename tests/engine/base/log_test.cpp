/*
 * Tests the log's minimum level, its sinks, its file and its use from several threads. Lines go in
 * through the static Log calls and are read back through a LogCapture, a sink of the test's own or
 * the file on disk. A LogCapture hears lines only while it lives, so the tests make it before they
 * log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "support/files.h"
#include "support/quiet_log.h"
#include "support/scratch_dir.h"

using namespace engine;

namespace {

using testsupport::Mode;
using testsupport::ReadFile;

// A fresh folder for log files; the log's switches are put back afterwards.
class LogTest : public ::testing::Test {
protected:
    // Members are built in this order and root_ reads scratch_, so scratch_ has to stay above it.
    testsupport::ScratchDir scratch_{"engine-log-test"};
    testsupport::QuietLog quietLog_;
    const std::filesystem::path root_ = scratch_.Path();
};

TEST_F(LogTest, LevelsBelowTheMinimumAreDropped) {
    LogCapture log;
    Log::Debug("debug line");
    Log::Info("info line");
    Log::Warning("warning line");
    Log::Error("error line");
    // Four lines were logged and three arrive: the minimum stands at Info here, so the Debug line
    // is gone.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0], std::make_pair(LogLevel::Info, std::string("info line")));
    EXPECT_EQ(log.Lines()[2].first, LogLevel::Error);
    Log::SetMinLevel(LogLevel::Error);
    Log::Warning("dropped");
    EXPECT_FALSE(log.Contains("dropped"));
    Log::SetMinLevel(LogLevel::Debug);
    Log::Debug("now kept");
    EXPECT_TRUE(log.Contains("now kept"));
}

TEST_F(LogTest, SinksComeAndGo) {
    std::vector<std::string> got;
    // The sink refers to the local `got` and has to be removed before that goes away. It stores a
    // copy of the text, not the view.
    int id = Log::AddSink([&](LogLevel, std::string_view m) { got.emplace_back(m); });
    Log::Info("one");
    Log::RemoveSink(id);
    Log::Info("two");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], "one");
    {
        LogCapture inner;
        Log::Info("three");
        EXPECT_EQ(inner.Count("three"), 1);
    }
    Log::Info("after the capture ended");  // must not touch the destroyed capture
}

TEST_F(LogTest, FileIsAppendedWithLevelTags) {
    // Nothing here makes the logs folder, so SetFile has to create it.
    auto file = root_ / "logs" / "game.log";
    Log::SetFile(file);
    Log::Info("first 한국어 line");
    Log::Warning("second");
    // An empty path detaches the file. Setting the same path again later must append, or the first
    // two lines would be lost.
    Log::SetFile({});
    Log::Info("not in the file");
    Log::SetFile(file);
    Log::Error("third");
    Log::SetFile({});
    std::string text = ReadFile(file);
    EXPECT_NE(text.find("[INFO] first 한국어 line\n"), std::string::npos);
    EXPECT_NE(text.find("[WARN] second\n"), std::string::npos);
    EXPECT_NE(text.find("[ERROR] third\n"), std::string::npos);
    EXPECT_EQ(text.find("not in the file"), std::string::npos);
    EXPECT_EQ(Mode(file), 0600u);
}

TEST_F(LogTest, UnopenableFileIsReported) {
    // A plain file stands where the path needs a folder, so the open fails whatever rights the
    // user has.
    std::ofstream(root_ / "blocker") << "x";
    LogCapture log;
    Log::SetFile(root_ / "blocker" / "game.log");
    EXPECT_EQ(log.Count("cannot open"), 1);
    Log::Info("still works");
    EXPECT_TRUE(log.Contains("still works"));
}

TEST_F(LogTest, ManyThreadsLoseNoLine) {
    LogCapture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 250; ++i) Log::Info("worker " + std::to_string(t) + " line " + std::to_string(i));
        });
    }
    for (auto& th : threads) th.join();
    // 4 threads times 250 lines. The joins come first, so no line is still on its way when they
    // are counted.
    EXPECT_EQ(log.Count("worker"), 1000);
    EXPECT_EQ(log.Count("worker 3 line 249"), 1);
}

}  // namespace
