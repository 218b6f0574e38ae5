/*
 * Puts "online: " before a line and adds it to S_d's trace.
 */
#include "shell/online_trace.hpp"

#include "app/S_d.hpp"

namespace shell {

void online::trace(const std::string& line) {
    app::S_d::add_trace("online: " + line);
}

}  // namespace shell
