/*
 * Connects the CPU host's loop to a worker's two channels and hands out that body by module name.
 */
#include "app/cpu_worker.hpp"

#include "cpu/host.hpp"

namespace app {

platform::WorkerBody cpu_worker_body() {
    return [](platform::Channel& to_child, platform::Channel& to_main) {
        // Both channels are captured by reference, so they must outlive the loop.
        cpu::worker_main([&to_child] { return to_child.receive(); },
                         [&to_main](nlohmann::json reply) { to_main.send(std::move(reply)); });
    };
}

platform::WorkerBody load_worker_module(const std::string& module) {
    if (module == k_cpu_worker_module) return cpu_worker_body();
    return nullptr;
}

}  // namespace app
