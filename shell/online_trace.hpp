#pragma once
#include <string>

namespace shell::online {

// A line of online play's trace.
void trace(const std::string& line);

}  // namespace shell::online
