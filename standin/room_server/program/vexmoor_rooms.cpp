// vexmoor-rooms: the local stand-in for the hosted realtime room service.
#include <pthread.h>
#include <signal.h>

#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "standin/room_server/options.hpp"
#include "standin/room_server/server.hpp"

namespace {

std::filesystem::path beside_program(const std::filesystem::path& rel) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? rel : exe.parent_path() / rel;
}

void log_line(const std::string& line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::cerr << "vexmoor-rooms: " << line << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace standin::room;
    const OptionsResult parsed = parse_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::cerr << "vexmoor-rooms: " << parsed.error << "\n";
        return 2;
    }
    ProgramOptions options = *parsed.options;
    if (options.help) {
        std::cout << options_help();
        return 0;
    }
    const std::filesystem::path seed = options.seed.empty() ? beside_program("seed/seed.json") : options.seed;
    const KeysResult keys = read_keys(seed);
    if (!keys.keys) {
        log_line(keys.error);
        return 2;
    }

    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    options.server.log = log_line;
    RoomServer server(keys.keys->key, keys.keys->secret, options.server);
    const int port = server.bind();
    if (port == 0) {
        log_line("cannot listen on " + options.server.address + ":" + std::to_string(options.server.port));
        return 1;
    }
    std::cout << "listening on " << options.server.address << ":" << port << std::endl;
    std::thread waiter([&] {
        int sig = 0;
        sigwait(&stop_signals, &sig);
        server.stop();
    });
    server.run();
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return 0;
}
