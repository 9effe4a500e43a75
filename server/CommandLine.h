#pragma once
#include <atomic>
#include <ostream>
#include <string>
#include <vector>

namespace server {

// game-server's commands: `serve` and the operator commands (see UsageText()).
// `args` excludes the program name. `serve` runs until *stopRequested turns true.
// Returns the process exit code: 0 done, 1 refused or failed, 2 bad usage.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const std::atomic<bool>* stopRequested = nullptr);

std::string UsageText();

}  // namespace server
