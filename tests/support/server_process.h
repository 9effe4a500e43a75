#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// `game-server serve` as a child process of the test; killed (SIGKILL) when dropped.
class ServerProcess {
public:
    static std::filesystem::path Binary() {
        return std::filesystem::path(GAME_BINARY_DIR) / "apps" / "game-server" / "game-server";
    }

    ServerProcess() = default;
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess() { Kill(); }

    // Serves on 127.0.0.1:port (0 = any free port) with the given further arguments and
    // environment, and reads the port it listens on from its first line. Fails the test when the
    // server does not say it listens.
    void Start(int port, const std::vector<std::string>& args,
               const std::vector<std::pair<std::string, std::string>>& environment = {}) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::vector<std::string> argv = {Binary().string(), "serve", "--listen", "127.0.0.1:" + std::to_string(port)};
        argv.insert(argv.end(), args.begin(), args.end());
        pid_ = ::fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::close(fds[1]);
            for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
            std::vector<char*> raw;
            for (auto& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            ::execv(raw[0], raw.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = ::fdopen(fds[0], "r");  // kept open while it runs: its later lines must not break a pipe
        char line[256] = {};
        ASSERT_NE(::fgets(line, sizeof line, out_), nullptr) << "game-server printed nothing";
        const std::string text = line;
        ASSERT_EQ(text.rfind("listening on http://127.0.0.1:", 0), 0u) << text;
        port_ = std::stoi(text.substr(text.rfind(':') + 1));
    }

    // Ends it at once, as a crash or power cut would.
    void Kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        CloseOutput();
    }

    // Asks it to stop (SIGTERM) and waits: its exit status, or -1 when it did not exit by itself.
    [[nodiscard]] int StopAndWait() {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        CloseOutput();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int port() const { return port_; }

private:
    void CloseOutput() {
        if (out_) ::fclose(out_);
        out_ = nullptr;
    }

    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    int port_ = 0;
};

}  // namespace testsupport
