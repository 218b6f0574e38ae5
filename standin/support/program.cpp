/*
 * Ties a server's life to the process's stop signals: they are blocked at construction, so a
 * waiter thread can take one with sigwait and call stop() while run() holds the calling thread.
 */
#include "standin/support/program.hpp"

#include <pthread.h>

#include <mutex>
#include <thread>

namespace standin::support {

LogLine program_log(std::string program) {
    return [program = std::move(program)](const std::string& line) {
        // One mutex for the whole process, shared by the loggers of all program names.
        static std::mutex mutex;
        std::lock_guard lock(mutex);
        std::cerr << program << ": " << line << std::endl;
    };
}

std::filesystem::path beside_program(const std::filesystem::path& rel) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An absolute `rel` comes back unchanged, since joining paths lets it replace the directory.
    return ec ? rel : exe.parent_path() / rel;
}

int bind_or_log(Listener& server, const std::string& address, int port, const LogLine& log) {
    const int bound = server.bind();
    if (bound == 0) {
        const std::string& why = server.bind_error();
        log("cannot listen on " + address + ":" + std::to_string(port) + (why.empty() ? "" : ": " + why));
    }
    return bound;
}

StopSignals::StopSignals() {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
}

void StopSignals::serve(Listener& server) const {
    std::thread waiter([&] {
        int sig = 0;
        sigwait(&signals_, &sig);
        server.stop();
    });
    server.run();
    // run() also ends when the listener fails; wake the waiter in that case.
    pthread_kill(waiter.native_handle(), SIGTERM);
    // When run() ended of itself, the woken waiter still calls stop(), so stop() must accept a
    // server that has already finished.
    waiter.join();
}

}  // namespace standin::support
