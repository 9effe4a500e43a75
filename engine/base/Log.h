#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The engine's log: stderr and, once a file is set, a file in the data folder.
// Never pass a secret (password, ticket, key) to it.
class Log {
public:
    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // Lines below this level are dropped (default Info; the stderr echo can be silenced separately).
    static void SetMinLevel(LogLevel level);
    static void SetStderr(bool enabled);
    // Appends to this file from now on; an empty path closes it.
    static void SetFile(const std::filesystem::path& file);

    using Sink = std::function<void(LogLevel, std::string_view)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line written while it lives (tests). Lines from other threads are added under the
// log's lock; read Lines() once those threads are done.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::pair<LogLevel, std::string>>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

}  // namespace engine
