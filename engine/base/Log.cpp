/*
 * Filters each message by level, stamps it for stderr and the log file, then hands the bare
 * message to the registered sinks. Writing and every setting go through one LogState under one
 * mutex, so lines from two threads never mix and a setting changes only between lines. The lock
 * stays held while sinks run, so a slow sink holds up other threads that log. LogCapture is a sink
 * itself, registered from its constructor to its destructor.
 */
#include "engine/base/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>

namespace engine {

namespace {

struct LogState {
    // Recursive: a sink may itself write a line (it is delivered in order, on the same thread).
    std::recursive_mutex mutex;
    LogLevel minLevel = LogLevel::Info;
    bool toStderr = true;
    // -1 means no file is open; filePath is empty then too.
    int fileFd = -1;
    std::filesystem::path filePath;
    int nextSinkId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: lines may come during exit
    return *state;
}

const char* LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "DEBUG";
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARN";
        case LogLevel::Error: return "ERROR";
    }
    return "?";
}

// "2024-06-01 12:34:56.789" in local time.
std::string Timestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    // Milliseconds within the second: a count of 1717245296789 leaves 789. The remainder is
    // negative for a clock before 1970, which the formatting below turns into 0.
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms < 0 ? 0 : ms);
    return buf;
}

// write may take only part of the text, so this loops over the rest. A signal's interruption is
// retried; on another error the remaining text is dropped without a report, since reporting would
// come back here.
void WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // Comes before the sinks as well, so a LogCapture doesn't see lines below the minimum level.
    if (level < s.minLevel) return;
    if (s.toStderr || s.fileFd >= 0) {
        std::string line = Timestamp();
        line += " [";
        line += LevelTag(level);
        line += "] ";
        line.append(message);
        line.push_back('\n');
        if (s.toStderr) WriteAll(STDERR_FILENO, line);
        if (s.fileFd >= 0) WriteAll(s.fileFd, line);
    }
    // Copy: a sink may remove itself (or add another) while being called.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) {
        if (sink) sink(level, message);
    }
}

void Log::SetMinLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.minLevel = level;
}

void Log::SetStderr(bool enabled) {
    LogState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.toStderr = enabled;
}

void Log::SetFile(const std::filesystem::path& file) {
    LogState& s = State();
    std::string failure;
    {
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        // The old file is closed before the new one is tried: if opening fails, no file is in use
        // and the error line below reaches stderr and the sinks only.
        if (s.fileFd >= 0) {
            ::close(s.fileFd);
            s.fileFd = -1;
            s.filePath.clear();
        }
        if (file.empty()) return;
        std::error_code ec;
        // An error here is not checked, because the open below then fails and reports it.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        // Append mode keeps earlier content; the mode 0600 (owner only) counts just when the file
        // is created.
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) {
            failure = "Log: cannot open " + file.string() + ": " + std::strerror(errno);
        } else {
            s.fileFd = fd;
            s.filePath = file;
        }
    }
    if (!failure.empty()) Write(LogLevel::Error, failure);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // Ids count up from 1 and aren't reused, so removing an id twice can't hit a later sink.
    int id = s.nextSinkId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    for (auto it = s.sinks.begin(); it != s.sinks.end(); ++it) {
        if (it->first == id) {
            s.sinks.erase(it);
            return;
        }
    }
}

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why a LogCapture can't be copied.
    id_ = Log::AddSink([this](LogLevel level, std::string_view message) {
        lines_.emplace_back(level, std::string(message));
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines, not occurrences: "a a" adds 1 for "a". An empty text matches every line.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& [level, line] : lines_) {
        if (line.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace engine
