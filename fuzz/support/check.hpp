#pragma once
// What a fuzz target asserts beyond "no sanitizer report": a property of the code under test that
// must hold for every input. A broken one is reported where the sanitizers report (scripts/fuzz runs
// targets with the program's own output closed, -close_fd_mask=3) and aborts, so that libFuzzer keeps
// the input as a crash.
#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz_support {

[[noreturn]] inline void check_failed(const char* file, int line, const char* condition, const std::string& detail) {
    std::string text = std::string("fuzz check failed at ") + file + ":" + std::to_string(line) + ": " + condition;
    if (!detail.empty()) text += "\n  " + detail;
    __sanitizer_report_error_summary(text.c_str());
    std::abort();
}

template <typename... Args>
std::string detail(const char* format = "", Args... args) {
    char buffer[2048];
    if constexpr (sizeof...(Args) == 0) {
        return format;
    } else {
        std::snprintf(buffer, sizeof buffer, format, args...);
        return buffer;
    }
}

}  // namespace fuzz_support

#define FUZZ_CHECK(condition, ...)                                                                             \
    do {                                                                                                       \
        if (!(condition))                                                                                      \
            ::fuzz_support::check_failed(__FILE__, __LINE__, #condition, ::fuzz_support::detail(__VA_ARGS__)); \
    } while (0)
