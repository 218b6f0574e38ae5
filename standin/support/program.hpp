#pragma once
// The start and stop of a stand-in program: its log, its files beside it, its command line's early exits,
// and serving until SIGINT or SIGTERM.
#include <signal.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "standin/support/command_line.hpp"
#include "standin/support/listener.hpp"

namespace standin::support {

// Writes "PROGRAM: line" to standard error, whole lines from any thread.
LogLine program_log(std::string program);

// `rel` beside the running program's file; `rel` itself when that file cannot be found.
std::filesystem::path beside_program(const std::filesystem::path& rel);

// The exit code when the command line ends the program: 2 after a refusal (logged), 0 after printing the help;
// nullopt when it goes on.
template <class Options>
std::optional<int> ends_program(const OptionsResult<Options>& parsed, const std::function<std::string()>& help,
                                const LogLine& log) {
    if (!parsed.options) {
        log(parsed.error);
        return 2;
    }
    if (parsed.options->help) {
        std::cout << help();
        return 0;
    }
    return std::nullopt;
}

// server.bind(), logging "cannot listen on ADDRESS:PORT: REASON" when it fails: the port bound, or 0.
int bind_or_log(Listener& server, const std::string& address, int port, const LogLine& log);

// Blocks SIGINT and SIGTERM for this thread and every thread started after, so that only serve()'s waiter
// takes them: make it before any thread starts.
class StopSignals {
public:
    StopSignals();
    // Runs the server on this thread until a stop signal stops it or it ends of itself.
    void serve(Listener& server) const;

private:
    sigset_t signals_;
};

}  // namespace standin::support
