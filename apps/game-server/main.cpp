// game-server: the back end as its own process, plus the operator's commands.
#include <atomic>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "server/CommandLine.h"

namespace {
std::atomic<bool> gStop{false};
void OnSignal(int) { gStop = true; }
}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    return server::RunCommandLine(args, std::cout, std::cerr, &gStop);
}
