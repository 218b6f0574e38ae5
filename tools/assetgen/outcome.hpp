#pragma once

#include <string>
#include <utility>

namespace assetgen {

// The result of a step that can fail: an empty error means it worked.
struct Outcome {
    std::string error;

    bool ok() const { return error.empty(); }
    static Outcome success() { return {}; }
    static Outcome failure(std::string message) { return Outcome{std::move(message)}; }
};

}  // namespace assetgen
