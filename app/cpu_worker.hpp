#pragma once
// The CPU opponent's worker module: the CPU host's loop on the background worker, taking the
// battle's messages from toChild and answering on toMain.
#include "platform/worker.hpp"

#include <string>

namespace app {

inline constexpr const char* k_cpu_worker_module = "cpu_worker";

// The body of the CPU worker.
platform::WorkerBody cpu_worker_body();
// The worker module by name, as Main asks for it: the CPU worker for its name, nothing otherwise.
platform::WorkerBody load_worker_module(const std::string& module);

}  // namespace app
