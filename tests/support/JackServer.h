#pragma once
// A JACK server with the dummy driver (no sound card) under a name no other run uses, for
// tests that pass real MIDI between ports; ended by its pid. A test that finds no jackd
// skips, saying why.

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace brillor::test {

class JackServer {
public:
    explicit JackServer(std::string name) : name_(std::move(name)) {}
    ~JackServer() { stop(); }

    static std::filesystem::path findJackd()
    {
        for (const char* dir : {"/usr/bin", "/usr/local/bin"})
            if (std::filesystem::exists(std::filesystem::path(dir) / "jackd"))
                return std::filesystem::path(dir) / "jackd";
        return {};
    }

    // Starts it and points this process's JACK clients at it.
    bool start(const std::filesystem::path& jackd)
    {
        using namespace std::chrono_literals;
        setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
        setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
        setenv("JACK_NO_START_SERVER", "1", 1);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        const std::string program = jackd.string();
        std::vector<std::string> args = {program, "-n", name_, "-r", "-t", "5000", "-d", "dummy"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, program.c_str(), &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        if (rc != 0) {
            pid_ = 0;
            return false;
        }
        // The server is up once its folder holds its request socket.
        const auto folder = std::filesystem::path("/dev/shm") / ("jack-" + std::to_string(getuid())) / name_;
        for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
            std::error_code ec;
            if (std::filesystem::exists(folder / "jack_0", ec) || std::filesystem::exists(folder / "jack_ack_0", ec)) {
                std::this_thread::sleep_for(200ms);
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    void stop()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        unsetenv("JACK_DEFAULT_SERVER");
    }

private:
    std::string name_;
    pid_t pid_ = 0;
};

} // namespace brillor::test
