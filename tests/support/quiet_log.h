#pragma once
#include "engine/base/Log.h"

namespace testsupport {

// Keeps the log off stderr while it lives, then puts the log's switches back to their defaults
// (stderr on, Info and above, no file).
class QuietLog {
public:
    QuietLog() { engine::Log::SetStderr(false); }
    ~QuietLog() {
        engine::Log::SetStderr(true);
        engine::Log::SetMinLevel(engine::LogLevel::Info);
        engine::Log::SetFile({});
    }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace testsupport
